// The ball out over a baseline or a sideline: a throw-in by the right side, then play again.
#include "basket_match_fixture.h"

namespace {
using GS = InGameState::GameState;

// Sends the ball over a line, or sets up a basket, and follows the match through THROW_IN_CHASING.
// The side is decided by lastTouched, or after a basket by who scored, and the spot by which line
// was crossed. The tests thin out the players first, so that few others can interfere with the
// throw. Here the user's side touches the ball last, so a computer player must take it.
TEST_F(BasketMatchFixture, OutOverTheBaselineTheOtherSideThrowsInFromTheGoalRingSpot) {
    load();
    keepOnly({user(0), cpu(0), cpu(1)});
    step(60);
    game()->lastTouched = user(0)->gameObject();
    // The ball starts half a unit inside the line at 6 units a second, so it reaches the line in
    // under a tenth of a second.
    throwBall({2.0f, 1.0f, CourtLayout::halfLength - 0.5f}, {0.0f, 0.0f, 6.0f});
    ASSERT_TRUE(stepUntil([&] { return game()->state == GS::THROW_IN_CHASING; }, 2.0f));
    step();
    EXPECT_TRUE(game()->baseLine);
    // The ball went out at x = 2, but after a baseline exit the spot is a fixed one beside the
    // goal and does not follow the ball.
    EXPECT_FLOAT_EQ(game()->positionSide.x, CourtLayout::goalRingX);
    EXPECT_FLOAT_EQ(game()->positionSide.z, CourtLayout::goalRingZ);
    GameObject* thrower = game()->candidateToThrowIn.get();
    ASSERT_NE(thrower, nullptr);
    EXPECT_EQ(thrower->tag, "OponentTeam");
    EXPECT_EQ(ball()->owner.get(), thrower);
    // The computer side throws after its countdown; then play goes on.
    EXPECT_TRUE(stepUntil([&] { return game()->state == GS::PLAYING; }, 8.0f));
    EXPECT_NE(ball()->owner.get(), thrower);
}

TEST_F(BasketMatchFixture, OutOverASidelineTheUserSideThrowsInWhereTheBallLeft) {
    load();
    keepOnly({user(0), user(1), cpu(0)});
    step(60);
    game()->lastTouched = cpu(0)->gameObject();
    throwBall({CourtLayout::halfWidth - 0.5f, 1.0f, 3.0f}, {6.0f, 0.0f, 0.0f});
    ASSERT_TRUE(stepUntil([&] { return game()->state == GS::THROW_IN_CHASING; }, 2.0f));
    EXPECT_FALSE(game()->baseLine);
    EXPECT_GT(game()->positionSide.x, CourtLayout::halfWidth - 1.0f);
    // Over a sideline the spot does follow the ball: it left at z = 3, so the throw is taken near
    // there.
    EXPECT_NEAR(game()->positionSide.z, 3.0f, 0.5f);
    GameObject* thrower = game()->candidateToThrowIn.get();
    ASSERT_NE(thrower, nullptr);
    EXPECT_EQ(thrower->tag, "PlayerTeam");
    // The user throws with the pass button.
    step(10);
    // A tap lasts one frame: the flag is raised, one step lets the game see it, and it is lowered
    // again so that it is not read as a second pass.
    ball()->passButtonEnded = true;
    step();
    ball()->passButtonEnded = false;
    EXPECT_TRUE(stepUntil([&] { return game()->state == GS::PLAYING; }, 3.0f));
}
TEST_F(BasketMatchFixture, AThrowerStandsClearOfTheBoardsPlaneWithTheBallStillInCourt) {
    // The z of the board's plane, measured from the centre of the court; both ends are compared
    // with it through absolute values.
    const float boardFace = CourtLayout::hoopZ + CourtLayout::boardGap;
    // The thrower is placed by two different routes, so the same limits are checked after a basket
    // and after a ball over the baseline.
    for (bool afterBasket : {false, true}) {
        SCOPED_TRACE(afterBasket ? "kick-off after a basket" : "ball out over the baseline");
        load();
        keepOnly({user(0), user(1), cpu(0)});
        step(60);
        if (afterBasket) {
            // Stands in for a basket by the computer in the user's ring. All these fields are set
            // before the state, which is what starts the kick-off.
            game()->scoredbyPlayer = false;
            game()->scoredbyOponent = true;
            game()->hasGoal = true;
            game()->scoredBy = "PlayerRing";
            game()->state = GS::PREPARE_TO_KICK_OFF;
        } else {
            game()->lastTouched = cpu(0)->gameObject();
            throwBall({2.0f, 1.0f, -CourtLayout::halfLength + 0.5f}, {0.0f, 0.0f, -6.0f});
        }
        ASSERT_TRUE(stepUntil([&] { return game()->state == GS::THROW_IN_CHASING; }, 2.0f));
        // Half a second of holding the ball. If the ball in the thrower's hands reached the
        // out-of-court volume, the throw-in would begin again.
        step(30);
        ASSERT_EQ(game()->state, GS::THROW_IN_CHASING) << "the held ball was out again";
        GameObject* thrower = game()->candidateToThrowIn.get();
        ASSERT_NE(thrower, nullptr);
        EXPECT_EQ(thrower->tag, "PlayerTeam");
        const Vector3 at = thrower->transform().position();
        // The body's radius is added because its edge, and not only its centre, must stay on the
        // court side of the board.
        EXPECT_LT(std::fabs(at.z) + CourtLayout::capsuleRadius, boardFace) << "cut by the board's plane";
        // The thrower also has to stand wholly to one side of the board, with half its width plus
        // the body's radius as the least distance.
        EXPECT_GT(std::fabs(at.x), CourtLayout::boardWidth / 2 + CourtLayout::capsuleRadius);
        EXPECT_LT(std::fabs(ball()->transform().position().z) + CourtLayout::ballRadius, CourtLayout::baselineVolumeZ - 1.0f);
    }
}
}  // namespace
