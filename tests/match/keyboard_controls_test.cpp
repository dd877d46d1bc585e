// The match on the keyboard alone: the shooting keys, as a player without a touch screen meets them.
#include "basket_match_fixture.h"

namespace {
using PS = Player::Player_State;

class KeyboardControlsTest : public BasketMatchFixture {
protected:
    // A lone user carrier, steered, 6 from the point it attacks and facing it.
    Player* carrierReadyToShoot() {
        load();
        Player* p = user(0);
        keepOnly({p});
        step(60);  // everybody selectable
        giveBall(p, {0.0f, 0.0f, CourtLayout::hoopZ - 6.0f}, Vec3::forward);
        ball()->inputPlayer = p->gameObject();
        ball()->lastCandidatePlayer = p->gameObject();
        p->state = PS::CONTROLLING;
        step();
        return p;
    }
};

TEST_F(KeyboardControlsTest, XHeldAndVTappedShootAsTheTwoShootButtons) {
    struct Case {
        const char* name;
        std::vector<std::pair<KeyCode, bool>> keys;  // key, down
        bool shoots;
    } cases[] = {
        {"no key", {}, false},
        {"X held", {{KeyCode::X, true}}, true},
        {"V tapped", {{KeyCode::V, true}, {KeyCode::V, false}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player* p = carrierReadyToShoot();
        for (auto [k, down] : c.keys) down ? InputSource::keyDown(k) : InputSource::keyUp(k);
        const bool released =
            stepUntil([&] { return !ball()->owner && ballBody()->velocity().y > 4.0f; }, 2.0f);
        EXPECT_EQ(released, c.shoots);
        EXPECT_EQ(p->state == PS::SHOOTING || p->state == PS::MOVE_AUTOMATIC, c.shoots) << int(p->state);
        InputSource::releaseAll();
    }
}

TEST_F(KeyboardControlsTest, TheHoldToShootFlagFollowsTheXKey) {
    carrierReadyToShoot();
    // Away from the ball nothing is thrown, so the flag can be watched on its own.
    ball()->owner = nullptr;
    InputSource::keyDown(KeyCode::X);
    step(2);
    EXPECT_TRUE(ball()->shootButtonEnded);
    step(90);
    EXPECT_TRUE(ball()->shootButtonEnded) << "held for a second and a half";
    InputSource::keyUp(KeyCode::X);
    step(2);
    EXPECT_FALSE(ball()->shootButtonEnded);
    // The tap holds the flag for a second, then lets it go by itself.
    InputSource::keyDown(KeyCode::V);
    InputSource::keyUp(KeyCode::V);
    step(3);
    EXPECT_TRUE(ball()->shootButtonEnded);
    step(60);
    EXPECT_FALSE(ball()->shootButtonEnded);
}
}  // namespace

namespace {
TEST_F(BasketMatchFixture, EscapeOpensAndClosesThePauseMenu) {
    load();
    auto tap = [&](KeyCode k) {
        InputSource::keyDown(k);
        InputSource::keyUp(k);
        step(3);
    };
    tap(KeyCode::Escape);
    EXPECT_NE(GameObject::Find("PauseMenu(Clone)"), nullptr);
    EXPECT_EQ(Time::timeScale, 0.0f);
    tap(KeyCode::Escape);
    EXPECT_EQ(GameObject::Find("PauseMenu(Clone)"), nullptr);
    EXPECT_EQ(Time::timeScale, 1.0f);
    // A round summary stops the game too; the back key does not put a pause menu over it.
    Time::timeScale = 0.0f;
    tap(KeyCode::Escape);
    EXPECT_EQ(GameObject::Find("PauseMenu(Clone)"), nullptr);
}
}  // namespace
