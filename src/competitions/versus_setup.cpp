// Opponent strength table and quick-match draw, as the versus screen applies them.
#include "competitions/versus_setup.h"

#include <cstdlib>

#include "game_state/game_constants.h"
#include "game_state/controller_script.h"
#include "game_state/team_management_script.h"
#include "platform/core/core.h"

namespace {
// Fills the session state that a versus match starts from: one row of opponent strength, the
// opponent's region and team and, for a quick match, the mode and the user's side. A mode is first
// turned into a row number, and that row is then copied into the static fields of
// TeamManagementScript. The quick-match set-up has to find the opponent before it loads a row,
// because the team count of the opponent's region is the row number.
struct StrengthRow {
    float defence, accuracy, quickness, rounds;
    int mapDunks;
};
// Columns follow StrengthRow: defence, accuracy, quickness, rounds, dunks. Row 3 is {6, 3.5, 5}
// over 4 rounds, and row 13 is {2, 9, 7}, also over 4. Callers pick rows by position, so
// reordering them changes the opponents of several modes.
constexpr StrengthRow kRows[14] = {
    {2, 4, 7, 2, 4},    {2, 4, 5, 2, 4},    {2, 4, 6, 2, 4},    {6, 3.5f, 5, 4, 4}, {5, 3, 5, 4, 2},
    {5, 4, 5, 2, 1},    {5, 5, 5.2f, 4, 2}, {5, 7, 5.4f, 4, 5}, {4, 8, 5.7f, 4, 5}, {4, 7, 6, 4, 5},
    {3, 8, 6.2f, 4, 5}, {3, 9, 6.5f, 4, 6}, {2, 9, 6.7f, 4, 6}, {2, 9, 7, 4, 6},
};
// The screen's region draw: 1..7 in this order.
const char* const kRegions[7] = {"America", "Africa", "Asia", "Europe", "Oceania", "League", "League2"};
}  // namespace

namespace VersusSetup {
bool loadStrengthRow(int index) {
    if (index < 0 || index >= 14) return false;
    const StrengthRow& r = kRows[index];
    TeamManagementScript::ENEMY_DEFENCE_VALUE = r.defence;
    TeamManagementScript::ENEMY_ACCURACY_VALUE = r.accuracy;
    TeamManagementScript::ENEMY_QUICKNESS_VALUE = r.quickness;
    TeamManagementScript::NUMBER_OF_ROUNDS = r.rounds;
    TeamManagementScript::MAP_DUNKS = r.mapDunks;
    return true;
}

std::optional<int> rowForMode(GameMode mode, int maxRange) {
    switch (mode) {
        case GameMode::QUICK_MATCH: return maxRange;
        case GameMode::KNOCKOUT: return 9;  // the cup's first match (number 1)
        // The world map stores the country's position plus one here, so its first country plays
        // row 1 and row 0 is skipped.
        case GameMode::WORLDMAP: return GameConstants::selectedCountry;
        // Match 1 gives row 7, match 7 gives row 1 and match 8 gives row 0; abs keeps later
        // numbers from going negative.
        case GameMode::TOURNAMENT: return std::abs(8 - GameConstants::tournamentMatchNumber);
        case GameMode::STORY: return 3;  // the first story level
        default: return std::nullopt;
    }
}

int drawQuickMatchOpponent() {
    // A draw of the user's own team is drawn again.
    for (int tries = 0; tries < 50; ++tries) {
        // The draw is 1..7 inclusive, so subtracting 1 gives an index of 0..6.
        const char* region = kRegions[Random::RangeInclusive(1, 7) - 1];
        const auto* teams = ControllerScript::teamsOfRegion(region);
        if (!teams || teams->empty()) continue;
        GameConstants::selectedContinent = region;
        ControllerScript::team2 = Random::RangeExclusive(0, static_cast<int>(teams->size()));
        // The name is looked up from the index just drawn, after selectedContinent has been set to
        // the same region.
        ControllerScript::team2Name = ControllerScript::getTeamNameInt(ControllerScript::team2);
        if (ControllerScript::team2Name != GameConstants::mySelectedTeam) return static_cast<int>(teams->size());
    }
    Debug::LogError("No quick-match opponent could be drawn");
    return 0;
}

bool setOpponent(const std::string& teamName) {
    for (const char* region : kRegions) {
        const auto* teams = ControllerScript::teamsOfRegion(region);
        // The null test sits in the loop condition, so a region without a team list is passed over
        // and the search goes on.
        for (size_t i = 0; teams && i < teams->size(); ++i)
            if ((*teams)[i] == teamName) {
                GameConstants::selectedContinent = region;
                ControllerScript::team2 = static_cast<int>(i);
                ControllerScript::team2Name = teamName;
                return true;
            }
    }
    return false;
}

bool setUpQuickMatch(const std::string& opponent) {
    GameModeManager::mode = GameMode::QUICK_MATCH;
    // Must come before the draw, which compares the drawn name with mySelectedTeam.
    GameConstants::loadMySelectedTeam();
    // The screen reads the user's qualities for its bars; that is what sets the user's speed.
    TeamManagementScript::getMyTeamAccuracy();
    TeamManagementScript::getMyTeamQuickness();
    ControllerScript::difficultyState = ControllerScript::DifficultyState::EASY;
    int maxRange = 0;
    if (opponent.empty()) {
        maxRange = drawQuickMatchOpponent();
    } else if (setOpponent(opponent)) {
        const auto* teams = ControllerScript::teamsOfRegion(GameConstants::selectedContinent);
        maxRange = teams ? static_cast<int>(teams->size()) : 0;
    } else {
        Debug::LogError("Unknown opponent team \"" + opponent + "\"");
        return false;
    }
    // Zero means that no opponent was drawn, so no row is loaded and winningTeam stays untouched.
    if (maxRange <= 0) return false;
    loadStrengthRow(maxRange);
    // The start button's placeholder until the match decides.
    ControllerScript::winningTeam = GameConstants::mySelectedTeam;
    return true;
}
}  // namespace VersusSetup
