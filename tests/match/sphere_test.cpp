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
