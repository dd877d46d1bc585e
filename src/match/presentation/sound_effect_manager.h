// The match scene's sounds: the crowd loop of the mode, basket, whistle and tackle sounds, all obeying the sound setting.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/core.h"

struct AudioClip;
class AudioSource;

class SoundEffectManager : public Behaviour {
public:
    static inline Handle<SoundEffectManager> mInstance;
    static SoundEffectManager* instance() { return mInstance.get(); }

    std::vector<std::shared_ptr<AudioClip>> goalSoundClip;
    std::shared_ptr<AudioClip> whistleSoundClip;
    std::shared_ptr<AudioClip> playerTackleSound;
    Handle<AudioSource> InMatchCrowdSoundPlayer;
    Handle<AudioSource> QuickModeSoundPlayer;
    // Plays the one-shots (basket, whistle, tackle).
    Handle<AudioSource> effectsPlayer;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void playCrowdSound();
    void stopCrowdSound();
    void playGoalSound();
    void playWhistleSound();
    void playTackleSound();

    static void resetStatics() { mInstance.reset(); }

private:
    AudioSource* crowdSource() const;
    void playOnce(const std::shared_ptr<AudioClip>& clip);
};
