// Opponent strength table and quick-match draw, as the versus screen applies them.
#include "competitions/versus/versus_setup.h"

#include <algorithm>
#include <cstdlib>

#include "competitions/level_map/level_map.h"
#include "game_state/game_constants.h"
#include "game_state/ko_game_constants.h"
#include "game_state/controller_script.h"
#include "game_state/story_mode_constants.h"
#include "game_state/team_management_script.h"
#include "platform/core/core.h"

namespace {
struct StrengthRow {
    float defence, accuracy, quickness, rounds;
    int mapDunks;
};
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
        case GameMode::KNOCKOUT: return std::abs(10 - koGameConstants::suddenDeathMatchNumber);
        case GameMode::WORLDMAP: return GameConstants::selectedCountry;
        case GameMode::TOURNAMENT: return std::abs(8 - GameConstants::tournamentMatchNumber);
        // A story level n plays row |4 - n|; a level of the level map its own row.
        case GameMode::STORY:
            return StoryModeConstants::playingMapLevel > 0 ? LevelMap::strengthRowOf(StoryModeConstants::playingMapLevel)
                                                           : std::abs(4 - StoryModeConstants::levelNumber);
        default: return std::nullopt;
    }
}

int drawQuickMatchOpponent() {
    // A draw of the user's own team is drawn again.
    for (int tries = 0; tries < 50; ++tries) {
        const char* region = kRegions[Random::RangeInclusive(1, 7) - 1];
        const auto* teams = ControllerScript::teamsOfRegion(region);
        if (!teams || teams->empty()) continue;
        GameConstants::selectedContinent = region;
        ControllerScript::team2 = Random::RangeExclusive(0, static_cast<int>(teams->size()));
        ControllerScript::team2Name = ControllerScript::getTeamNameInt(ControllerScript::team2);
        if (ControllerScript::team2Name != GameConstants::mySelectedTeam) return static_cast<int>(teams->size());
    }
    Debug::LogError("No quick-match opponent could be drawn");
    return 0;
}

Strength currentStrength() {
    return {TeamManagementScript::ENEMY_DEFENCE_VALUE, TeamManagementScript::ENEMY_ACCURACY_VALUE,
            TeamManagementScript::ENEMY_QUICKNESS_VALUE};
}

namespace {
// The table's own ranges, which no difficulty leaves.
constexpr float kMinDefence = 2.0f, kMaxDefence = 6.0f;
constexpr float kMinAccuracy = 3.0f, kMaxAccuracy = 9.0f;
constexpr float kMinQuickness = 4.0f, kMaxQuickness = 7.0f;
struct Shift {
    float defence, accuracy, quickness;
};
// EASY moves the row towards the table's weakest values, NORMAL plays it as it is, HARD moves it
// towards the strongest: a defender waits longer (or less) before he reaches for the ball, shoots
// worse (or better), runs slower (or faster) than his slide in the guard can keep up with.
// EASY's run stays 1.5 under the row: at the table's slowest (4) every defender of ours caught
// the carrier winding up his pass or shot, and the side lost close to a third of its balls.
constexpr Shift kShifts[3] = {{4.0f, -6.0f, -1.5f}, {0.0f, 0.0f, 0.0f}, {-3.0f, 5.0f, 2.0f}};
}  // namespace

Strength withDifficulty(Strength row, ControllerScript::DifficultyState d) {
    const int i = std::clamp(static_cast<int>(d), 0, 2);
    const Shift& s = kShifts[i];
    // A row already past a bound (none is) keeps its value rather than being moved the other way.
    auto toward = [](float v, float by, float lo, float hi) {
        const float moved = std::clamp(v + by, lo, hi);
        return by < 0.0f ? std::min(v, moved) : std::max(v, moved);
    };
    return {toward(row.defence, s.defence, kMinDefence, kMaxDefence),
            toward(row.accuracy, s.accuracy, kMinAccuracy, kMaxAccuracy),
            toward(row.quickness, s.quickness, kMinQuickness, kMaxQuickness)};
}

void applyDifficulty(Strength row, ControllerScript::DifficultyState d) {
    const Strength s = withDifficulty(row, d);
    TeamManagementScript::ENEMY_DEFENCE_VALUE = s.defence;
    TeamManagementScript::ENEMY_ACCURACY_VALUE = s.accuracy;
    TeamManagementScript::ENEMY_QUICKNESS_VALUE = s.quickness;
}

std::string difficultyText(ControllerScript::DifficultyState d) {
    switch (d) {
        case ControllerScript::DifficultyState::NORMAL: return "NORMAL";
        case ControllerScript::DifficultyState::HARD: return "HARD: they steal much sooner, rarely miss, run fastest";
        default: return "EASY";
    }
}

bool setOpponent(const std::string& teamName) {
    for (const char* region : kRegions) {
        const auto* teams = ControllerScript::teamsOfRegion(region);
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
    if (maxRange <= 0) return false;
    loadStrengthRow(maxRange);
    // The start button's placeholder until the match decides.
    ControllerScript::winningTeam = GameConstants::mySelectedTeam;
    return true;
}
}  // namespace VersusSetup
