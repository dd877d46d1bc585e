// The match's presentation parts in the running scene: the rim's handicap redraw, the rim sound, the cheerleaders.
#include "basket_match_fixture.h"
#include <set>

#include "content/content.h"
#include "match/presentation/animation_controller.h"
#include "match/presentation/arena_decor.h"
#include "match/presentation/shirt_number.h"
#include "match/presentation/sound_detection.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/skinned_mesh_renderer.h"
#include "platform/physics/collider.h"

namespace {
// Adds nothing to the base fixture and only names the suite. Each test loads its own match, and
// where a static setting matters, sound or shirt painting, it is set before load().
class Presentation : public BasketMatchFixture {};

// The rim's handler is called directly, so no physics step comes between setting the flags and
// reading them. The user's handicap survives only when the computer's flag was set and the
// computer touched last.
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
        // The handler may clear both flags, so they are set again before every call; otherwise one
        // clearing would carry over into the remaining draws.
        for (int i = 0; i < 400; ++i) {
            ring->isAccuracyFactorAdded = c.cpuFlag;
            game()->shouldPlayerAccuracyFactorAdded = true;
            game()->lastTouched = c.lastTouchedTag == std::string("PlayerTeam") ? user(0)->gameObject() : cpu(0)->gameObject();
            rim->OnCollisionEnter(touch);
            EXPECT_EQ(game()->shouldPlayerAccuracyFactorAdded, c.userFlagKept);
            kept += ring->isAccuracyFactorAdded ? 1 : 0;
        }
        // Only this case has a rate to check: 5 odd numbers out of 9 give about 0.556, so between
        // 0.476 and 0.636 of the 400 touches must keep the flag. The spread of such a sample is
        // about 0.025, which leaves the margin at some three times that.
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
        // Drops whatever was played during loading, so that the count covers this one drop.
        backend->clearRecord();
        Transform& h = GameObject::FindWithTag("OponentRing")->transform();
        throwBall(h.position() + Vector3(0.0f, 0.6f, 0.0f), {0.0f, -2.0f, 0.0f});
        stepSeconds(0.5f);
        int rims = 0;
        for (const auto& p : backend->played()) rims += p.clip == "rim" ? 1 : 0;
        // With sound on the ball may bounce and sound more than once, so any count above zero
        // passes; with sound off not a single one may be recorded.
        EXPECT_EQ(rims > 0, sound == 1);
    }
}

// The ball may be turned back a little short of the board's face: every throw at it still sounds, once.
TEST_F(Presentation, EveryThrowAtTheBoardSoundsOnIt) {
    ControllerScript::toggleSoundOnOff(true);
    load();
    keepOnly({});
    NullAudioBackend* backend = Audio::nullBackend();
    ASSERT_NE(backend, nullptr);
    const Transform& h = GameObject::FindWithTag("OponentRing")->transform();
    // 26 speeds from 2 to 14.5 by 16 starting gaps from 0 to 0.195 make 416 throws in one loaded
    // match. The small uneven gap moves the moment of contact about within a physics step.
    for (float speed = 2.0f; speed < 15.0f; speed += 0.5f)
        for (float start = 0.0f; start < 0.2f; start += 0.013f) {
            SCOPED_TRACE("speed " + std::to_string(speed) + " from " + std::to_string(start));
            throwBall(h.TransformPoint({0.0f, 1.5f, -3.0f}), Vec3::zero);  // off the board between throws
            stepSeconds(0.05f);
            // Cleared after the ball has been moved away, so a sound from the previous throw's
            // last moments is not counted for this one.
            backend->clearRecord();
            // High on the board, clear of the rim; the hoop's +z points at the board.
            const float z = CourtLayout::boardGap - CourtLayout::ballRadius - start;
            // The ball's surface starts the chosen gap short of the board. Even the slowest throw
            // over the widest gap, 0.195 at speed 2, arrives in about 0.1 s, inside the 0.2 s that
            // follow.
            throwBall(h.TransformPoint({0.2f, 1.5f, z}), h.TransformDirection({0.3f, 0.0f, speed}));
            stepSeconds(0.2f);
            int rims = 0;
            for (const auto& p : backend->played()) rims += p.clip == "rim" ? 1 : 0;
            EXPECT_EQ(rims, 1);
        }
}

TEST_F(Presentation, EveryCheerleaderDancesTheSameRoutine) {
    load();
    GameObject* troupe = GameObject::Find("Cheerleaders");
    ASSERT_NE(troupe, nullptr);
    // Taken from the first dancer and compared with the others, so the test holds whichever of the
    // three routines is picked.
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
TEST_F(Presentation, ADunkReachingTheBoardEarlyBecomesAShotLaterItEnds) {
    struct Case {
        const char* clip;
        float at;
        bool becomesShot;
    };
    // The cases sit on both sides of each cut-off where they can: for dunk3_ it lies between 0.03
    // and 0.06 of the clip, for dunk between 0.03 and 0.3, and for dunk2_ beyond 0.1.
    for (const Case& c : {Case{"dunk", 0.03f, true}, Case{"dunk2_", 0.1f, true}, Case{"dunk3_", 0.03f, true},
                          Case{"dunk", 0.3f, false}, Case{"dunk3_", 0.06f, false}}) {
        SCOPED_TRACE(std::string(c.clip) + " at " + std::to_string(c.at));
        load();
        Player* p = user(0);
        keepOnly({p});
        // The ball, carried half a unit in front, its centre 0.35 short of the baseline's volume
        // (closer and it would touch the volume: a ball out of court).
        const float face = CourtLayout::baselineVolumeZ - 1.0f;
        giveBall(p, {0.0f, 0.0f, face - 0.5f - 0.35f}, Vec3::forward);
        Animation* a = p->animation();
        // As a dunk starts: the dunker shoots, steered, and cannot catch for 2 s.
        p->state = Player::Player_State::SHOOTING;
        ball()->inputPlayer = p->gameObject();
        a->Play(c.clip);
        // Frozen, so the step below judges the clip at exactly the chosen point rather than one
        // frame later.
        a->state(c.clip)->speed = 0.0f;
        a->state(c.clip)->setNormalizedTime(c.at);
        ball()->isdunkShoot = true;
        // Any value but zero will do: it shows that the step itself stopped the run.
        Player::playerSpeedFactor = 3.0f;
        step();
        EXPECT_EQ(Player::playerSpeedFactor, 0.0f) << "the run-up ends at the board";
        EXPECT_EQ(ball()->isdunkShoot, !c.becomesShot);
        if (c.becomesShot) {
            EXPECT_TRUE(a->IsPlaying("shoot"));
        } else {
            // All three dunk clips are moved to 0.8 of their length, not just the one that was
            // playing.
            for (const char* n : {"dunk", "dunk2_", "dunk3_"}) EXPECT_NEAR(a->state(n)->normalizedTime(), 0.8f, 0.02f) << n;
            EXPECT_TRUE(a->IsPlaying("idle")) << "it fades to idle";
        }
    }
}

TEST_F(Presentation, TheNetStretchesWhenTheBallDropsThroughAndSettles) {
    load();
    keepOnly({});
    GameObject* net = GameObject::FindWithTag("OponentRing")->transform().Find("Net")->gameObject();
    EXPECT_EQ(net->transform().localScale(), Vec3::one);
    Transform& h = GameObject::FindWithTag("OponentRing")->transform();
    // A throw shorter than 4 is sure to go in, so the drop does not depend on the make roll.
    ball()->distThrowed = 1.0f;
    throwBall(h.position() + Vector3(0.0f, 0.6f, 0.0f), {0.0f, -2.0f, 0.0f});
    // The stretch is brief and its frame is not fixed, so the largest height over 60 frames is
    // kept, starting from the resting scale of 1.
    float most = 1.0f;
    for (int i = 0; i < 60; ++i) {
        step();
        most = std::max(most, net->transform().localScale().y);
    }
    EXPECT_GT(most, 1.2f);
    stepSeconds(2.0f);
    EXPECT_EQ(net->transform().localScale(), Vec3::one);
}

TEST_F(Presentation, EachPlayerWearsHisOwnLetteredShirtOnHisSidesKitAndTheSquadsSkinVaries) {
    // Where nothing is drawn the shirts wear their side's kit and no pixels are painted for them.
    for (bool painted : {true, false}) {
        SCOPED_TRACE(painted ? "drawn" : "headless");
        ShirtNumber::paintShirts = painted;
        load();
        // Both sets hold addresses, so their sizes count distinct objects. They start empty for
        // each load, which keeps the two passes apart.
        std::set<const Material*> skins;
        std::set<const Texture2D*> shirts;
        for (int i = 0; i < 5; ++i)
            for (Player* p : {user(i), cpu(i)}) {
                auto* shirt = p->GetComponent<ShirtNumber>();
                ASSERT_NE(shirt, nullptr);
                ASSERT_NE(shirt->shirt->mainTexture(), nullptr);
                shirts.insert(shirt->shirt->mainTexture().get());
                EXPECT_GT(ShirtNumber::kitOf(*shirt->teamKit), 0) << "the shorts wear the side's kit";
                EXPECT_EQ(ShirtNumber::kitOf(*shirt->shirt), ShirtNumber::kitOf(*shirt->teamKit));
                if (painted) {
                    EXPECT_NE(shirt->shirt->mainTexture()->name.find("/" + content::shirtLettering(shirt->name, 12)),
                              std::string::npos);
                } else {
                    EXPECT_EQ(shirt->shirt->mainTexture(), shirt->teamKit->mainTexture());
                }
                Transform* body = p->transform().Find("Body");
                ASSERT_NE(body, nullptr);
                skins.insert(body->gameObject()->GetComponent<SkinnedMeshRenderer>()->sharedMaterial.get());
            }
        // Drawn, each of the ten players has a texture of his own; headless, the five on a side
        // share their kit's texture, which leaves two.
        EXPECT_EQ(shirts.size(), painted ? 10u : 2u);
        EXPECT_EQ(skins.size(), 5u);
        EXPECT_NE(ShirtNumber::kitOf(*user(0)->GetComponent<ShirtNumber>()->teamKit),
                  ShirtNumber::kitOf(*cpu(0)->GetComponent<ShirtNumber>()->teamKit));
    }
    ShirtNumber::paintShirts = false;
}
TEST_F(Presentation, AForearmInTheBallsWayStopsItsFlightAndShowsTheBurstOnceIn3Seconds) {
    load();
    keepOnly({});
    GameObject* arm = GameObject::Create("Bip001 L Forearm");
    // The box is 0.2 deep, so its near face is at z 0.7. A ball at 6 units a second moves only 0.1
    // in a frame of 1/60 s, so the block has to register before the two touch.
    arm->transform().setPosition({0.0f, 3.0f, 0.8f});
    arm->AddComponent<BoxCollider>()->setSize({1.0f, 1.0f, 0.2f});
    // Raised as the match raises a blocker's arm.
    game()->leftArm = arm;
    // The second throw follows with no wait: the flight must be stopped again, but the burst must
    // not be repeated.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt == 0 ? "first block" : "a second block at once");
        throwBall({0.0f, 3.0f, 0.0f}, {0.0f, 0.5f, 6.0f});
        step();
        const Vector3 v = ballBody()->velocity();
        EXPECT_NEAR(v.x, 0.0f, 1e-5f);
        EXPECT_NEAR(v.z, 0.0f, 1e-5f) << "only the vertical speed is kept";
        // The flag stays false while the wait runs and turns true again once another burst may
        // show.
        EXPECT_EQ(AnimationController::blockEffect, false);
        // Counts the active root objects whose name begins with the effect's name, whatever suffix
        // a copy carries. On the second pass the one found is still the first block's burst.
        int bursts = 0;
        for (GameObject* go : Engine::get().rootObjects())
            if (go->name.rfind("BlockExplosive", 0) == 0 && go->activeSelf()) ++bursts;
        EXPECT_EQ(bursts, 1) << "the second block within 3 s shows no second burst";
    }
    // Just past the 3 s wait, counted from the first block.
    stepSeconds(3.1f);
    EXPECT_TRUE(AnimationController::blockEffect);
}
}  // namespace
