// The match controller through a running court: round breaks, late baskets, ends, the match end and the user's shot factors.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "game_state/controller_script.h"
#include "game_state/game_stats_script.h"
#include "game_state/team_management_script.h"
#include "achievements/achievement_manager.h"
#include "platform/physics/collider.h"
#include "platform/storage/player_prefs.h"
#include "match/in_game_state_fixture.h"

namespace {
using GS = InGameState::GameState;

// Runs the real match controller and clock on a small court whose players and ball have their own
// behaviours switched off. A round ends in two stages: the clock stops at a multiple of 2400, then
// ten seconds of break play pass before the round number, ends and statistics change and the time
// scale drops to 0. Tests that go on to another round must call continueFromSummary, which swaps
// positions and restores the time scale. Baskets and throw-ins are started by writing the
// controller's state, and they hold the break timer while they last.
class InGameStateTest : public InGameStateFixture {};

TEST_F(InGameStateTest, RoundBreakRunsTenSecondsOfPlayThenEndsTheRound) {
    buildCourt();
    step();
    // A value no score can have, so the 4 expected later must have been written at the round's
    // end.
    GameStatsScript::ownTeamGoals = -1;
    game->score_local = 4;
    game->score_visiting = 6;
    playToRoundEnd(1);
    EXPECT_EQ(clock->minutes, 20);

    stepSeconds(9.8f);
    EXPECT_EQ(GameConstants::CURRENT_ROUND_NUMBER, 0) << "the break is still running";
    EXPECT_EQ(Time::timeScale, 1.0f);
    // The tolerance of 0.05 s covers the three frames playToRoundEnd steps, some of which may
    // already count as break time.
    EXPECT_NEAR(game->timeAfterRoundBreak, 9.8f, 0.05f);

    stepSeconds(0.3f);
    // The counter goes from 0 straight to 2: it names the round about to start and is first
    // written when round 1 ends.
    EXPECT_EQ(GameConstants::CURRENT_ROUND_NUMBER, 2);
    EXPECT_EQ(Time::timeScale, 0.0f) << "the game stands still until the summary is closed";
    EXPECT_TRUE(clock->isTimeRunning);
    EXPECT_EQ(game->timeAfterRoundBreak, 0.0f);
    EXPECT_EQ(GameStatsScript::ownTeamGoals, 4);
    EXPECT_EQ(GameStatsScript::otherTeamGoals, 6);
    EXPECT_TRUE(Debug::contains("CURRENT_ROUND_NUMBER 2"));
    // Half time asks the ad layer for its moment.
    ASSERT_FALSE(adController->calls.empty());
    ASSERT_EQ(adController->count("ChangeState"), 1);
    EXPECT_EQ(adController->lastState(), static_cast<int>(AdConstants::States::OnHalfSummaryMenu));
    EXPECT_EQ(Vec3::distance(sphere->transform().position(), game->center->transform().position()), 0.0f);
}

TEST_F(InGameStateTest, ThrowInBeingAimedHoldsTheBreakAndTheRound) {
    buildCourt();
    step();
    playToRoundEnd(1);
    stepSeconds(3.0f);

    // The computer side put the ball out over a sideline: the user's side throws in.
    game->lastTouched = Handle<GameObject>(computers[2]);
    // The point where the ball went out; the thrower is expected at the same x and z.
    game->positionSide = {6.0f, 0.0f, -10.0f};
    game->baseLine = false;
    game->hasGoal = false;
    game->state = GS::THROW_IN;
    // Two frames are enough for the controller to pick a thrower, place him and pass on to
    // THROW_IN_CHASING.
    step(2);
    ASSERT_EQ(game->state, GS::THROW_IN_CHASING);
    GameObject* thrower = game->candidateToThrowIn.get();
    ASSERT_NE(thrower, nullptr);
    EXPECT_EQ(thrower->tag, "PlayerTeam");
    EXPECT_FLOAT_EQ(thrower->transform().position().x, 6.0f);
    EXPECT_FLOAT_EQ(thrower->transform().position().z, -10.0f);

    const float held = game->timeAfterRoundBreak;
    stepSeconds(5.0f);
    EXPECT_FLOAT_EQ(game->timeAfterRoundBreak, held) << "aiming does not count as break time";

    // The ten seconds are reached while the thrower aims: the round waits for the throw.
    game->timeAfterRoundBreak = InGameState::kRoundBreakSeconds;
    stepSeconds(2.0f);
    EXPECT_EQ(game->state, GS::THROW_IN_CHASING);
    EXPECT_EQ(GameConstants::CURRENT_ROUND_NUMBER, 0);

    // The throw is what frees the held round, so the button stays down for both frames and is let
    // go afterwards.
    sphere->bPassButton = true;
    step(2);
    sphere->bPassButton = false;
    EXPECT_EQ(GameConstants::CURRENT_ROUND_NUMBER, 2) << "the round ends once the throw has started";
}

// breakSeconds is how far into the break the basket falls; the flag says whether the round then
// ends with no restart.
struct LateBasketCase {
    float breakSeconds;
    bool roundEndsWithoutKickOff;
};

class LateBasket : public InGameStateFixture, public ::testing::WithParamInterface<LateBasketCase> {};

TEST_P(LateBasket, ABasketAfterEightSecondsOfBreakEndsTheRound) {
    const auto c = GetParam();
    buildCourt();
    step();
    playToRoundEnd(1);
    stepSeconds(c.breakSeconds);
    basket(true, 2);

    // Collects the state of every frame, since a short-lived one such as PREPARE_TO_KICK_OFF could
    // be over before the loop ends.
    std::set<GS> seen;
    const float breakAtBasket = game->timeAfterRoundBreak;
    // 130 frames are about 2.17 s at 60 frames a second, just over the two-second celebration.
    for (int i = 0; i < 130; ++i) {  // the celebration plus a little
        step();
        seen.insert(game->state);
        if (game->state == GS::SCORED) {
            ASSERT_FLOAT_EQ(game->timeAfterRoundBreak, breakAtBasket) << "a celebrated basket holds the break";
        }
    }
    EXPECT_TRUE(seen.count(GS::SCORED));
    if (c.roundEndsWithoutKickOff) {
        EXPECT_FALSE(seen.count(GS::PREPARE_TO_KICK_OFF)) << "no kick-off after a late basket";
        // The break resumes where the basket stopped it: from 8.5 the remaining 1.5 s, plus the
        // frames left over from the loop, take it past ten.
        stepSeconds(10.0f - c.breakSeconds);
        EXPECT_EQ(GameConstants::CURRENT_ROUND_NUMBER, 2);
    } else {
        EXPECT_TRUE(seen.count(GS::PREPARE_TO_KICK_OFF));
        EXPECT_EQ(game->state, GS::THROW_IN_CHASING);
        GameObject* thrower = game->candidateToThrowIn.get();
        ASSERT_NE(thrower, nullptr);
        EXPECT_EQ(thrower->tag, "OponentTeam") << "the side that conceded restarts";
        // The user scored, so the computer's side restarts from its own kick-off spot at z 12.
        EXPECT_FLOAT_EQ(thrower->transform().position().z, game->throwOponent->transform().position().z);
        EXPECT_EQ(GameConstants::CURRENT_ROUND_NUMBER, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(BreakTimes, LateBasket,
                         ::testing::Values(LateBasketCase{5.0f, false}, LateBasketCase{8.5f, true}),
                         [](const auto& info) { return info.param.roundEndsWithoutKickOff ? "Late" : "Early"; });

// With replays on it is the same: a replay stops the game while it plays.
TEST_F(InGameStateTest, ThePauseAfterABasketLastsTwoSecondsWithReplaySupportOrWithout) {
    struct Case {
        bool replay;
        float first, second;  // seconds in SCORED after the first and the second basket
    };
    // The first pause is the one set when the match starts; each pause sets the next one's length.
    for (const Case& c : {Case{false, 2.0f, 2.0f}, Case{true, 2.0f, 2.0f}}) {
        SCOPED_TRACE(c.replay ? "replay support" : "no replay support");
        // Each case needs a new court, because the first pause is set at the start of a match and
        // would otherwise carry over.
        freshCourt();
        GameConstants::isReplayCastVideoSupported = c.replay;
        step();
        for (float expected : {c.first, c.second}) {
            basket(false, 2);
            int frames = 0;
            // The limit of 600 frames, ten seconds, turns a celebration that never ends into a
            // failed check instead of a hang.
            while (game->state == GS::SCORED && frames < 600) {
                step();
                ++frames;
            }
            // The tolerance is one and a half frames, so 119 to 121 frames pass for two seconds.
            EXPECT_NEAR(frames / 60.0f, expected, 1.5f / 60.0f);
            EXPECT_EQ(game->state, GS::PREPARE_TO_KICK_OFF) << "a basket in play is followed by a kick-off";
            // Skips the kick-off, so the second basket also falls in open play.
            game->state = GS::PLAYING;
        }
    }
}

TEST_F(InGameStateTest, EndsAreExchangedAfterEveryRound) {
    buildCourt();
    step();
    // Taken before the first exchange, as the reference for every later round.
    std::vector<float> homeZ;
    for (GameObject* go : users) homeZ.push_back(P(go)->resetPosition.z);

    for (int round = 1; round <= 4; ++round) {
        playToRoundEnd(round);
        stepSeconds(10.1f);
        ASSERT_EQ(GameConstants::CURRENT_ROUND_NUMBER, round + 1);
        // Ends are swapped after rounds 1 and 3 and back to the start after rounds 2 and 4.
        const bool swapped = round % 2 == 1;
        // The hoops stay where they are and trade tags. This and the attack points are already
        // changed when the round ends, before the summary is closed.
        EXPECT_EQ(playerRing->tag, swapped ? "OponentRing" : "PlayerRing") << "round " << round;
        EXPECT_EQ(opponentRing->tag, swapped ? "PlayerRing" : "OponentRing");
        for (GameObject* go : users) EXPECT_EQ(P(go)->dunkTransformation.get(), swapped ? dunkOpponent : dunkPlayer);
        for (GameObject* go : computers) EXPECT_EQ(P(go)->dunkTransformation.get(), swapped ? dunkPlayer : dunkOpponent);

        // Home spots, team rotation, round count and the toss-up are checked only after this call,
        // which swaps the positions.
        continueFromSummary();
        EXPECT_EQ(game->roundCount, round + 1);
        for (size_t i = 0; i < users.size(); ++i)
            EXPECT_FLOAT_EQ(P(users[i])->resetPosition.z, swapped ? -homeZ[i] : homeZ[i]) << "home spot mirrored";
        const float yaw = Quat::eulerAngles(game->playerParent->transform().rotation()).y;
        // Wraps the difference into -180 to 180, so a yaw of 359.99 against 0 gives -0.01 and not
        // 359.99.
        const float off = std::fmod(yaw - (swapped ? 180.0f : 0.0f) + 540.0f, 360.0f) - 180.0f;
        EXPECT_NEAR(off, 0.0f, 0.01f) << "team turned to the other half";
        // The ball has no gravity on this court, so an upward speed here comes from the toss.
        EXPECT_GT(sphere->rigidbody()->velocity().y, 0.0f) << "toss-up from the centre";
    }
}

// An empty winner goes with a draw. The last two fields say whether the seven-goal and ten-goal
// achievements are expected.
struct ResultCase {
    int home, away;
    const char* winner;
    bool draw;
    bool make7, make10;
};

class MatchEnd : public InGameStateFixture, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(MatchEnd, FinishesOnceAfterTheFourthRound) {
    const auto c = GetParam();
    GameConstants::mySelectedTeam = "Brazil";
    ControllerScript::team2 = 1;  // "USA" in the American list
    buildCourt();
    step();
    // Scores are set once and no basket follows, so the same result must survive all four round
    // ends.
    game->score_local = c.home;
    game->score_visiting = c.away;
    for (int round = 1; round <= 4; ++round) {
        playToRoundEnd(round);
        stepSeconds(10.1f);
        // The match counts as played when round 4 ends, before its summary is closed, and not at
        // any earlier round.
        EXPECT_EQ(ControllerScript::totalNumberOfMatchesPlayed(), round == 4 ? 1 : 0) << "after round " << round;
        continueFromSummary();
    }
    EXPECT_EQ(ControllerScript::winningTeam, c.winner);
    EXPECT_EQ(ControllerScript::matchDraw, c.draw);
    EXPECT_EQ(ControllerScript::totalNumberOfMatchesWon(), c.home > c.away ? 1 : 0);
    EXPECT_EQ(AchievementManager::IsAchievementUnlock(AchievementManager::AchievementNames::MAKE7GOALS), c.make7);
    EXPECT_EQ(AchievementManager::IsAchievementUnlock(AchievementManager::AchievementNames::MAKE10GOALS), c.make10);
    EXPECT_EQ(AchievementManager::IsAchievementUnlock(AchievementManager::AchievementNames::DRAWAMATCH), c.draw);
    // The level starts at 1 and rises by one per achievement: 10 to 4 gives 3, while 7 to 9 and 5
    // to 5 give 2.
    EXPECT_EQ(AchievementManager::getPlayerLevel(), 1 + int(c.make7) + int(c.make10) + int(c.draw));
    EXPECT_EQ(GameStatsScript::ownTeamGoals, c.home);
    EXPECT_EQ(GameStatsScript::otherTeamGoals, c.away);

    // The scene runs on behind the menus; a later round end must not count the match again.
    clock->timeMatch = 5 * 2400.0f - 1.0f;
    sphere->bPassButton = true;  // the user takes the restart at once
    // Long enough for the clock to reach the end and for the ten-second break after it to run out.
    stepSeconds(16.0f);
    EXPECT_EQ(ControllerScript::totalNumberOfMatchesPlayed(), 1);
    EXPECT_EQ(ControllerScript::totalNumberOfMatchesWon(), c.home > c.away ? 1 : 0);
    int finished = 0;
    // Adds one for each line that matches exactly, so a match finished twice would give 2.
    for (const auto& l : Debug::lines()) finished += l.text == "Game Finished";
    EXPECT_EQ(finished, 1);
}

// The 7 to 9 row shows that goal achievements depend on the user's own goals and not on winning.
INSTANTIATE_TEST_SUITE_P(Results, MatchEnd,
                         ::testing::Values(ResultCase{10, 4, "Brazil", false, true, true},
                                           ResultCase{7, 9, "USA", false, true, false},
                                           ResultCase{5, 5, "", true, false, false}),
                         [](const auto& info) {
                             return std::to_string(info.param.home) + "to" + std::to_string(info.param.away);
                         });

TEST_F(InGameStateTest, FirstBasketOfTheUserAsksForTheRatingOnce) {
    buildCourt();
    step();
    basket(true, 2);
    // Outlasts the two-second celebration, after which the prompt must have been made.
    stepSeconds(2.2f);
    EXPECT_EQ(adController->count("PromptRateMenu"), 1);
    EXPECT_TRUE(Debug::contains("rate menu"));

    // Let the computer's kick-off be taken, then score again.
    stepSeconds(4.0f);
    ASSERT_EQ(game->state, GS::PLAYING);
    basket(true, 2);
    stepSeconds(2.2f);
    // Proves that the second basket really counted, so the unchanged prompt count below means
    // something.
    EXPECT_EQ(game->score_local, 4);
    EXPECT_EQ(adController->count("PromptRateMenu"), 1);
}

TEST_F(InGameStateTest, BlockTurnsTheNearestUserPlayerAndArmsHisForearmForAWhile) {
    buildCourt();
    BoxCollider* arm = nullptr;
    {
        Engine::BuildScope scope;
        for (GameObject* go : users) {
            GameObject* bone = object("Bip001 L Forearm", "Untagged", go->transform().position() + Vector3(0, 1.2f, 0), go);
            auto* box = bone->AddComponent<BoxCollider>();
            box->setEnabled(false);
            // Only the forearm of the player expected to block is kept for the checks.
            if (go == users[2]) arm = box;
        }
    }
    step();
    // The ball lands at (0.5, 1, -4.5), about 0.7 from users[2] on the ground and more than 2 from
    // the players beside him.
    sphere->transform().setPosition(users[2]->transform().position() + Vector3(0.5f, 1.0f, 0.5f));
    // The last player to touch the ball is taken as the shooter, and the blocker must turn towards
    // him.
    game->lastTouched = Handle<GameObject>(computers[2]);
    sphere->bBlockButton = true;
    sphere->blockButtonEnded = true;
    step();
    // The press lasts one frame, so the jump and the armed forearm must run on without it.
    sphere->bBlockButton = false;

    EXPECT_EQ(game->candidateToBlock.get(), users[2]);
    EXPECT_TRUE(arm->enabled());
    EXPECT_FALSE(sphere->blockButtonEnded);
    EXPECT_TRUE(users[2]->GetComponent<Animation>()->IsPlaying("block"));
    const Vector3 toShooter = Vec3::normalized(Vec3::horizontal(computers[2]->transform().position() - users[2]->transform().position()));
    // A dot product over 0.99 allows about 8 degrees of error; heights are removed from the
    // direction first.
    EXPECT_GT(Vec3::dot(users[2]->transform().forward(), toShooter), 0.99f) << "faces the shooter";

    stepSeconds(1.4f);
    EXPECT_FALSE(arm->enabled()) << "the blocking surface is only there for the jump";

    // Not while the user's own side holds the ball.
    sphere->owner = Handle<GameObject>(users[0]);
    sphere->bBlockButton = true;
    step();
    EXPECT_FALSE(arm->enabled());
}

TEST_F(InGameStateTest, UserShotFactorsFollowAccuracyAndTheHandicapFlag) {
    buildCourt();
    step();
    // The accuracy error is read as the distance of smallDist from its exact value of 1.5.
    auto offset = [] { return ControllerScript::smallDist - 1.5f; };
    // The four distance factors have different exact values but must all be shifted by the same
    // amount in one call.
    auto consistent = [] {
        float x = ControllerScript::smallDist - 1.5f;
        return std::abs(ControllerScript::mediumDist - 1.3f - x) < 1e-5f &&
               std::abs(ControllerScript::largeDist - 1.05f - x) < 1e-5f &&
               std::abs(ControllerScript::xlargeDist - 1.005f - x) < 1e-5f;
    };

    TeamManagementScript::setMyTeamAccuracy(0.0f);
    game->shouldPlayerAccuracyFactorAdded = false;
    // The factor can vary from call to call, so one exact result would prove little.
    for (int i = 0; i < 50; ++i) {
        game->setMyPlayerAccuracy();
        ASSERT_FLOAT_EQ(offset(), 0.0f) << "exact until the first basket";
    }

    game->shouldPlayerAccuracyFactorAdded = true;
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        game->setMyPlayerAccuracy();
        ASSERT_TRUE(consistent());
        // Turns the offset into whole steps of 0.05, so 0.15 becomes 3; rounding absorbs the float
        // error.
        seen.insert(static_cast<int>(std::lround(offset() / 0.05f)));
    }
    // At accuracy 0 the offset runs from -0.05 to 0.15, and each of the five steps must turn up
    // within the 400 calls.
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1, 2, 3}));

    // The handicap flag is still on, so the exact throws here come from the accuracy alone.
    TeamManagementScript::setMyTeamAccuracy(85.0f);
    for (int i = 0; i < 100; ++i) {
        game->setMyPlayerAccuracy();
        ASSERT_FLOAT_EQ(offset(), 0.0f) << "85 or more always throws exactly";
    }
}
}  // namespace
