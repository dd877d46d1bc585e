// Ball handling: where the carried ball rides, the guard of a defender, the moment after a catch,
// and the stalls of a pass clip and a pass's end.
#include <gtest/gtest.h>

#include "basket_match_fixture.h"
#include "content/player_clips.h"
#include "platform/animation/animation.h"

namespace {
using GS = InGameState::GameState;
using PS = Player::Player_State;

class BallHandling : public BasketMatchFixture {
protected:
    // Our carrier at the centre facing the attacked hoop, with one computer player.
    Player* carrier = nullptr;
    Player* defender = nullptr;
    void setUpDuel() {
        load();
        carrier = user(0);
        defender = cpu(0);
        keepOnly({carrier, defender});
        giveBall(carrier, {0.0f, 0.0f, 0.0f}, Vec3::forward);
        carrier->state = PS::CONTROLLING;
        ball()->inputPlayer = carrier->gameObject();
        ball()->lastCandidatePlayer = carrier->gameObject();
        defender->timeToBeSelectable = -1.0f;
        step();
    }
    float ballSide() const { return carrier->transform().InverseTransformPoint(ball()->transform().position()).x; }
};

TEST_F(BallHandling, TheDribbleRidesOnTheSideAwayFromTheNearestDefender) {
    setUpDuel();
    // Running with the ball (the dribble), a defender keeping level beside him and a step behind.
    InputSource::setStickAxes(0.0f, 1.0f);
    for (float side : {1.5f, -1.5f}) {
        SCOPED_TRACE(side);
        for (int i = 0; i < 20; ++i) {
            const Transform& c = carrier->transform();
            defender->transform().setPosition(c.position() + c.right() * side - c.forward() * 1.5f);
            defender->state = PS::RESTING;
            ball()->stealProofLeft = 10.0f;
            step();
        }
        ASSERT_EQ(ball()->owner.get(), carrier->gameObject());
        EXPECT_LT(ballSide() * side, -0.1f) << "the ball is on the side away from him";
    }
    InputSource::setStickAxes(0.0f, 0.0f);
}

TEST_F(BallHandling, ACatchGivesTheHolderAMomentNoTouchTakesTheBallIn) {
    setUpDuel();
    // A fresh catch: the defender's touch in the first moment does not take it.
    ball()->stealProofLeft = Sphere::kStealProofSeconds;
    defender->transform().setPosition({0.0f, 0.0f, 1.6f});
    defender->transform().setRotation(Quat::lookRotation(Vec3::back));
    defender->state = PS::STOLE_BALL;
    bool keptInTheMoment = true;
    for (float t = 0.0f; t < Sphere::kStealProofSeconds - 0.05f; t += 1.0f / 60.0f) {
        step();
        keptInTheMoment = keptInTheMoment && ball()->owner.get() == carrier->gameObject();
    }
    EXPECT_TRUE(keptInTheMoment);
    EXPECT_LT(ball()->stealProofLeft, 0.1f) << "the moment runs out while he holds the ball";
}

TEST_F(BallHandling, AGuardingDefenderStopsShortOfTheCarrierAndDoesNotWalkThroughHim) {
    setUpDuel();
    ball()->stealProofLeft = 0.0f;
    defender->transform().setPosition({0.0f, 0.0f, 6.0f});
    // The carrier stands: the defender waits in his guard (the ball stays his) for a while.
    float nearest = 1e9f;
    for (int i = 0; i < 90; ++i) {
        ball()->opponentPlayerWaitingTime = -1.0f;  // he goes for the ball at once
        step();
        nearest = std::min(nearest, Vec3::distance(defender->transform().position(), carrier->transform().position()));
    }
    EXPECT_GT(nearest, Player::kLungeReach - 0.05f);
    EXPECT_LT(Vec3::distance(defender->transform().position(), carrier->transform().position()),
              Player::kGuardDistance + 0.3f);
}

TEST_F(BallHandling, APassStartedAfterAnAbandonedThrowInIsNotFrozen) {
    setUpDuel();
    // A throw-in's aim holds the pass clip at speed 0; given up, it used to stay so.
    Animation* a = carrier->animation();
    ASSERT_NE(a, nullptr);
    a->Play(PlayerClips::kPass);
    a->state(PlayerClips::kPass)->speed = 0.0f;
    ball()->passButtonEnded = true;
    step(2);
    ball()->passButtonEnded = false;
    EXPECT_TRUE(stepUntil([&] { return !ball()->owner || ball()->owner.get() != carrier->gameObject(); }, 2.0f))
        << "the pass left his hands";
    EXPECT_GT(a->state(PlayerClips::kPass)->speed, 0.0f);
}

TEST_F(BallHandling, APassEndingDoesNotUndoAnOrderGivenMeanwhile) {
    setUpDuel();
    // Sent for the ball by a throw-in while his pass clip ran out: he keeps going.
    carrier->state = PS::MOVE_PLAYER;
    carrier->_EventEndPass();
    EXPECT_EQ(carrier->state, PS::MOVE_PLAYER);
    carrier->state = PS::PASSING;
    carrier->_EventEndPass();
    EXPECT_EQ(carrier->state, PS::RESTING);
}
}  // namespace
