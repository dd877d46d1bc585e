// Rim sound on every ball contact; any contact redraws the computer side's handicap or clears the user's.
#include "match/presentation/sound_detection.h"

#include "game_state/tags.h"
#include "game_state/controller_script.h"
#include "match/state/in_game_state.h"
#include "match/ball_and_hoops/ring.h"
#include "platform/audio/audio.h"
#include "platform/physics/physics.h"

void SoundDetection::Awake() {
    // A clip set beforehand is kept; "rim" only fills an empty slot.
    if (!hitSoundClip) hitSoundClip = Resources::Load<AudioClip>("rim");
    auto* s = gameObject()->AddComponent<AudioSource>();
    s->playOnAwake = false;
    source_ = Handle<AudioSource>(s);
}

void SoundDetection::Start() {
    if (GameObject* h = GameObject::FindWithTag(Tags::kPlayerRing)) ring = Handle<Ring>(h->GetComponent<Ring>());
    if (GameObject* cam = GameObject::FindWithTag(Tags::kMainCamera))
        ingame = Handle<InGameState>(cam->GetComponent<InGameState>());
}

// The setting is read at each contact, so switching sound off takes effect at once.
void SoundDetection::playHitBGSound() {
    if (!ControllerScript::isSoundOn() || !hitSoundClip) return;
    if (AudioSource* s = source_.get()) s->PlayOneShot(hitSoundClip);
}

// The sound needs the ball, but the handicap part below runs for whatever touches the part.
// Without a match state only the sound remains.
void SoundDetection::OnCollisionEnter(const Collision& c) {
    if (c.gameObject && c.gameObject->CompareTag(Tags::kBall)) playHitBGSound();
    if (!ingame) return;
    InGameState& g = *ingame;
    if (ring && ring->isAccuracyFactorAdded && g.lastTouched && g.lastTouched->CompareTag(Tags::kOponentTeam)) {
        // 5 chances in 9 that the computer side keeps its handicap.
        ring->isAccuracyFactorAdded = Random::RangeInclusive(1, 9) % 2 == 1;
    } else {
        // Reached whenever one of the three conditions fails: no ring or no handicap on it, nobody
        // has touched the ball yet, or the last to touch it was not on the computer side.
        g.shouldPlayerAccuracyFactorAdded = false;
    }
}
