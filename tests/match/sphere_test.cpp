// The ball as possession hub in the running match: the selection ring and who the stick steers.
#include "basket_match_fixture.h"

namespace {
using PS = Player::Player_State;

float flatDistance(const Vector3& a, const Vector3& b) { return Vec3::magnitude(Vec3::horizontal(a - b)); }

TEST_F(BasketMatchFixture, TheSelectionRingMarksTheSteeredPlayerOrNobody) {
    load();
    Player* a = user(0);
    Player* b = user(1);
    keepOnly({a, b});
    step(60);
    GameObject* marker = ball()->blobPlayerSelected.get();
    ASSERT_NE(marker, nullptr);
    giveBall(a, {0.0f, 0.0f, -3.0f}, Vec3::forward);
    b->transform().setPosition({6.0f, 0.0f, 2.0f});
    ASSERT_TRUE(stepUntil([&] { return ball()->inputPlayer.get() == a->gameObject(); }, 1.0f));
    step();
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_LT(flatDistance(marker->transform().position(), a->transform().position()), 1e-3f);

    // A pass gives the stick to its receiver between selection ticks: the ring goes with it.
    ball()->inputPlayer = b->gameObject();
    step();
    EXPECT_LT(flatDistance(marker->transform().position(), b->transform().position()), 1e-3f);

    // A loose ball far from everyone: after the next tick nobody is steered and the ring goes.
    throwBall({0.0f, 1.0f, 10.0f}, Vec3::zero);
    ballBody()->setIsKinematic(true);
    ASSERT_TRUE(stepUntil([&] { return !ball()->inputPlayer; }, 1.0f));
    step();
    EXPECT_FALSE(marker->activeSelf());
}
}  // namespace

namespace {
TEST_F(BasketMatchFixture, AUserWhoCatchesTheBallIsSteeredAtOnce) {
    load();
    Player* steered = user(0);
    Player* catcher = user(1);
    keepOnly({steered, catcher});
    step(60);
    ball()->inputPlayer = steered->gameObject();
    ball()->lastCandidatePlayer = steered->gameObject();
    ball()->timeToSelectAgain = 0.0f;
    throwBall(catcher->transform().TransformPoint({0.0f, 1.0f, 1.0f}), Vec3::zero);
    Collision c;
    c.gameObject = ball()->gameObject();
    catcher->OnCollisionEnter(c);
    ASSERT_EQ(ball()->owner.get(), catcher->gameObject());
    EXPECT_EQ(ball()->inputPlayer.get(), catcher->gameObject());
    // Before the next selection tick the catcher is already the one the stick moves, ball in hand.
    step(10);
    EXPECT_EQ(catcher->state, PS::CONTROLLING);
    EXPECT_TRUE(ballBody()->isKinematic());
    EXPECT_LT(Vec3::distance(ball()->transform().position(), catcher->nodeAnimationBall->transform().position()), 1e-3f);
}

TEST_F(BasketMatchFixture, TheCarriedBallStaysInFrontThroughTurns) {
    load();
    Player* p = user(0);
    keepOnly({p});
    step(60);
    giveBall(p, {0.0f, 0.0f, -3.0f}, Vec3::forward);
    ball()->inputPlayer = p->gameObject();
    ball()->lastCandidatePlayer = p->gameObject();
    p->state = PS::CONTROLLING;
    // Running, then turning about every few frames: when the frame ends (and physics sees it)
    // the ball is where the player's ball node is now, ahead of him.
    const Vector2 sticks[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {0, 1}};
    for (Vector2 s : sticks) {
        InputSource::setStickAxes(s.x, s.y);
        for (int i = 0; i < 6; ++i) {
            step();
            ASSERT_EQ(ball()->owner.get(), p->gameObject());
            const Vector3 local = p->transform().InverseTransformPoint(ball()->transform().position());
            EXPECT_GT(local.z, 0.2f) << "stick " << s.x << "," << s.y << " frame " << i;
            EXPECT_LT(Vec3::distance(ball()->transform().position(), p->nodeAnimationBall->transform().position()), 1e-3f);
        }
    }
}

TEST_F(BasketMatchFixture, ACarrierRunningAwayFromHisDefenderKeepsTheBall) {
    // The defender starts touching the carrier, behind him or at his side, and runs as fast.
    for (float side : {0.0f, 1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        load();
        Player* carrier = user(0);
        Player* defender = cpu(0);
        keepOnly({carrier, defender});
        step(60);
        giveBall(carrier, {0.0f, 0.0f, -8.0f}, Vec3::forward);
        defender->transform().setPosition(Vector3(side * 1.05f, 0.0f, -8.0f - (side == 0.0f ? 1.05f : 0.0f)));
        game()->lastTouched = carrier->gameObject();
        ball()->inputPlayer = carrier->gameObject();
        ball()->lastCandidatePlayer = carrier->gameObject();
        carrier->state = PS::CONTROLLING;
        // Straight up the court, away from where the defender stands.
        const Transform& camera = GameObject::FindWithTag("MainCamera")->transform();
        const Vector3 f = Vec3::normalized(Vec3::horizontal(camera.forward()));
        const Vector3 r = Vec3::normalized(Vec3::horizontal(camera.right()));
        InputSource::setStickAxes(Vec3::dot(Vec3::forward, r), Vec3::dot(Vec3::forward, f));
        step(3);
        ASSERT_EQ(defender->state, PS::STOLE_BALL) << "moving with the ball sends the defender at once";
        const bool kept = !stepUntil([&] { return ball()->owner.get() != carrier->gameObject(); }, 2.0f);
        EXPECT_TRUE(kept) << "lost at z " << carrier->transform().position().z;
    }
}
}  // namespace
