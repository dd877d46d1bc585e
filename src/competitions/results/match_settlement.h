// What each mode's result pays and records when a match ends: the settler MatchSettlement runs.
#pragma once
#include "game_state/competition_saves.h"

namespace MatchSettlements {
// Pays the mode's coins and records its progress for the match in `s` (nothing is committed
// here); false when the league table could not be written.
bool settle(MatchSettlement::Settled& s);
}  // namespace MatchSettlements
