// The hoops' collidable parts: a rim sound when the ball touches them, and the redraw of the accuracy handicap.
#pragma once
#include <memory>

#include "platform/core/core.h"

struct AudioClip;
class AudioSource;
class InGameState;
class Ring;

class SoundDetection : public Behaviour {
public:
    std::shared_ptr<AudioClip> hitSoundClip;
    Handle<Ring> ring;
    Handle<InGameState> ingame;

    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const Collision& c) override;
    void playHitBGSound();

private:
    Handle<AudioSource> source_;
};
