// The level map: a path of levels, each a match against a stronger opponent, with 1-3 stars per won level.
//
// Level k (1..kLevels) plays kLevelTeams[k - 1] with strength row min(13, k - 1): the opponents
// run from the weaker national teams to the strongest, and the row's accuracy and pace rise with
// it. Level 1 is completed (one star) by the first-run team building, so the first match a player
// meets is level 2. A won or drawn level opens the next; its stars go by the margin: a draw or up
// to 3 points 1 star, 4 to 9 points 2 stars, 10 or more 3 stars. A replay keeps the best stars.
// Stars live in the preference store under "MapLevelStars_" and the level number.
#pragma once
#include <array>
#include <string>

namespace LevelMap {
inline constexpr int kLevels = 20;
inline constexpr std::array<const char*, kLevels> kLevelTeams{
    "Fiji",   "PNG",       "Nicaragua", "Panama",  "Jamaica",     "Indonesia", "Iraq",
    "Angola", "Kazakhstan", "Uruguay",  "Senegal", "Ireland",     "Japan",     "Mexico",
    "Canada", "Russia",    "Italy",     "USA",     "Argentina",   "Spain"};

std::string starsKey(int level);
const char* opponentOf(int level);
int strengthRowOf(int level);
// 0 for a loss, else 1..3 by the margin.
int starsFor(int myScore, int theirScore);
int stars(int level);
// Level 1 is always open; level k once level k - 1 has a star.
bool isOpen(int level);
// Records `stars` for `level` (keeping a better earlier result) and saves.
void completeLevel(int level, int stars);
// The highest open level.
int reachedLevel();
}  // namespace LevelMap
