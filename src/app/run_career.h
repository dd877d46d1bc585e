// `courtvale sim --career KIND`: a whole competition played from the main menu through the real screens.
#pragma once
#include <string>

#include "app/game_setup.h"

// The competitions the simulator can play to their end.
inline constexpr const char* kCareerKinds[] = {"knockout", "ladder", "league", "worldmap", "story", "levelmap"};

// Plays the competition `kind` with seed run.seed (1 when none was given) in run.dataDir (a fresh
// temporary folder when empty), going on from what that folder has saved: one JSON line per
// match, then one final line. `length` is the
// stored match length 1..5 (0 keeps the stored one). Exit code 0 when the competition reached its
// end, 1 when a screen or a match did not, 2 for bad options.
int runCareer(const std::string& kind, int length, RunOptions run);
