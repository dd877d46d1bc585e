// The audio back end in use, the null back end, and AudioSource.
#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"

namespace {
// Owns the back end and stops every sound when the world is wiped.
class AudioSystem : public EngineSystem {
public:
    // Never null: it starts as the null back end, and setBackend swaps in another of those when
    // given null, so callers dereference it unchecked.
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    float master = 1.0f;
    AudioSystem() { Engine::get().addSystem(this); }
    ~AudioSystem() override { Engine::get().removeSystem(this); }
    void reset() override {
        backend->stopAll();
        // Only the null back end keeps a record to clear. The back end itself survives a reset,
        // while the master volume goes back to 1.
        if (auto* n = dynamic_cast<NullAudioBackend*>(backend.get())) n->clearRecord();
        master = 1.0f;
    }
};

AudioSystem& sys() {
    static AudioSystem s;
    return s;
}
}  // namespace

void AudioClip::registerClip(const std::string& name, std::function<std::shared_ptr<AudioClip>()> make) {
    Resources::registerAsset<AudioClip>(name, std::move(make));
}

// ---- null back end ----

NullAudioBackend::NullAudioBackend() {
    // Room made with the back end: the first sounds of a match cost no heap allocation.
    channels_.reserve(64);
    played_.reserve(kMaxRecord);
}

int NullAudioBackend::play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, bool oneShot) {
    // 0 stands for no channel: AudioSource tests its ids against it before storing or stopping
    // them.
    if (!clip) return 0;
    // Finished sounds leave the list (a match plays thousands); the record keeps a bounded tail.
    std::erase_if(channels_, [](const Channel& c) { return !c.loop && Time::unscaledTime - c.start >= c.length; });
    // Dropping the older half in one go keeps the record within its reserved room and moves the
    // remaining entries only once per kMaxRecord / 2 plays.
    if (played_.size() >= kMaxRecord) played_.erase(played_.begin(), played_.begin() + kMaxRecord / 2);
    played_.push_back({clip->name, oneShot, loop, volume});
    int id = nextId_++;
    // Start is in unscaled time, so a sound runs on while the game is paused. A 2 s clip started
    // at 10 counts as finished from 12 on, unless it loops.
    channels_.push_back({id, Time::unscaledTime, clip->length(), loop, volume});
    return id;
}

void NullAudioBackend::stop(int channel) {
    channels_.erase(std::remove_if(channels_.begin(), channels_.end(), [&](const Channel& c) { return c.id == channel; }),
                    channels_.end());
}

// Finished channels stay listed until the next play() sweeps them out, so being in the list is not
// enough and the clock is checked too.
bool NullAudioBackend::isPlaying(int channel) const {
    for (const Channel& c : channels_)
        if (c.id == channel) return c.loop || Time::unscaledTime - c.start < c.length;
    return false;
}

void NullAudioBackend::setVolume(int channel, float volume) {
    for (Channel& c : channels_)
        if (c.id == channel) c.volume = volume;
}

void NullAudioBackend::stopAll() { channels_.clear(); }

int NullAudioBackend::playingCount() const {
    return static_cast<int>(std::count_if(channels_.begin(), channels_.end(),
                                          [this](const Channel& c) { return isPlaying(c.id); }));
}

// ---- Audio ----

AudioBackend& Audio::backend() { return *sys().backend; }
void Audio::setBackend(std::unique_ptr<AudioBackend> b) {
    // The outgoing back end must fall silent before the assignment below destroys it.
    sys().backend->stopAll();
    sys().backend = b ? std::move(b) : std::make_unique<NullAudioBackend>();
}
NullAudioBackend* Audio::nullBackend() { return dynamic_cast<NullAudioBackend*>(sys().backend.get()); }
float Audio::masterVolume() { return sys().master; }
// std::clamp would let NaN through, so any non-finite value becomes full volume instead.
void Audio::setMasterVolume(float v) { sys().master = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }

// ---- AudioSource ----

float AudioSource::effectiveVolume(float scale) const {
    if (mute) return 0.0f;
    // Only the lower end of `scale` is limited, so a one-shot can be boosted: volume 0.4, scale 2
    // and master 0.5 give 0.4.
    float v = std::clamp(volume, 0.0f, 1.0f) * std::max(0.0f, scale) * Audio::masterVolume();
    return std::isfinite(v) ? v : 0.0f;
}

void AudioSource::Play() {
    // Stopping comes before the clip check, so Play() without a clip still ends the previous
    // sound. One-shots keep playing.
    if (channel_) Audio::backend().stop(channel_);
    channel_ = 0;
    if (!clip) {
        Debug::LogWarning("AudioSource on '" + name() + "' has no clip to play");
        return;
    }
    // Remembered so that LateUpdate calls the back end only when the volume differs from what was
    // last sent.
    pushedVolume_ = effectiveVolume(1.0f);
    channel_ = Audio::backend().play(clip, loop, pushedVolume_, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    if (!c) {
        Debug::LogWarning("AudioSource on '" + name() + "': PlayOneShot without a clip");
        return;
    }
    auto& b = Audio::backend();
    // Finished one-shots are dropped only here, so the list stays about as long as the number of
    // overlapping sounds.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [&](const auto& s) { return !b.isPlaying(s.first); }),
                    oneShots_.end());
    // The clip is kept beside its channel so isPlayingClip can compare names. A one-shot's volume
    // is fixed at this point, as LateUpdate adjusts only `channel_`.
    if (int ch = b.play(c, false, effectiveVolume(volumeScale), true)) oneShots_.emplace_back(ch, c);
}

void AudioSource::Stop() {
    auto& b = Audio::backend();
    if (channel_) b.stop(channel_);
    channel_ = 0;
    for (const auto& s : oneShots_) b.stop(s.first);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    auto& b = Audio::backend();
    if (channel_ && b.isPlaying(channel_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const auto& s) { return b.isPlaying(s.first); });
}

bool AudioSource::isPlayingClip(std::string_view clipName) const {
    auto& b = Audio::backend();
    if (channel_ && clip && clip->name == clipName && b.isPlaying(channel_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const auto& s) { return s.second->name == clipName && b.isPlaying(s.first); });
}

// The usual few overlapping sounds, with room made when the source is built.
void AudioSource::Awake() { oneShots_.reserve(4); }

void AudioSource::OnEnable() {
    // Runs on every enable, and OnDisable has stopped everything by then, so re-enabling starts
    // the clip again from its beginning.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
    // Volume and mute are plain fields: pass changes on to the playing channel.
    if (!channel_) return;
    // Recomputed each frame, which also picks up master volume changes. Muting a source at 0.5
    // sends 0 once, and unmuting sends 0.5 once.
    float v = effectiveVolume(1.0f);
    if (v != pushedVolume_) {
        pushedVolume_ = v;
        Audio::backend().setVolume(channel_, v);
    }
}
