// The game's economy, its progress data and the store that keeps it, under one name.
#pragma once
#include "game_state/economy.h"
#include "game_state/progress.h"
#include "game_state/progress_store.h"

// The name the game's screens and rules use for the three: GameConstants::getCoins(),
// GameConstants::coinsToUnlockTournament, GameConstants::mySelectedTeam.
struct GameConstants : Economy, Progress, ProgressStore {};

// The world-map campaign's holder; only the prize the menus show lives here so far.
struct wcGameConstants {
    static constexpr int coinsToWinCup = 250;
    // Locks the campaign's entry again and returns to the main menu.
    static void wcQuitAndResetStaticVariables();
};
