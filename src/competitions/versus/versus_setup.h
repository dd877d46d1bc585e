// What the versus screen does to the match session before a match: the opponent strength table
// and the quick-match opponent draw. Shared by the simulator, the quick-match shortcut and the start menu.
#pragma once
#include <optional>
#include <string>

#include "game_state/controller_script.h"
#include "game_state/game_mode_manager.h"

namespace VersusSetup {
// Loads row `index` (0..13) of the opponent strength table into the match parameters;
// an index outside the table changes nothing and returns false.
bool loadStrengthRow(int index);
// The strength row the screen loads for a mode (none for modes that load no row).
// `maxRange` is the drawn region's team count of a quick match.
std::optional<int> rowForMode(GameMode mode, int maxRange);
// Draws a quick-match opponent from a random region (never the user's own team) and stores it
// in the session; returns the region's team count, or 0 when no draw was possible.
int drawQuickMatchOpponent();
// Puts a named team into the session as the opponent; false for an unknown team.
bool setOpponent(const std::string& teamName);
// The opponent's playing strength as the match reads it.
struct Strength {
    float defence = 0.0f, accuracy = 0.0f, quickness = 0.0f;
};
Strength currentStrength();

// Difficulty: the one place it acts. NORMAL plays the table's row as it is; EASY moves it towards
// the table's weakest values and HARD towards its strongest, never past them (defence 2..6: the
// seconds a defender waits before he reaches for the ball, lower is harder; accuracy 3..9: higher
// misses less; quickness 4..7: higher runs faster, and a guard slides at most of it).
//   EASY:   defence +4, accuracy -6, quickness -3
//   HARD:   defence -3, accuracy +5, quickness +2
Strength withDifficulty(Strength row, ControllerScript::DifficultyState d);
// Writes `row` adjusted for `d` into the match parameters.
void applyDifficulty(Strength row, ControllerScript::DifficultyState d);
// What the difficulty does, for the screen: "EASY", "HARD: steals sooner, shoots straighter, runs faster".
std::string difficultyText(ControllerScript::DifficultyState d);

// The whole set-up of a quick match as the screen and its start button leave it:
// mode, the user's team and qualities, difficulty EASY, the opponent (named or drawn) and its row.
bool setUpQuickMatch(const std::string& opponent = {});
}  // namespace VersusSetup
