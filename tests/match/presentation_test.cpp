// The match's presentation parts in the running scene: the rim's handicap redraw, the rim sound, the cheerleaders.
#include "basket_match_fixture.h"
#include "match/presentation/arena_decor.h"
#include "match/presentation/sound_detection.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio.h"
#include "platform/graphics/mesh_renderer.h"

namespace {
class Presentation : public BasketMatchFixture {};

TEST_F(Presentation, ARimContactRedrawsTheComputersHandicapOrClearsTheUsers) {
    load();
    GameObject* hoop = GameObject::FindWithTag("PlayerRing");
    auto* rim = hoop->GetComponent<SoundDetection>();
    ASSERT_NE(rim, nullptr);
    Ring* ring = hoop->GetComponent<Ring>();
    Collision touch;
    touch.gameObject = GameObject::Find("Plane");  // any object: the redraw does not ask who touched
    struct Case {
        const char* what;
        bool cpuFlag;
        const char* lastTouchedTag;
        bool userFlagKept;
    };
    for (const Case& c : {Case{"computer flag clear", false, "OponentTeam", false},
                          Case{"user touched last", true, "PlayerTeam", false},
                          Case{"computer touched last", true, "OponentTeam", true}}) {
        SCOPED_TRACE(c.what);
        int kept = 0;
        for (int i = 0; i < 400; ++i) {
            ring->isAccuracyFactorAdded = c.cpuFlag;
            game()->shouldPlayerAccuracyFactorAdded = true;
            game()->lastTouched = c.lastTouchedTag == std::string("PlayerTeam") ? user(0)->gameObject() : cpu(0)->gameObject();
            rim->OnCollisionEnter(touch);
            EXPECT_EQ(game()->shouldPlayerAccuracyFactorAdded, c.userFlagKept);
            kept += ring->isAccuracyFactorAdded ? 1 : 0;
        }
        if (c.userFlagKept) {
            EXPECT_NEAR(kept / 400.0, 5.0 / 9.0, 0.08) << "an odd draw of 1..9 keeps the computer's handicap";
        }
    }
}

TEST_F(Presentation, TheBallOnTheRimSoundsOnlyWithSoundOn) {
    for (int sound : {1, 0}) {
        SCOPED_TRACE(sound ? "sound on" : "sound off");
        ControllerScript::toggleSoundOnOff(sound == 1);
        load();
        keepOnly({});
        NullAudioBackend* backend = Audio::nullBackend();
        ASSERT_NE(backend, nullptr);
        backend->clearRecord();
        Transform& h = GameObject::FindWithTag("OponentRing")->transform();
        throwBall(h.position() + Vector3(0.0f, 0.6f, 0.0f), {0.0f, -2.0f, 0.0f});
        stepSeconds(0.5f);
        int rims = 0;
        for (const auto& p : backend->played()) rims += p.clip == "rim" ? 1 : 0;
        EXPECT_EQ(rims > 0, sound == 1);
    }
}

TEST_F(Presentation, EveryCheerleaderDancesTheSameRoutine) {
    load();
    GameObject* troupe = GameObject::Find("Cheerleaders");
    ASSERT_NE(troupe, nullptr);
    std::string routine;
    for (GameObject* d : troupe->transform().children()) {
        auto* a = d->GetComponent<Animation>();
        ASSERT_NE(a, nullptr);
        std::string playing;
        for (const char* n : {"dance_1", "dance_2", "dance_3"})
            if (a->IsPlaying(n)) playing = n;
        ASSERT_FALSE(playing.empty()) << d->name;
        if (routine.empty()) routine = playing;
        EXPECT_EQ(playing, routine);
    }
    // Both shields show the defaults the picker would start from.
    for (const char* n : {"ShieldLocal", "ShieldVisiting"}) {
        auto* r = GameObject::Find(n)->GetComponent<SpriteRenderer>();
        ASSERT_NE(r->sprite, nullptr) << n;
    }
}
}  // namespace
