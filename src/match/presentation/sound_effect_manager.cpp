// Crowd loop per mode and the one-shot match sounds; nothing plays with sound off, but stopping always works.
#include "match/presentation/sound_effect_manager.h"

#include "game_state/game_mode_manager.h"
#include "game_state/controller_script.h"
#include "platform/audio/audio.h"

namespace {
// Clip names the generated content registers.
constexpr const char* kWhistleClip = "whistle";
constexpr const char* kTackleClip = "tackle";
constexpr const char* kCrowdClip = "crowd";
constexpr const char* kQuickCrowdClip = "crowd_quick";
constexpr const char* kGoalClips[] = {"swish", "swish2", "goal"};

// Sources start silent; playing is left to the methods below, which check the sound setting first.
AudioSource* makeSource(GameObject* go, bool loop) {
    auto* s = go->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->loop = loop;
    return s;
}
}  // namespace

void SoundEffectManager::Awake() {
    // A second manager stops here and makes no sources or clips of its own. The play methods check
    // for empty ones, so its Start does no harm.
    if (!claimSingleInstance(mInstance, this)) return;
    // The scene may leave parts out; fill them from the generated clips.
    if (!whistleSoundClip) whistleSoundClip = Resources::Load<AudioClip>(kWhistleClip);
    if (!playerTackleSound) playerTackleSound = Resources::Load<AudioClip>(kTackleClip);
    // Only clips that load are added, so the list holds no empty entries from here and may be
    // shorter than kGoalClips.
    if (goalSoundClip.empty())
        for (const char* n : kGoalClips)
            if (auto c = Resources::Load<AudioClip>(n)) goalSoundClip.push_back(std::move(c));
    // Source and clip are checked separately: a source the scene supplies without a clip keeps its
    // place and gets only the clip.
    auto crowd = [this](Handle<AudioSource>& slot, const char* clip) {
        if (!slot) slot = Handle<AudioSource>(makeSource(gameObject(), true));
        if (!slot->clip) slot->clip = Resources::Load<AudioClip>(clip);
    };
    crowd(InMatchCrowdSoundPlayer, kCrowdClip);
    crowd(QuickModeSoundPlayer, kQuickCrowdClip);
    if (!effectsPlayer) effectsPlayer = Handle<AudioSource>(makeSource(gameObject(), false));
}

void SoundEffectManager::Start() { playCrowdSound(); }

void SoundEffectManager::OnDestroy() {
    // Only the registered manager clears the handle; otherwise a duplicate being destroyed would
    // unregister the one still in use.
    if (mInstance.get() == this) mInstance.reset();
}

// The mode is read anew at each call, so it must be the same for play and stop, or the stop goes
// to the other loop.
AudioSource* SoundEffectManager::crowdSource() const {
    return GameModeManager::mode == GameMode::QUICK_MATCH ? QuickModeSoundPlayer.get() : InMatchCrowdSoundPlayer.get();
}

void SoundEffectManager::playCrowdSound() {
    if (!ControllerScript::isSoundOn()) return;
    if (AudioSource* s = crowdSource()) s->Play();
}

void SoundEffectManager::stopCrowdSound() {
    if (AudioSource* s = crowdSource()) s->Stop();
}

void SoundEffectManager::playOnce(const std::shared_ptr<AudioClip>& clip) {
    if (!ControllerScript::isSoundOn() || !clip) return;
    if (AudioSource* s = effectsPlayer.get()) s->PlayOneShot(clip);
}

void SoundEffectManager::playGoalSound() {
    // Leaves before the draw, as an empty list has no valid index. With three clips the draw gives
    // 0, 1 or 2.
    if (goalSoundClip.empty()) return;
    // Every clip can be drawn, the last one included.
    int i = Random::RangeExclusive(0, static_cast<int>(goalSoundClip.size()));
    playOnce(goalSoundClip[static_cast<size_t>(i)]);
}

void SoundEffectManager::playWhistleSound() { playOnce(whistleSoundClip); }
void SoundEffectManager::playTackleSound() { playOnce(playerTackleSound); }
