// Instant replay: the last seconds of play kept in a ring buffer allocated once, and their playback.
#pragma once
#include <vector>

#include "platform/core/core.h"

class LastThumbnailSprite;

class ReplayRecorder : public Behaviour {
public:
    static inline Handle<ReplayRecorder> mInstance;
    static ReplayRecorder* instance() { return mInstance.get(); }

    // What the buffer holds and how a basket is shown again.
    static constexpr double kBufferSeconds = 8.0;    // the span the ring keeps, at any frame rate
    static constexpr double kMaxSampleRate = 120.0;  // faster frames share a sample
    static constexpr double kLeadSeconds = 5.0;      // shown before the basket
    static constexpr double kAfterSeconds = 1.0;     // and after it, at half speed from the broadcast angle
    static constexpr double kSlowSpeed = 0.5;

    struct Pose {
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    // Shown while a replay plays; it also keeps taps off the HUD.
    Handle<GameObject> banner;
    Handle<GameObject> cameraObject;
    Handle<GameObject> ball;
    // Gets a frame of the basket when a replay reaches it.
    Handle<LastThumbnailSprite> thumbnail;

    // Objects whose local pose is recorded; set before the first frame.
    void track(GameObject* go);
    // A jointed figure: the root and every bone under it.
    void trackRig(GameObject* root);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Recording runs from the match start; after a basket it holds the basket until this is called.
    void startRecording();
    // The ball has just dropped through a hoop.
    void markBasket();
    bool hasBasket() const;
    // Plays the last basket back (the game stands still meanwhile); false when there is none to play,
    // a replay already plays or the game is paused.
    bool play();
    // Ends a replay at once and puts every recorded object back where play stopped.
    void skip();
    bool isPlaying() const { return playing_; }
    bool isRecording() const { return recording_; }

    // Read access for the thumbnail and the tests.
    int trackCount() const { return static_cast<int>(tracks_.size()); }
    GameObject* trackObject(int i) const { return tracks_[static_cast<size_t>(i)].get(); }
    int sampleCount() const { return count_; }
    int capacity() const { return capacity_; }
    // Samples from the oldest (0) to the newest.
    double sampleTime(int s) const;
    const Pose& samplePose(int s, int track) const;
    double basketTime() const { return basketTime_; }
    double playbackTime() const { return cursor_; }
    double playbackEnd() const { return end_; }
    bool inSlowMotion() const { return playing_ && cursor_ >= basketTime_; }
    // Frames played back so far in the current (or last) replay.
    int playedFrames() const { return playedFrames_; }

    static void resetStatics() { mInstance.reset(); }

private:
    int slot(int s) const { return (head_ + s) % capacity_; }
    void record();
    void capture(Pose* into);
    void apply(double t);
    void placeBroadcastCamera();
    void finish();
    int sampleAtOrBefore(double t) const;

    std::vector<Handle<GameObject>> tracks_;
    // The tracks' transforms (null for a gone object), taken again whenever an object has gone.
    std::vector<Transform*> trackTransforms_;
    unsigned long long tracksTakenAt_ = ~0ull;
    std::vector<Pose> poses_;    // capacity_ samples of tracks_.size() poses
    std::vector<double> times_;  // capacity_ sample times on the recording clock
    std::vector<Pose> live_;     // the poses when the replay began
    int capacity_ = 0;
    int head_ = 0;   // slot of the oldest sample
    int count_ = 0;
    int ballTrack_ = -1;
    int cameraTrack_ = -1;
    double clock_ = 0.0;       // game seconds recorded so far
    double basketTime_ = -1.0;
    double stopAt_ = -1.0;     // recording holds from here until startRecording()
    double cursor_ = 0.0;
    double end_ = 0.0;
    float savedTimeScale_ = 1.0f;
    int startFrame_ = 0;
    int playedFrames_ = 0;
    bool recording_ = false;
    bool playing_ = false;
};
