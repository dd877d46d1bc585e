// Baskets through the running match: points by side and distance, dunks, the scored state, and misses from below.
#include "basket_match_fixture.h"
#include "match/in_game_state_fixture.h"
#include "match/state/scorer_time_hud.h"

namespace {
class RingScoring : public BasketMatchFixture {
protected:
    // Drops the ball onto a hoop from just above it. The make roll is sure for a throw under 4,
    // so the throw's length is set to `dist` only after the touch, when the points are awarded.
    bool effectSeen = false;
    void dropInto(const char* hoopTag, float dist, bool dunk) {
        Transform& h = GameObject::FindWithTag(hoopTag)->transform();
        ball()->distThrowed = 1.0f;
        ball()->isdunkShoot = dunk;
        throwBall(h.position() + Vector3(0.0f, 0.6f, 0.0f), {0.0f, -2.0f, 0.0f});
        ASSERT_TRUE(stepUntil([&] { return game()->state == InGameState::GameState::SCORED; }, 1.0f));
        ball()->distThrowed = dist;
        stepSeconds(0.4f);
        effectSeen = GameObject::Find("ExplosionBolt(Clone)") != nullptr;
        stepSeconds(0.8f);
    }
};

TEST_F(RingScoring, PointsFollowEachSidesOwnRule) {
    struct Case {
        const char* hoop;
        float dist;
        bool dunk;
        int local, visiting;
    };
    const Case cases[] = {
        {"OponentRing", 8.0f, false, 2, 0},   // the user's side needs more than 8 for three
        {"OponentRing", 8.5f, false, 3, 0},
        {"PlayerRing", 8.0f, false, 0, 3},    // the computer's side gets three from 8
        {"PlayerRing", 7.9f, false, 0, 2},
        {"OponentRing", 10.0f, true, 2, 0},   // a dunk is two whatever the length
        {"PlayerRing", 10.0f, true, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hoop) + " " + std::to_string(c.dist) + (c.dunk ? " dunk" : ""));
        load();
        keepOnly({});
        const int userDunks = game()->totalPlayerDunks, cpuDunks = game()->totalEnemyDunks;
        dropInto(c.hoop, c.dist, c.dunk);
        EXPECT_EQ(game()->score_local, c.local);
        EXPECT_EQ(game()->score_visiting, c.visiting);
        const bool userScored = c.local > 0;
        EXPECT_EQ(game()->scoredbyPlayer, userScored);
        EXPECT_EQ(game()->totalPlayerDunks, userDunks - (c.dunk && userScored ? 1 : 0));
        EXPECT_EQ(game()->totalEnemyDunks, cpuDunks - (c.dunk && !userScored ? 1 : 0));
        EXPECT_EQ(game()->scoredBy, c.hoop);
        EXPECT_EQ(effectSeen, c.dunk) << "the dunk effect shows for dunks only";
    }
}

TEST_F(RingScoring, ABallFromBelowNeverScores) {
    load();
    keepOnly({});
    Transform& h = GameObject::FindWithTag("OponentRing")->transform();
    ball()->distThrowed = 1.0f;
    throwBall(h.position() + Vector3(0.0f, -0.6f, 0.0f), {0.0f, 4.0f, 0.0f});
    stepSeconds(2.5f);
    EXPECT_EQ(game()->score_local, 0);
    EXPECT_NE(game()->state, InGameState::GameState::SCORED);
}
}  // namespace

namespace {
// Counts the ball's touches of the hoop it sits on; it runs after the hoop's own judging.
class TouchCounter : public Behaviour {
public:
    int touches = 0;
    void OnCollisionEnter(const Collision& c) override {
        if (c.gameObject && c.gameObject->CompareTag("Ball")) ++touches;
    }
};

TEST_F(RingScoring, TheChanceOfABasketFallsWithTheThrowsLength) {
    load();
    keepOnly({});
    GameObject* hoopObj = GameObject::FindWithTag("OponentRing");
    auto* probe = hoopObj->AddComponent<TouchCounter>();
    auto* clock = GameObject::FindWithTag("Timer")->GetComponent<ScorerTimeHUD>();
    const Vector3 above = hoopObj->transform().position() + Vector3(0.0f, 0.6f, 0.0f);

    // Each drop is judged at its first touch: a basket puts the match into its scored state at once.
    auto makes = [&](float dist, int drops) {
        int in = 0;
        for (int i = 0; i < drops; ++i) {
            clock->timeMatch = 0.0f;  // no round ends during the drops
            game()->state = InGameState::GameState::PLAYING;
            ball()->distThrowed = dist;
            ball()->isdunkShoot = false;
            const int before = probe->touches;
            throwBall(above, {0.0f, -2.0f, 0.0f});
            EXPECT_TRUE(stepUntil([&] { return probe->touches > before; }, 1.0f)) << "drop " << i << " missed the rim";
            const bool basket = game()->state == InGameState::GameState::SCORED;
            in += basket ? 1 : 0;
            stepSeconds(basket ? 1.1f : 0.3f);  // the rim is off for half a second after a basket
        }
        return in;
    };

    // One in n per touch, n being half the length rounded down: all from 1, a half from 4, a fifth from 10.
    const int drops = 200;
    EXPECT_EQ(makes(1.0f, drops), drops) << "a short throw goes in at its first touch from above";
    const int half = makes(4.0f, drops);
    EXPECT_GT(half, drops * 4 / 10);
    EXPECT_LT(half, drops * 6 / 10);
    const int fifth = makes(10.0f, drops);
    EXPECT_GT(fifth, drops / 10);
    EXPECT_LT(fifth, drops * 3 / 10) << "a long throw misses most touches";
}
}  // namespace

namespace {
// Misses on the small court, each judged by calling the hoop's contact with the ball below the rim.
class RingMisses : public InGameStateFixture {};

struct MissCase {
    const char* hoop;  // "PlayerRing": the computer side was shooting; "OponentRing": the user's side
    int local, visiting;
    bool leadAllowsKeep;  // the shooting side leads by enough to keep its handicap now and then
};

TEST_F(RingMisses, MissCountersBounceAndHandicapFlagsFollowTheLead) {
    const MissCase cases[] = {
        {"PlayerRing", 0, 7, true},   // the computer side leads by more than 6
        {"PlayerRing", 0, 6, false},
        {"PlayerRing", 20, 0, false},  // the other side's lead does not count
        {"OponentRing", 5, 0, true},   // the user's side leads by more than 4
        {"OponentRing", 4, 0, false},
        {"OponentRing", 0, 20, false},
    };
    for (const MissCase& c : cases) {
        SCOPED_TRACE(std::string(c.hoop) + " " + std::to_string(c.local) + "-" + std::to_string(c.visiting));
        freshCourt();
        GameObject* hoopObj = std::string(c.hoop) == "PlayerRing" ? playerRing : opponentRing;
        Ring* ring = hoopObj->AddComponent<Ring>();
        ring->sphere = Handle<Sphere>(sphere);
        ring->inGame = Handle<InGameState>(game);
        step();
        const bool cpuShooting = hoopObj == playerRing;
        game->score_local = c.local;
        game->score_visiting = c.visiting;
        Rigidbody* rb = sphere->rigidbody();
        Collision touch;
        touch.gameObject = sphere->gameObject();

        int hard = 0, soft = 0, kept = 0, cleared = 0;
        for (int i = 0; i < 60; ++i) {
            // A ball under the rim's plane never scores, whatever the make roll.
            sphere->transform().setPosition(hoopObj->transform().position() + Vector3(0.3f, -0.3f, 0.0f));
            sphere->distThrowed = 6.0f;
            const Vector3 v0{1.0f, -2.0f, 0.5f};
            rb->setVelocity(v0);
            ring->count = (i / 3) % 2;
            int& shots = cpuShooting ? ring->aiShootCount : ring->playerShootCount;
            const int otherShots = cpuShooting ? ring->playerShootCount : ring->aiShootCount;
            shots = i % 3;
            ring->isAccuracyFactorAdded = true;
            game->shouldPlayerAccuracyFactorAdded = true;

            // The hoop's draws for this touch, in its order: the make roll, the bounce roll, the keep roll.
            const uint64_t seed = 100 + static_cast<uint64_t>(i);
            Random::seed(seed);
            Random::RangeExclusive(0, 3);
            const int r3 = Random::RangeInclusive(0, 2);
            const int r4 = Random::RangeInclusive(0, 2);
            const int countBefore = ring->count, shotsBefore = shots;
            Random::seed(seed);
            ring->OnCollisionEnter(touch);

            EXPECT_NE(game->state, InGameState::GameState::SCORED);
            const Vector3 v = rb->velocity();
            bool& ownFlag = cpuShooting ? ring->isAccuracyFactorAdded : game->shouldPlayerAccuracyFactorAdded;
            const bool otherFlag = cpuShooting ? game->shouldPlayerAccuracyFactorAdded : ring->isAccuracyFactorAdded;
            EXPECT_TRUE(otherFlag) << "touch " << i << ": the other side's handicap is not touched";
            EXPECT_EQ(cpuShooting ? ring->playerShootCount : ring->aiShootCount, otherShots);
            if (countBefore + 1 >= r3) {
                ++hard;
                EXPECT_EQ(ring->count, 0) << "touch " << i;
                EXPECT_NEAR(v.x, v0.x + 3.0f, 1e-4f);
                EXPECT_NEAR(v.y, v0.y - 1.0f, 1e-4f);
                EXPECT_NEAR(v.z, 0.0f, 1e-4f);
                EXPECT_EQ(shots, shotsBefore) << "a hard bounce is not counted as a miss of the side";
                EXPECT_TRUE(ownFlag);
            } else {
                ++soft;
                EXPECT_EQ(ring->count, countBefore + 1) << "touch " << i;
                EXPECT_EQ(shots, shotsBefore + 1);
                EXPECT_NEAR(v.x, 0.0f, 1e-4f);
                EXPECT_NEAR(v.y, v0.y - 0.5f * static_cast<float>(shots), 1e-4f) << "the ball drops off the rim";
                EXPECT_NEAR(v.z, 0.0f, 1e-4f);
                const bool keep = c.leadAllowsKeep && shots <= r4;
                EXPECT_EQ(ownFlag, keep) << "touch " << i << " misses " << shots << " r4 " << r4;
                (keep ? kept : cleared) += 1;
            }
        }
        EXPECT_GT(hard, 0);
        EXPECT_GT(soft, 0);
        EXPECT_GT(cleared, 0);
        if (c.leadAllowsKeep) {
            EXPECT_GT(kept, 0) << "the seeds never reached the keep branch";
        }
    }
}
}  // namespace
