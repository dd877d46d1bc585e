// SDL2_mixer playback: clips converted once to the device format, one mixer channel a sound.
#include "platform/render/sdl_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "platform/core/log.h"

// Opens SDL audio first, then the mixer, and undoes the first step if the second fails. The
// settings read back from the device may differ from those asked for, and chunkFor converts clips
// to them.
std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("Audio: no audio device (") + SDL_GetError() + "); playing silently");
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Debug::LogWarning(std::string("Audio: cannot open the mixer (") + Mix_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerBackend> b(new SdlMixerBackend());
    Mix_QuerySpec(&b->rate_, &b->format_, &b->channels_);
    int n = Mix_AllocateChannels(32);
    // One slot for each channel really allocated. 0 means no sound owns the channel, which is why
    // ids start at 1.
    b->owner_.assign(n, 0);
    return b;
}

SdlMixerBackend::~SdlMixerBackend() {
    // Channels are silenced before their chunks are freed, and the chunks go while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    for (auto& [k, c] : chunks_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::chunkFor(const std::shared_ptr<AudioClip>& clip) {
    if (!clip || clip->sampleCount() == 0 || clip->sampleRate <= 0) return nullptr;
    clip->ensureSamples();
    auto& c = chunks_[clip.get()];
    // A clip's address can be reused once it is gone, so the entry counts only if its weak pointer
    // still leads to this same clip.
    if (c.chunk && c.clip.lock() == clip) return c.chunk;
    if (c.chunk) Mix_FreeChunk(c.chunk);
    c = Converted{};
    c.clip = clip;
    std::vector<int16_t> mono(clip->sampleCount());
    if (!clip->samples.empty())
        for (size_t i = 0; i < mono.size(); ++i)
            mono[i] = static_cast<int16_t>(std::clamp(clip->samples[i], -1.0f, 1.0f) * 32767.0f);
    else
        mono = clip->samples16;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->sampleRate, format_, static_cast<uint8_t>(channels_), rate_) < 0) {
        Debug::LogWarning("Audio: cannot convert clip '" + clip->name + "'");
        return nullptr;
    }
    cvt.len = static_cast<int>(mono.size() * sizeof(int16_t));
    // Conversion runs in place, so the buffer must hold the largest stage. One second of mono at
    // 22050 Hz is 44100 bytes; at 44100 Hz stereo, 16 bits, it becomes about 176400.
    std::vector<uint8_t> buf(static_cast<size_t>(cvt.len) * std::max(1, cvt.len_mult));
    std::memcpy(buf.data(), mono.data(), static_cast<size_t>(cvt.len));
    cvt.buf = buf.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Debug::LogWarning("Audio: cannot convert clip '" + clip->name + "'");
        return nullptr;
    }
    buf.resize(static_cast<size_t>(cvt.len_cvt));
    c.data = std::move(buf);
    // The chunk points into c.data without copying it, so the bytes must live and stay unchanged
    // as long as the chunk.
    c.chunk = Mix_QuickLoad_RAW(c.data.data(), static_cast<uint32_t>(c.data.size()));
    return c.chunk;
}

int SdlMixerBackend::play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, bool /*oneShot*/) {
    // Drop conversions of clips nobody holds any more.
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        // An expired entry at the new clip's own address is left for chunkFor, which rebuilds it.
        if (it->second.clip.expired() && it->first != clip.get()) {
            for (size_t ch = 0; ch < owner_.size(); ++ch)
                if (Mix_GetChunk(int(ch)) == it->second.chunk) Mix_HaltChannel(int(ch));
            if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return 0;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // With every channel busy the mixer returns -1, and the caller gets id 0, which the other
    // methods treat as no sound.
    if (ch < 0 || ch >= int(owner_.size())) return 0;
    // A channel keeps the volume of its previous sound, so it is set on each play. 0.5 becomes 64
    // of 128.
    Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    int id = nextId_++;
    owner_[ch] = id;
    return id;
}

// A finished sound keeps its slot until the channel is reused, so isPlaying also asks the mixer.
// Once another sound takes the channel, the old id finds nothing and cannot stop or change the
// newcomer.
int SdlMixerBackend::mixChannelOf(int id) const {
    if (id <= 0) return -1;
    for (size_t ch = 0; ch < owner_.size(); ++ch)
        if (owner_[ch] == id) return int(ch);
    return -1;
}

void SdlMixerBackend::stop(int id) {
    int ch = mixChannelOf(id);
    if (ch >= 0) {
        Mix_HaltChannel(ch);
        owner_[ch] = 0;
    }
}

bool SdlMixerBackend::isPlaying(int id) const {
    int ch = mixChannelOf(id);
    return ch >= 0 && Mix_Playing(ch);
}

void SdlMixerBackend::setVolume(int id, float volume) {
    int ch = mixChannelOf(id);
    if (ch >= 0) Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void SdlMixerBackend::stopAll() {
    Mix_HaltChannel(-1);
    std::fill(owner_.begin(), owner_.end(), 0);
}
