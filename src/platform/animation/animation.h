// Skeletal clips on named bone transforms: clips with keyframes and events, per-clip play state, and
// the Animation component that plays, cross-fades and samples them.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

enum class WrapMode { Once, Loop, ClampForever };

// A call made when the clip's time passes `time` (seconds from the clip's start).
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
};

// Keyframed local rotations (and optional local positions) per bone, addressed by bone name.
class AnimationClip {
public:
    template <class T>
    struct Key {
        float time;
        T value;
    };
    // The parts of a slerp between two neighbouring rotation keys that do not depend on the time
    // between them (made when a key is added, so sampling only finds the two sines).
    struct Span {
        Quaternion to;  // the second key, on the same side as the first
        float angle = 0.0f;
        float sinAngle = 0.0f;
        bool linear = false;  // keys this close blend linearly
    };
    struct Track {
        std::vector<Key<Quaternion>> rotations;  // sorted by time
        std::vector<Key<Vector3>> positions;     // sorted by time; empty: position untouched
        std::vector<Span> spans;                 // spans[i]: rotations[i] to rotations[i + 1]
        // The first track with the very same rotation keys (both arms of a clip that moves them
        // alike): it samples to the same rotation, so a pose samples it once. Null for the first.
        const Track* twin = nullptr;
        bool hasTwins = false;  // a later track names this one as its twin
    };

    std::string name;
    float length = 0.0f;  // seconds; grows to cover every key added
    WrapMode wrapMode = WrapMode::Once;

    AnimationClip() = default;
    AnimationClip(std::string n, float len, WrapMode w = WrapMode::Once) : name(std::move(n)), length(len), wrapMode(w) {}
    // A copy's twins are its own tracks.
    AnimationClip(const AnimationClip& o)
        : name(o.name), length(o.length), wrapMode(o.wrapMode), tracks_(o.tracks_), events_(o.events_),
          revision_(o.revision_) {
        findTwins();
    }
    AnimationClip& operator=(const AnimationClip& o) {
        if (this == &o) return *this;
        name = o.name;
        length = o.length;
        wrapMode = o.wrapMode;
        tracks_ = o.tracks_;
        events_ = o.events_;
        revision_ = std::max(revision_, o.revision_) + 1;  // the tracks bound to the old ones are gone
        findTwins();
        return *this;
    }

    // Builder helpers; keys at an existing time replace it. Return *this to chain.
    AnimationClip& addRotationKey(const std::string& bone, float t, const Quaternion& q);
    AnimationClip& addPositionKey(const std::string& bone, float t, const Vector3& p);
    // Events past the clip's end are moved to its end (with a warning) so they still fire.
    AnimationClip& addEvent(AnimationEvent e);
    AnimationClip& addEvent(float t, std::string functionName);

    const std::map<std::string, Track>& tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& events() const { return events_; }  // sorted by time
    // Bumped whenever a track is added, so players re-bind their bones.
    unsigned revision() const { return revision_; }

    // Interpolated values of a track at clip time t (clamped to its first and last keys).
    static Quaternion sampleRotation(const Track& tr, float t);
    static Vector3 samplePosition(const Track& tr, float t);

private:
    void findTwins();
    std::map<std::string, Track> tracks_;
    std::vector<AnimationEvent> events_;
    unsigned revision_ = 0;
};

// Play state of one clip inside an Animation. `time` is seconds from the start; for Loop clips it keeps
// growing across passes (so normalizedTime() passes 1), Once and ClampForever clips stop at `length()`.
class AnimationState {
public:
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.0f;
    float time = 0.0f;
    float weight = 0.0f;
    int layer = 0;
    bool enabled = false;  // playing (set by Play, CrossFade and Stop)
    WrapMode wrapMode = WrapMode::Once;

    float length() const { return clip ? clip->length : 0.0f; }
    float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }
    // Moves the clip to a fraction of its length; 1 is the end (a Once clip then stops on the next
    // sample). Events between the old and the new time fire when a forward jump skips them.
    void setNormalizedTime(float n) { time = n * length(); }

private:
    friend class Animation;
    // Events at times in (eventCursor_, time] are still due; includeStart_ also takes the one at 0.
    float eventCursor_ = 0.0f;
    bool includeStart_ = true;
    float fadeTarget_ = -1.0f;  // < 0: no fade
    float fadeRate_ = 0.0f;     // weight per second
    unsigned generation_ = 0;   // bumped on every restart and stop
    int index_ = -1;            // in its Animation's list
    // The clip's tracks with the Animation's bone slot each one drives, made when the clip changes.
    // Holding the bound clip keeps its address from being reused by another clip.
    std::shared_ptr<const AnimationClip> boundClip_;
    unsigned boundRevision_ = 0;
    std::vector<std::pair<const AnimationClip::Track*, int>> bound_;
    // The part of bound_ on read bones, in the same order: all a pose that skips the rest samples.
    std::vector<std::pair<const AnimationClip::Track*, int>> boundRead_;
    void restart();
};

// Plays clips on the bones found under its object (depth-first, by name). Advanced once a frame after
// Update in scaled time, so a paused game (time scale 0) freezes every pose.
class Animation final : public Behaviour, private DeferredPose {
public:
    std::shared_ptr<AnimationClip> clip;  // default clip
    bool playAutomatically = true;        // play `clip` when enabled if nothing plays

    Animation();
    ~Animation() override;

    // Adds (or replaces the clip of) the state `name`; the clip's own name when `name` is empty.
    void AddClip(std::shared_ptr<AnimationClip> c, const std::string& name = {});
    AnimationClip* GetClip(const std::string& name) const;
    int GetClipCount() const { return static_cast<int>(states_.size()); }

    // Plays `name` at full weight and stops the other states on its layer; restarts it from 0 if it
    // was not playing. False (and a warning) for an unknown clip.
    bool Play(std::string_view name);
    bool Play();  // the default clip
    // Fades `name` in and the others on its layer out over `fadeLength` seconds.
    bool CrossFade(std::string_view name, float fadeLength = 0.3f);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;
    void Stop();
    void Stop(std::string_view name);

    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;
    AnimationState* operator[](std::string_view name) { return state(name); }
    std::vector<AnimationState*> states() const;

    // Clip events whose function name is `functionName` call `fn`, for as long as `owner` lives.
    void addEventHandler(const std::string& functionName, Component* owner,
                         std::function<void(const AnimationEvent&)> fn);
    void removeEventHandlers(const Component* owner);

    // Applies the current pose without advancing time.
    void Sample();
    // Whether every bone is posed (a window draws them all). Off, an animation that names the
    // bones its game reads poses only those (headless runs draw nothing), and only once one of
    // them is used: each tick leaves its pose owed to the bones, paid on their first use.
    static inline bool poseEveryBone = true;
    // The bones that game code reads (their positions, a collider on them), with their parents;
    // none for an empty list. Until this is called every bone counts as read.
    void setReadBones(std::vector<std::string> names);
    // Forgets the cached bone lookups (after bones were added, renamed or moved).
    void rebindBones();

    // Advances by `dt` seconds of game time: fades, times, events, pose. Called by the animation system.
    void tick(float dt);

    void OnEnable() override;
    void OnDestroy() override;

private:
    struct Handler {
        std::string functionName;
        Handle<Component> owner;
        std::function<void(const AnimationEvent&)> fn;
    };
    struct Bone {
        Handle<GameObject> go;
        Quaternion restRotation{1, 0, 0, 0};
        Vector3 restPosition{0.0f};
        bool found = false;
    };
    // One playing clip's pull on one bone, gathered by Sample.
    struct Contribution {
        int layer;
        float rotWeight;  // 0 for a position-only track
        float posWeight;  // 0 when the track has no position keys
        Quaternion rot;
        Vector3 pos;
    };
    struct Due {
        AnimationState* state;
        unsigned generation;
        const AnimationEvent* event;
        std::shared_ptr<AnimationClip> keepAlive;
        float at;  // unwrapped time the event falls on
    };

    // A bone the clips drive, found on first use; its contributions are kept between frames so a
    // pose costs no heap allocation.
    struct BoneSlot {
        std::string name;
        Bone bone;
        bool resolved = false;
        bool read = true;  // posed even when not every bone is
        std::vector<Contribution> list;
    };

    AnimationState* findState(std::string_view name) const;
    Bone* bone(BoneSlot& slot);
    int slotOf(const std::string& name);
    void bind(AnimationState& s);
    void bindRead(AnimationState& s);
    bool isRead(const std::string& bone) const;
    // A playing state as a pose takes it: its clip time, weight and layer at the tick.
    struct Pull {
        AnimationState* state;
        float time;
        float weight;
        int layer;
    };
    void poseAlone(const Pull& p, bool all);
    // The pose of the playing states `pulls` (in their order).
    void pose(const std::vector<Pull>& pulls);
    // Leaves the pose of `pulls` owed to the read bones it moves (a pose owed before, on other
    // states, is paid first).
    void owe(std::vector<Pull>& pulls);
    void applyPose() override;
    // Every bone the owed pose moves forgets it (this animation is going away).
    void forgetOwed();
    void collectEvents(AnimationState& s, float from, bool includeFrom, float to, std::vector<Due>& out);
    void dispatch(const std::vector<Due>& due);

    std::vector<std::unique_ptr<AnimationState>> states_;
    // The state last found for a name at this address (game code asks by the same constants many
    // times a frame); a hint is used only when the names match, and states are never removed.
    struct NameHint {
        const char* data = nullptr;
        AnimationState* state = nullptr;
    };
    mutable std::array<NameHint, 16> nameHints_{};
    mutable size_t nextHint_ = 0;  // the hint a new name takes (the oldest)
    // The state the last Play left alone on its layer (only Play and CrossFade start states); null
    // once a cross-fade may have started another.
    AnimationState* sole_ = nullptr;
    int soleLayer_ = 0;
    // Bit i: states_[i] plays (the first 64; tick walks these instead of every state).
    uint64_t playingMask_ = 0;
    void setPlaying(AnimationState& s, bool on) {
        s.enabled = on;
        if (s.index_ < 0 || s.index_ >= 64) return;
        const uint64_t bit = uint64_t{1} << s.index_;
        playingMask_ = on ? playingMask_ | bit : playingMask_ & ~bit;
    }
    // Shared so that a dispatch can hold on to the handlers it calls without copying them.
    std::vector<std::shared_ptr<const Handler>> handlers_;
    std::vector<BoneSlot> slots_;
    std::map<std::string, int, std::less<>> slotIndex_;
    std::vector<std::string> warnedMissing_;
    std::vector<std::string> readBones_;
    bool readAll_ = true;  // no read list given
    // The owed pose's states (owed_) and the next tick's, kept between frames.
    std::vector<Pull> owedPulls_;
    std::vector<Pull> pulls_;
    bool owed_ = false;
    // tick's lists, kept between frames.
    std::vector<Due> dueScratch_;
    std::vector<AnimationState*> endedScratch_;
    std::vector<std::shared_ptr<const Handler>> targetScratch_;
};
