// Sounds: clips by name, the AudioSource component, and the back end that plays them.
//
// Headless runs use NullAudioBackend: it keeps the same playing state a device would (a clip
// plays for its length in unscaled time, a loop until stopped) and records what was played.
// The windowed game installs an SDL2_mixer back end through Audio::setBackend.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"

// Mono sound data; either float samples in [-1, 1] or int16 samples (the other stays empty).
// A generated clip may know its length before its samples exist: `synthesize` fills `samples`
// (exactly `pendingCount` of them) the first time a player of real sound asks for them, so a run
// without an audio device never pays for music it cannot play.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
    std::vector<int16_t> samples16;
    size_t pendingCount = 0;
    std::function<void(AudioClip&)> synthesize;

    // Makes the samples exist (a no-op for clips that have them).
    void ensureSamples() {
        if (!synthesize) return;
        auto fill = std::move(synthesize);
        synthesize = nullptr;
        fill(*this);
        pendingCount = 0;
    }
    size_t sampleCount() const {
        if (synthesize) return pendingCount;
        return samples.empty() ? samples16.size() : samples.size();
    }
    float length() const {
        return sampleRate > 0 ? static_cast<float>(sampleCount()) / static_cast<float>(sampleRate) : 0.0f;
    }
    // Registers a clip factory under `name` (Resources::Load<AudioClip>(name) finds it).
    static void registerClip(const std::string& name, std::function<std::shared_ptr<AudioClip>()> make);
};

// Plays clips on channels. Channel ids are > 0; play returns 0 when the clip could not be played.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual int play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, bool oneShot) = 0;
    virtual void stop(int channel) = 0;
    virtual bool isPlaying(int channel) const = 0;
    virtual void setVolume(int channel, float volume) = 0;
    virtual void stopAll() = 0;
};

class NullAudioBackend : public AudioBackend {
public:
    NullAudioBackend();
    struct Played {
        std::string clip;
        bool oneShot = false;
        bool loop = false;
        float volume = 1.0f;  // as played: source volume times the one-shot scale, 0 when muted
    };
    int play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, bool oneShot) override;
    void stop(int channel) override;
    bool isPlaying(int channel) const override;
    void setVolume(int channel, float volume) override;
    void stopAll() override;

    const std::vector<Played>& played() const { return played_; }
    void clearRecord() { played_.clear(); }
    // Channels still sounding (one-shots included).
    int playingCount() const;

private:
    struct Channel {
        int id;
        float start;   // Time::unscaledTime when it started
        float length;
        bool loop;
        float volume;
    };
    static constexpr size_t kMaxRecord = 4096;
    std::vector<Channel> channels_;
    std::vector<Played> played_;
    int nextId_ = 1;
};

class Audio {
public:
    // The back end in use; a NullAudioBackend until one is set.
    static AudioBackend& backend();
    // Takes ownership; null restores a fresh NullAudioBackend. Stops what the old one played.
    static void setBackend(std::unique_ptr<AudioBackend> b);
    // The null back end when it is the one in use (tests), else null.
    static NullAudioBackend* nullBackend();
    // Master volume in [0, 1] applied on top of every source (the listener's volume).
    static float masterVolume();
    static void setMasterVolume(float v);
};

class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    bool mute = false;
    bool playOnAwake = true;

    // Restarts the clip on this source's own channel.
    void Play();
    // Plays a clip over whatever is playing (its volume times `volumeScale`).
    void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1.0f);
    // Stops the clip and the one-shots of this source.
    void Stop();
    // True while the clip or a one-shot of this source sounds.
    bool isPlaying() const;
    // True while a clip of that name sounds on this source (its own clip or a one-shot).
    bool isPlayingClip(std::string_view clipName) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    float effectiveVolume(float scale) const;
    int channel_ = 0;
    std::vector<std::pair<int, std::shared_ptr<AudioClip>>> oneShots_;  // channel and clip
    float pushedVolume_ = -1.0f;
};
