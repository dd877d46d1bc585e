// The match clock: its speed by match length, that it runs only in open play, and the minute and second fields.
#include <gtest/gtest.h>

#include "game_state/controller_script.h"
#include "game_state/team_management_script.h"
#include "match/in_game_state_fixture.h"

namespace {
// Steps a built court and compares timeMatch, which counts up, before and after. The clock moves
// when the game is in PLAYING and isTimeRunning is set, at a speed taken from timeFactor.
// refreshFields() turns timeMatch into minutes and seconds passed, not left, and does so on a
// stopped clock too.
class ScorerTimeHUDTest : public InGameStateFixture {};

TEST_F(ScorerTimeHUDTest, RunsOnlyInOpenPlayAtTheSpeedOfTheMatchLength) {
    ControllerScript::setGamePlayTimeFactor(4);
    buildCourt();
    step();
    EXPECT_EQ(clock->timeFactor, 4) << "read from the stored setting";
    EXPECT_EQ(clock->tempFactor, 80);

    for (int factor = 1; factor <= 5; ++factor) {
        clock->timeFactor = factor;
        const float before = clock->timeMatch;
        stepSeconds(1.0f);
        // A higher setting means a slower clock: 1 adds 0.5 * 5 = 2.5 units in a second, 5 adds
        // 0.5.
        EXPECT_NEAR(clock->timeMatch - before, 0.5f * (6 - factor), 1e-3f) << "setting " << factor;
    }

    const float before = clock->timeMatch;
    game->timeToKickOff = 100.0f;
    game->state = InGameState::GameState::SCORED;
    stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(clock->timeMatch, before) << "stands still outside open play";

    // Back in open play, so isTimeRunning alone holds the clock this time.
    game->state = InGameState::GameState::PLAYING;
    clock->isTimeRunning = false;
    const float stopped = clock->timeMatch;
    stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(clock->timeMatch, stopped);
}

TEST_F(ScorerTimeHUDTest, MinutesAndSecondsFromClockTime) {
    buildCourt();
    step();
    clock->isTimeRunning = false;
    struct Case {
        float timeMatch;
        int minutes, seconds;
    };
    // Half of timeMatch, cut to whole seconds: 125 gives 62, so 1 and 2; 4799.9 gives 2399, so 39
    // and 59.
    const Case cases[] = {{0, 0, 0}, {125, 1, 2}, {119.99f, 0, 59}, {2400, 20, 0}, {4799.9f, 39, 59}};
    for (const auto& c : cases) {
        clock->timeMatch = c.timeMatch;
        clock->refreshFields();
        EXPECT_EQ(clock->minutes, c.minutes) << c.timeMatch;
        EXPECT_EQ(clock->seconds, c.seconds) << c.timeMatch;
    }
}

TEST_F(ScorerTimeHUDTest, QuickMatchLengthFollowsItsRounds) {
    // The fraction is dropped: 2 rounds of 20 minutes make 40, where rounding to 3 would make 60.
    TeamManagementScript::NUMBER_OF_ROUNDS = 2.7f;
    buildCourt(GameMode::QUICK_MATCH);
    step();
    EXPECT_EQ(clock->tempFactor, 40);
}
}  // namespace
