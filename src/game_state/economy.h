// The economy: prices, prizes, points and the start balance, fixed for the whole game.
#pragma once
#include <array>

// Gathers the game's prices, prizes and points as compile-time constants, with no state of its
// own. GameConstants inherits them, and ProgressStore takes the start balance from here.
struct Economy {
    static constexpr int coinsToUnlockTournament = 120;
    static constexpr int coinsToUnlockWorldCup = 150;
    static constexpr int coinsEarntournamentWin = 200;
    static constexpr int CoinsEarnQuickMatchWin = 20;
    static constexpr int coinsEarnKnockoutLose = 0;
    static constexpr int coinsToRestartKnockoutMatch = 100;
    static constexpr int coinsEarntournamentMatchWin = 20;
    static constexpr int coinsEarntournamentMatchDraw = 10;
    static constexpr int coinsEarntournamentMatchLose = 0;
    static constexpr int tournamentMatchWinPoints = 2;
    static constexpr int tournamentMatchDrawPoints = 1;
    static constexpr int tournamentMatchLosePoints = 0;
    static constexpr int tournamentTotalMatches = 9;
    static constexpr int knockoutTotalMatches = 3;
    static constexpr int matchesNeedToUpgradeLevel = 5;
    // Indexed by player: 0 to 9 cost nothing, then the price rises by 100 each, from 100 at index
    // 10 to 600 at index 15.
    static constexpr std::array<int, 16> PlayerPrice{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 200, 300, 400, 500, 600};
    // Paid for a completed rewarded video.
    static constexpr int coinsForRewardedVideo = 20;
    // Covers the tournament unlock (120, leaving 80) or the World Cup unlock (150), but not both,
    // which need 270.
    static constexpr int defaultCoins = 200;
};
