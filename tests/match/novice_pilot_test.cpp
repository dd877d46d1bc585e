// The novice pilot in the real match scene: it plays through the on-screen stick and the buttons,
// and answers what it saw no sooner than a person could.
#include <gtest/gtest.h>

#include "basket_match_fixture.h"
#include "match/autopilot/autopilot.h"
#include "match/autopilot/novice_pilot.h"

namespace {
using GS = InGameState::GameState;
using PS = Player::Player_State;

class NoviceMatch : public BasketMatchFixture {
protected:
    NovicePilot* pilot = nullptr;
    void start() {
        load();
        pilot = dynamic_cast<NovicePilot*>(Autopilot::attach(Autopilot::Pilot::Novice));
        ASSERT_NE(pilot, nullptr);
        step(1);
    }
    Vector3 attackPoint() const { return GameObject::FindWithTag("dunkPlayer")->transform().position(); }
};

TEST_F(NoviceMatch, RunsTheBallInWithTheTouchStickAndShootsNearTheHoop) {
    start();
    Player* p = user(0);
    keepOnly({p});
    const Vector3 hoop = attackPoint();
    giveBall(p, {hoop.x + 2.0f, 0.0f, hoop.z - 11.0f}, Vec3::right);
    ball()->inputPlayer = p->gameObject();
    ball()->lastCandidatePlayer = p->gameObject();
    p->state = PS::CONTROLLING;
    // The stick is a finger on the on-screen pad: the axes the game reads move while it runs.
    bool stickMoved = false;
    int frames = 0;
    EXPECT_TRUE(stepUntil([&] {
        ++frames;
        stickMoved = stickMoved || ball()->fVertical != 0.0f || ball()->fHorizontal != 0.0f;
        return p->state == PS::SHOOTING;
    }, 10.0f));
    EXPECT_TRUE(stickMoved);
    EXPECT_GT(frames, 30) << "it ran in before it shot";
    EXPECT_GE(pilot->shotsTaken + pilot->dunksTried, 1);
    EXPECT_LT(Vec3::distance(p->transform().position(), {hoop.x, 0.0f, hoop.z}), 9.0f);
}

TEST_F(NoviceMatch, AnswersTheThrowInPromptNoSoonerThanAReactionTime) {
    start();
    // Our throw-in after the ball went out behind the computer's baseline.
    game()->lastTouched = cpu(0)->gameObject();
    game()->positionSide = {4.0f, 0.0f, 13.6f};
    game()->baseLine = true;
    game()->state = GS::THROW_IN;
    Transform* t = GameObject::FindWithTag("HUD")->transform().FindDeep("ThrowInPrompt");
    GameObject* prompt = t ? t->gameObject() : nullptr;
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(stepUntil([&] { return prompt->activeInHierarchy(); }, 2.0f));
    int frames = 0;
    EXPECT_TRUE(stepUntil([&] {
        ++frames;
        return game()->state != GS::THROW_IN_CHASING;
    }, 5.0f));
    EXPECT_EQ(pilot->throwInsTaken, 1);
    EXPECT_GE(frames / 60.0f, pilot->reactionMin);
}
}  // namespace
