// Baskets through the running match: points by side and distance, dunks, the scored state, and misses from below.
#include "basket_match_fixture.h"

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
