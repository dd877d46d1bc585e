// Players in the running match: steering speed, the catch test, and a pass that reaches its receiver.
#include "basket_match_fixture.h"
#include "content/player_clips.h"
#include "platform/animation/animation.h"

namespace {
using PS = Player::Player_State;

TEST_F(BasketMatchFixture, TheStickMovesTheSteeredPlayerAtItsQuickness) {
    load();
    Player* p = user(0);
    keepOnly({p});
    // The nearest user player is steered once the first selection tick has passed.
    ASSERT_TRUE(stepUntil([&] { return ball()->inputPlayer.get() == p->gameObject() && p->state == PS::CONTROLLING; }, 2.5f));
    ballBody()->setIsKinematic(true);  // keep the ball where it is, out of the way
    ball()->transform().setPosition({0.0f, 1.5f, -6.0f});
    InputSource::setStickAxes(0.0f, 1.0f);
    step(2);
    const Vector3 start = p->transform().position();
    step(30);
    const float moved = Vec3::magnitude(Vec3::horizontal(p->transform().position() - start));
    EXPECT_NEAR(moved, TeamManagementScript::PLAYER_QUICKNESS_VALUE * 0.5f, 0.1f);
    EXPECT_EQ(p->state, PS::CONTROLLING);
}

TEST_F(BasketMatchFixture, TheCatchTestTakesABallFromFourBehindButNotFromSix) {
    for (float behind : {4.0f, 6.0f}) {
        SCOPED_TRACE(behind);
        load();
        Player* p = user(1);
        keepOnly({p});
        p->timeToBeSelectable = -1.0f;
        p->temporallyUnselectable = false;
        ball()->owner = nullptr;
        ballBody()->setVelocity({0.0f, 2.0f, 3.0f});
        ball()->transform().setPosition(p->transform().TransformPoint({0.0f, 1.0f, -behind}));
        Collision c;
        c.gameObject = ball()->gameObject();
        p->OnCollisionEnter(c);
        EXPECT_EQ(ball()->owner.get() == p->gameObject(), behind < 5.0f);
        EXPECT_EQ(p->state == PS::CONTROLLING, behind < 5.0f);
        EXPECT_EQ(ballBody()->velocity(), Vec3::zero);
        EXPECT_LT(Vec3::distance(ball()->transform().position(), p->nodeAnimationBall->transform().position()), 1e-4f);
    }
}

TEST_F(BasketMatchFixture, TheSteeredHolderTouchedByHisBallMidThrowKeepsThrowing) {
    // The frame a shot or dunk starts its thrower is still selectable, and the carried ball may
    // touch him: that must not take him back to CONTROLLING, whose idle clip ends the throw.
    for (const char* clip : {PlayerClips::kShoot, PlayerClips::kDunk2}) {
        SCOPED_TRACE(clip);
        load();
        Player* p = user(0);
        keepOnly({p});
        step(2);
        giveBall(p, {0.0f, 0.0f, -3.0f}, Vec3::forward);
        ball()->inputPlayer = p->gameObject();
        ball()->isdunkShoot = clip != std::string(PlayerClips::kShoot);
        p->state = PS::SHOOTING;
        p->animation()->Play(clip);
        Collision c;
        c.gameObject = ball()->gameObject();
        p->OnCollisionEnter(c);
        EXPECT_EQ(p->state, PS::SHOOTING);
        step();
        EXPECT_TRUE(p->animation()->IsPlaying(clip));
    }
}

// The user's passer turns to the team-mate he passes to, who may stand ahead, beside or behind
// him: the ball leaves from his new front, never through his own body.
TEST_F(BasketMatchFixture, APassReachesTheTeamMateWhoCatchesItWhereverHeStands) {
    const Vector3 mates[] = {{1.0f, 0.0f, 4.0f}, {7.0f, 0.0f, -3.0f}, {0.5f, 0.0f, -10.0f}};
    for (const Vector3& at : mates) {
        SCOPED_TRACE(::testing::Message() << "team-mate at " << at.x << ", " << at.z);
        load();
        Player* passer = user(0);
        Player* mate = user(1);
        keepOnly({passer, mate});
        mate->transform().setPosition(at);
        step(60);  // everybody selectable
        giveBall(passer, {0.0f, 0.0f, -3.0f}, Vec3::forward);
        ball()->inputPlayer = passer->gameObject();
        passer->state = PS::CONTROLLING;
        ball()->passButtonEnded = true;
        step();
        ball()->passButtonEnded = false;
        ASSERT_EQ(passer->state, PS::PASSING);
        ASSERT_TRUE(stepUntil([&] { return !ball()->owner; }, 1.5f)) << "the pass clip never released the ball";
        EXPECT_EQ(ball()->inputPlayer.get(), mate->gameObject()) << "the stick goes to the receiver";
        EXPECT_TRUE(stepUntil([&] { return ball()->owner.get() == mate->gameObject(); }, 4.0f)) << "never caught";
        EXPECT_EQ(mate->state, PS::CONTROLLING);
        step(60);
        EXPECT_EQ(passer->state, PS::RESTING) << "the end of the pass clip rests the passer";
    }
}

TEST_F(BasketMatchFixture, AStandingHolderIsAttackedAfterHalfTheDefenceValue) {
    load();
    Player* holder = user(0);
    Player* defender = cpu(0);
    keepOnly({holder, defender});
    step(60);
    giveBall(holder, {0.0f, 0.0f, -3.0f}, Vec3::forward);
    defender->transform().setPosition({0.0f, 0.0f, 1.0f});
    game()->lastTouched = holder->gameObject();
    ball()->inputPlayer = holder->gameObject();
    holder->state = PS::CONTROLLING;
    // Moving with the ball sets the countdown to the defence value; standing still runs it down twice as fast.
    InputSource::setStickAxes(0.0f, 0.01f);
    step(2);
    EXPECT_EQ(defender->state, PS::STOLE_BALL);
    InputSource::setStickAxes(0.0f, 0.0f);
    step(2);
    ASSERT_EQ(defender->state, PS::WAITING_TO_STOLE_BALL);
    int frames = 0;
    while (defender->state == PS::WAITING_TO_STOLE_BALL && frames < 600) {
        step();
        ++frames;
    }
    EXPECT_EQ(defender->state, PS::STOLE_BALL);
    EXPECT_NEAR(frames / 60.0f, TeamManagementScript::ENEMY_DEFENCE_VALUE / 2.0f, 0.1f);
}
TEST_F(BasketMatchFixture, AUserShotOrDunkSetsTheStealHoldOffBackToFive) {
    for (bool dunk : {false, true}) {
        SCOPED_TRACE(dunk ? "dunk" : "shot");
        load();
        Player* p = user(0);
        keepOnly({p});  // no defender, who would set the hold-off itself
        step(2);
        const Vector3 point = p->dunkTransformation->transform().position();
        // 3.2 short of the point on the floor puts the held ball inside the take-off ring.
        const Vector3 spot{point.x, 0.0f, point.z - 3.2f};
        giveBall(p, spot, Vec3::forward);
        p->state = PS::SHOOTING;
        p->timeToBeSelectable = 2.0f;
        p->temporallyUnselectable = true;
        ball()->opponentPlayerWaitingTime = 1.0f;
        if (dunk) {
            ball()->isdunkShoot = true;
            p->playDunkBallAnimation();
        } else {
            p->playShootBallAnimation();
        }
        ASSERT_TRUE(stepUntil([&] { return !ball()->owner; }, 3.0f)) << "never released";
        EXPECT_FLOAT_EQ(ball()->opponentPlayerWaitingTime, 5.0f);
        EXPECT_EQ(ball()->isdunkShoot, dunk);
    }
}
}  // namespace

// A loose ball beyond everybody's reach of 5: in a match the other side goes for it and the stick
// lets go; on the training court, with nobody else to fetch it, the stick takes the nearest of ours.
TEST_F(BasketMatchFixture, ALooseBallFarFromEveryoneIsFetchedOnTheTrainingCourt) {
    for (auto mode : {GameModeManager::GameMode::TRAINING, GameModeManager::GameMode::KNOCKOUT}) {
        const bool training = mode == GameModeManager::GameMode::TRAINING;
        SCOPED_TRACE(training ? "training" : "match");
        load(mode);
        step(60);
        throwBall({0.0f, CourtLayout::ballRadius, 8.0f}, Vec3::zero);
        step(40);  // past a selection tick
        EXPECT_EQ(ball()->inputPlayer.get(), training ? user(0)->gameObject() : nullptr);
        if (!training) continue;
        EXPECT_EQ(user(0)->state, PS::CONTROLLING);
        const Vector3 before = user(0)->transform().position();
        InputSource::setStickAxes(1.0f, 0.0f);
        step(30);
        InputSource::setStickAxes(0.0f, 0.0f);
        EXPECT_GT(Vec3::distance(user(0)->transform().position(), before), 1.0f) << "the stick moves him";
    }
}
