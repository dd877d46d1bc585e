// The whole match scene left to itself for a while: no errors, and the computer side plays the ball.
#include "basket_match_fixture.h"

namespace {
TEST_F(BasketMatchFixture, TwoMinutesOfPlayRunCleanAndTheBallKeepsMoving) {
    load();
    int held = 0, frames = 0;
    float stillFor = 0.0f, longestStill = 0.0f;
    Vector3 last = ball()->transform().position();
    for (; frames < 120 * 60; ++frames) {
        // The user takes every throw-in that waits for him, as a person would.
        ball()->passButtonEnded = game()->state == InGameState::GameState::THROW_IN_CHASING && frames % 120 == 0;
        step();
        Vector3 now = ball()->transform().position();
        const bool moved = Vec3::distance(now, last) > 1e-3f || ball()->owner;
        stillFor = moved ? 0.0f : stillFor + 1.0f / 60.0f;
        longestStill = std::max(longestStill, stillFor);
        last = now;
        held += ball()->owner ? 1 : 0;
    }
    EXPECT_EQ(Debug::errorCount(), 0);
    EXPECT_GT(held, frames / 10) << "nobody ever held the ball";
    EXPECT_LT(longestStill, 10.0f) << "the ball lay dead";
}
}  // namespace
