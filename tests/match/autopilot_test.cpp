// The autopilot in the real match scene: it acts only through the stick and HUD touches, and does each job.
#include <gtest/gtest.h>

#include "basket_match_fixture.h"
#include "match/autopilot/autopilot.h"
#include "match/panels/pause_menu_listener.h"
#include "match/panels/summary_menu_manager.h"
#include "platform/animation/animation.h"

namespace {
using GS = InGameState::GameState;
using PS = Player::Player_State;

// Checks how Autopilot turns a wish into input and what the match makes of it. The stick test
// needs only a camera transform. The match tests load the real scene, and those that play attach a
// pilot, set up a small situation and step frames until the expected state appears or time runs
// out. Chances pinned to 0 or 1 make the pilot's choice certain, and its counters show that the
// pilot itself acted.
class AutopilotStick : public SceneFixture {};

TEST_F(AutopilotStick, StickMovesAlongTheWantedDirectionForAnyCameraView) {
    struct Case {
        Vector3 euler;  // camera rotation
        Vector3 dir;    // wanted world direction on the floor
    };
    // The steep case is the hard one: at pitch 85 the camera's forward keeps only cos 85, about
    // 0.087, of its length on the floor. To walk along (0.5, 0, 0.5) the stick must then be about
    // (0.087, 1), far from the plain diagonal.
    const Case cases[] = {
        {{30, 0, 0}, {0, 0, 1}},   {{30, 90, 0}, {1, 0, 0}},    {{50, -135, 0}, {-1, 0, 2}},
        {{10, 200, 0}, {3, 0, -1}}, {{85, 0, 0}, {0.5f, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("Cam");
        go->transform().setRotation(Quat::euler(c.euler));
        const Vector2 s = Autopilot::stickFor(c.dir, go->transform());
        // The limit is on each axis and not on the length, so a full diagonal (1, 1) is allowed;
        // the extra 0.0001 is for rounding.
        EXPECT_LE(std::max(std::fabs(s.x), std::fabs(s.y)), 1.0001f);
        // The player walks along camera right * h + camera forward * v, flattened.
        const Transform& t = go->transform();
        Vector3 move = t.right() * s.x + t.forward() * s.y;
        move.y = 0.0f;
        // Both vectors are normalized, so only the direction is compared; 0.999 allows about 2.5
        // degrees of error.
        const float cosine = Vec3::dot(Vec3::normalized(move), Vec3::normalized(c.dir));
        EXPECT_GT(cosine, 0.999f) << "camera " << c.euler.x << "," << c.euler.y;
    }
}

class AutopilotMatch : public BasketMatchFixture {
protected:
    Autopilot* pilot = nullptr;
    // The pilot is attached after load(), because a scene load does not keep an earlier one. Its
    // chances are set before the first step, so that it never decides with the defaults.
    void start(GameModeManager::GameMode mode = GameModeManager::GameMode::KNOCKOUT) {
        load(mode);
        pilot = Autopilot::attach();
        pilot->lazyDefence = 0.0f;
        pilot->blockChance = 1.0f;
        step(1);
    }
    Vector3 attackPoint() const { return GameObject::FindWithTag("dunkPlayer")->transform().position(); }
};

TEST_F(AutopilotMatch, RunsTheSteeredPlayerToALooseBallAndTakesIt) {
    start();
    Player* p = user(0);
    keepOnly({p});
    p->transform().setPosition({0.0f, 0.0f, 0.0f});
    // The ball lies still about 3.8 away, and with all others off the court nobody else can take
    // it.
    throwBall({3.5f, 0.3f, 1.5f}, Vec3::zero);
    EXPECT_TRUE(stepUntil([&] { return ball()->owner == p->gameObject(); }, 4.0f));
    EXPECT_EQ(p->state, PS::CONTROLLING);
}

TEST_F(AutopilotMatch, CarriesTheBallIntoRangeAndShootsWithTheTapButton) {
    start();
    Player* p = user(0);
    keepOnly({p});
    pilot->dunkChance = 0.0f;
    const Vector3 hoop = attackPoint();
    // He starts about 10.4 from the hoop on the floor and faces sideways, so being closer than 9
    // at the shot means that he really walked in.
    giveBall(p, {hoop.x + 3.0f, 0.0f, hoop.z - 10.0f}, Vec3::right);
    EXPECT_TRUE(stepUntil([&] { return p->state == PS::SHOOTING; }, 6.0f));
    EXPECT_EQ(pilot->shotsTaken, 1);
    // It walked in to its range rather than throwing from where it got the ball.
    EXPECT_LT(Vec3::distance(p->transform().position(), {hoop.x, 0.0f, hoop.z}), 9.0f);
    // A miss passes too: it is enough that the ball has left his hands.
    EXPECT_TRUE(stepUntil([&] { return game()->score_local > 0 || !ball()->owner; }, 4.0f));
}

TEST_F(AutopilotMatch, PlaysSomePossessionsForAThree) {
    // From far out it walks in and shoots: from beyond the three-point distance when it plays
    // for a three, from inside it otherwise.
    for (float chance : {1.0f, 0.0f}) {
        SCOPED_TRACE(chance);
        // Loads the scene again and attaches a new pilot, so shotsTaken starts afresh for the
        // second chance.
        start();
        Player* p = user(0);
        keepOnly({p});
        pilot->threeChance = chance;
        pilot->dunkChance = 0.0f;
        const Vector3 hoop = attackPoint();
        // About 13.2 from the hoop, beyond the 8 that parts the two outcomes, so he has to walk in
        // either way.
        giveBall(p, {hoop.x - 2.0f, 0.0f, hoop.z - 13.0f}, Vec3::forward);
        ASSERT_TRUE(stepUntil([&] { return !ball()->owner && pilot->shotsTaken > 0; }, 8.0f));
        if (chance > 0.5f)
            EXPECT_GT(ball()->distThrowed, 8.0f);
        else
            EXPECT_LE(ball()->distThrowed, 8.0f);
    }
}

TEST_F(AutopilotMatch, TakesAnOfferedDunkAndItScores) {
    start();
    Player* p = user(0);
    keepOnly({p});
    pilot->dunkChance = 1.0f;
    // Read before the dunk, because a dunk taken uses one up.
    const int dunks = game()->totalPlayerDunks;
    ASSERT_GT(dunks, 0);
    const Vector3 hoop = attackPoint();
    giveBall(p, {hoop.x, 0.0f, hoop.z - 7.5f}, Vec3::forward);
    EXPECT_TRUE(stepUntil([&] { return game()->score_local == 2; }, 8.0f));
    EXPECT_EQ(pilot->dunksTried, 1);
    EXPECT_EQ(game()->totalPlayerDunks, dunks - 1);
}

TEST_F(AutopilotMatch, TakesTheUsersThrowInWithThePassButton) {
    start();
    Player* thrower = user(1);
    // Two of ours stay, so that there is someone to throw and someone to receive.
    keepOnly({thrower, user(2), cpu(0)});
    game()->lastTouched = cpu(0)->gameObject();
    game()->positionSide = {-CourtLayout::halfWidth, 0.0f, 2.0f};
    game()->baseLine = false;
    // Set last: the next frame acts on this state, and by then the side, the spot and the last
    // touch must be in place.
    game()->state = GS::THROW_IN;
    ASSERT_TRUE(stepUntil([&] { return game()->state == GS::THROW_IN_CHASING; }, 1.0f));
    step(1);
    EXPECT_TRUE(ball()->owner && ball()->owner->CompareTag("PlayerTeam"));
    EXPECT_TRUE(stepUntil([&] { return game()->state == GS::PLAYING; }, 5.0f));
    EXPECT_EQ(pilot->throwInsTaken, 1);
    // The ball may be caught or still in the air here; it just must not be with the thrower any
    // more.
    EXPECT_NE(ball()->owner, thrower->gameObject());
}

TEST_F(AutopilotMatch, BlocksAComputerShotNearOneOfOurs) {
    start();
    Player* shooter = cpu(0);
    Player* blocker = user(0);
    keepOnly({shooter, blocker});
    giveBall(shooter, {0.0f, 0.0f, -6.0f}, Vec3::back);
    // The blocker stands about 2.1 from the shooter, on the side the shooter faces.
    blocker->transform().setPosition({1.5f, 0.0f, -7.5f});
    step(2);
    // The shot is started by hand, so the test does not wait for the computer to decide on one.
    shooter->state = PS::SHOOTING;
    shooter->playShootBallAnimation();
    EXPECT_TRUE(stepUntil([&] { return blocker->animation()->IsPlaying("block"); }, 1.0f));
    EXPECT_EQ(pilot->blocksTried, 1);
}

TEST_F(AutopilotMatch, ContinuesTheRoundSummaryAfterAShortPause) {
    start();
    game()->notifyRoundUpInHUD(2);
    step(2);
    ASSERT_NE(FindObjectOfType<SummaryMenuManager>(), nullptr);
    EXPECT_EQ(Time::timeScale, 0.0f);
    // Time stands still here, yet the pilot must still press the button later, so its pause cannot
    // be counted in scaled game time.
    step(60);  // a second: a person has not tapped yet
    EXPECT_NE(FindObjectOfType<SummaryMenuManager>(), nullptr);
    EXPECT_TRUE(stepUntil([] { return FindObjectOfType<SummaryMenuManager>() == nullptr; }, 2.0f));
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(pilot->continuesPressed, 1);
    EXPECT_EQ(game()->roundCount, 2);  // continued through the button: the ends were swapped
}

TEST_F(AutopilotMatch, VisitsThePauseMenuThroughItsButtons) {
    start();
    pilot->pauseEvery = 1.0f;
    ASSERT_TRUE(stepUntil([] { return FindObjectOfType<PauseMenuListener>() != nullptr; }, 3.0f));
    step(1);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(stepUntil([] { return FindObjectOfType<PauseMenuListener>() == nullptr; }, 2.0f));
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(pilot->pausesOpened, 1);
}

TEST_F(AutopilotMatch, IsOffUnlessAskedFor) {
    load();
    EXPECT_EQ(FindObjectOfType<Autopilot>(), nullptr);
    Autopilot::enableForMatches(true);
    SceneManager::LoadSceneNow(SceneManager::buildIndexOf("Basket_Match"));
    EXPECT_NE(FindObjectOfType<Autopilot>(), nullptr);
    // The switch is static and is read when the match scene loads, so a new load is needed to see
    // it off. It also leaves the switch off for the tests that follow.
    Autopilot::enableForMatches(false);
    SceneManager::LoadSceneNow(SceneManager::buildIndexOf("Basket_Match"));
    EXPECT_EQ(FindObjectOfType<Autopilot>(), nullptr);
}
}  // namespace
