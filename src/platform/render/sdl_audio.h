// The SDL2_mixer back end of the audio layer.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/audio.h"

struct Mix_Chunk;

class SdlMixerBackend : public AudioBackend {
public:
    // Opens the audio device; none (with a log line) when there is no device.
    static std::unique_ptr<SdlMixerBackend> open();
    ~SdlMixerBackend() override;

    int play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, bool oneShot) override;
    void stop(int channel) override;
    bool isPlaying(int channel) const override;
    void setVolume(int channel, float volume) override;
    void stopAll() override;

private:
    SdlMixerBackend() = default;
    struct Converted {
        std::weak_ptr<AudioClip> clip;
        std::vector<uint8_t> data;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* chunkFor(const std::shared_ptr<AudioClip>& clip);
    int mixChannelOf(int id) const;

    int rate_ = 44100;
    int channels_ = 2;
    uint16_t format_ = 0;
    std::map<const AudioClip*, Converted> chunks_;
    std::vector<int> owner_;  // id playing on each mixer channel
    int nextId_ = 1;
};
