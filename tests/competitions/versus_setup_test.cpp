// The versus screen's set-up of a match: strength rows and the quick-match opponent.
#include "game_state/game_constants.h"
#include "competitions/versus/versus_setup.h"
#include "game_state/controller_script.h"
#include "game_state/team_management_script.h"
#include "support/scene_fixture.h"

namespace {
// Tests the match set-up without its screen: a strength row or an opponent is chosen by a call,
// and the result is read from the static values that the match uses. Calls that cannot be met
// return false, and a refused row leaves the earlier values standing.
class VersusSetupTest : public SceneFixture {};

TEST_F(VersusSetupTest, RowsLoadTheirStrengthAndOutsideTheTableNothingChanges) {
    ASSERT_TRUE(VersusSetup::loadStrengthRow(5));  // an Oceania quick match
    EXPECT_FLOAT_EQ(TeamManagementScript::ENEMY_DEFENCE_VALUE, 5);
    EXPECT_FLOAT_EQ(TeamManagementScript::ENEMY_ACCURACY_VALUE, 4);
    EXPECT_FLOAT_EQ(TeamManagementScript::ENEMY_QUICKNESS_VALUE, 5);
    EXPECT_FLOAT_EQ(TeamManagementScript::NUMBER_OF_ROUNDS, 2);
    EXPECT_EQ(TeamManagementScript::MAP_DUNKS, 1);
    // Rows run from 0 to 13, so 14 and -1 are the first numbers outside at either end. Quickness
    // still reads 5 afterwards, the value row 5 put there.
    EXPECT_FALSE(VersusSetup::loadStrengthRow(14));
    EXPECT_FALSE(VersusSetup::loadStrengthRow(-1));
    EXPECT_FLOAT_EQ(TeamManagementScript::ENEMY_QUICKNESS_VALUE, 5);
    ASSERT_TRUE(VersusSetup::loadStrengthRow(12));
    EXPECT_FLOAT_EQ(TeamManagementScript::ENEMY_QUICKNESS_VALUE, 6.7f);
    EXPECT_EQ(TeamManagementScript::MAP_DUNKS, 6);
}

TEST_F(VersusSetupTest, QuickMatchDrawsAnotherTeamAndLoadsTheRowOfItsRegionSize) {
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        Random::seed(seed);
        ASSERT_TRUE(VersusSetup::setUpQuickMatch());
        EXPECT_EQ(GameModeManager::mode, GameMode::QUICK_MATCH);
        EXPECT_NE(ControllerScript::team2Name, GameConstants::mySelectedTeam);
        // The opponent is held twice, as a number and as a name, and both must mean the same team.
        EXPECT_EQ(ControllerScript::getTeamNameInt(ControllerScript::team2), ControllerScript::team2Name);
        const auto* teams = ControllerScript::teamsOfRegion(GameConstants::selectedContinent);
        ASSERT_NE(teams, nullptr);
        float rounds = teams->size() == 5 ? 2.0f : 4.0f;  // only the Oceania row is a two-round match
        EXPECT_FLOAT_EQ(TeamManagementScript::NUMBER_OF_ROUNDS, rounds) << GameConstants::selectedContinent;
        EXPECT_EQ(ControllerScript::winningTeam, GameConstants::mySelectedTeam);
    }
}

TEST_F(VersusSetupTest, NamedOpponentsAreFoundInTheirRegionAndUnknownOnesRefused) {
    // A named opponent brings its own region: RCK switches the selected one to League.
    ASSERT_TRUE(VersusSetup::setUpQuickMatch("RCK"));
    EXPECT_EQ(GameConstants::selectedContinent, "League");
    EXPECT_EQ(ControllerScript::team2Name, "RCK");
    EXPECT_FALSE(VersusSetup::setUpQuickMatch("Atlantis"));
    // The refusal is also logged with the name asked for.
    EXPECT_TRUE(Debug::contains("Unknown opponent team \"Atlantis\""));
}
}  // namespace
