// The score, team-name and clock labels of the running HUD.
#include "match/hud/score_hud.h"

#include "game_state/game_constants.h"
#include "game_state/controller_script.h"
#include "match/hud_template_fixture.h"
#include "match/state/scorer_time_hud.h"
#include "game_state/team_management_script.h"

namespace {
// Reads the labels of a built match HUD. Team names and the round count go into statics before
// buildScene, the clock and score are changed after it, and a step then brings the labels up to
// date.
class ScoreHudTest : public MatchHudFixture {
protected:
    std::string text(const std::string& part) { return hudPart(part)->GetComponent<UILabel>()->text(); }
};
}  // namespace

TEST_F(ScoreHudTest, ClockShowsTheTimeLeftCountingDown) {
    buildScene(GameMode::KNOCKOUT);
    step();
    auto* clock = hudPart("Timer")->GetComponent<ScorerTimeHUD>();
    ASSERT_NE(clock, nullptr);
    // Held still outside open play so only the set time shows.
    game->state = InGameState::GameState::SCORED;
    // The seconds shown are 4800 minus half of timeMatch, rounded down: 125 gives 62 gone and 4738
    // left, so 78:58. The values 1 and 119 check the rounding, 9599.9 that 00:00 waits for the
    // full 9600.
    const struct {
        float timeMatch;
        const char* shown;
    } cases[] = {{0.0f, "80:00"}, {1.0f, "80:00"}, {2.0f, "79:59"}, {119.0f, "79:01"},
                 {125.0f, "78:58"}, {1200.0f, "70:00"}, {9599.9f, "00:01"}, {9600.0f, "00:00"}};
    for (const auto& c : cases) {
        clock->timeMatch = c.timeMatch;
        step();
        EXPECT_EQ(text("Timer"), c.shown) << c.timeMatch;
        EXPECT_EQ(clock->time, c.shown);
    }
    // A stopped clock keeps its last text.
    clock->isTimeRunning = false;
    // On a running clock 125 would read 78:58; the label keeps the 00:00 of the loop's last case.
    clock->timeMatch = 125.0f;
    clock->refreshFields();
    step();
    EXPECT_EQ(text("Timer"), "00:00");
}

TEST_F(ScoreHudTest, QuickMatchClockStartsAtItsOwnLength) {
    // Two rounds of 20 clock minutes make 40:00, where the knockout match's four make 80:00.
    TeamManagementScript::NUMBER_OF_ROUNDS = 2.0f;
    buildScene(GameMode::QUICK_MATCH);
    game->state = InGameState::GameState::SCORED;
    step();
    EXPECT_EQ(text("Timer"), "40:00");
}

TEST_F(ScoreHudTest, ScoreAndTeamAbbreviations) {
    GameConstants::mySelectedTeam = "Canada";
    ControllerScript::team2Name = "Brazil";
    buildScene(GameMode::KNOCKOUT);
    step();
    EXPECT_EQ(text("Team1Name"), "CAN");
    EXPECT_EQ(text("Team2Name"), "BRA");
    game->score_local = 12;
    game->score_visiting = 9;
    step();
    EXPECT_EQ(text("Score"), "12 - 9");
}

TEST_F(ScoreHudTest, ShortOrMissingTeamNamesDoNotBreakTheLabels) {
    // A name under three letters is shown whole in capitals, and an empty one leaves its label
    // empty.
    GameConstants::mySelectedTeam = "Xy";
    ControllerScript::team2Name = "";
    buildScene(GameMode::KNOCKOUT);
    step();
    EXPECT_EQ(text("Team1Name"), "XY");
    EXPECT_EQ(text("Team2Name"), "");
}
