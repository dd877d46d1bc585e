// The sudden-death knockout's holder: its match number, amounts and whether the user is still in.
#pragma once

struct koGameConstants {
    static inline int suddenDeathMatchNumber = 1;
    static constexpr int suddenDeathTotalMatches = 8;
    static constexpr int coinsToRestartSuddenDeathMatch = 100;
    static constexpr int coinsToWinSuddenDeathMatch = 20;
    static constexpr int coinsToWinSuddenDeathTournament = 150;
    static inline int isSuddenMatchWinner = 0;

    static void saveSuddenDeathTournament();
    static void LoadSuddenDeathTournament();
    // Back to match 1 with the user still in (the in-memory number follows at the next load).
    static void SuddenDeathQuitAndResetStaticVariables();

    static void resetStatics() {
        suddenDeathMatchNumber = 1;
        isSuddenMatchWinner = 0;
    }
};
