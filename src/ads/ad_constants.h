// The ad holder: the ad state the next request acts on, and the rating flag.
#pragma once

struct AdConstants {
    enum class States : int {
        OnGameOver = 0,
        OnPlaying = 1,
        OnBecomeActive = 2,
        OnPause = 3,
        OnMainMenu = 4,
        OnMoreGames = 5,
        OnHalfSummaryMenu = 6,
        Default = 7,
        OnRewarded = 8,
    };
    static inline States currentState = States::OnGameOver;

    // True while "RATE_KEY" (default 1) is 1.
    static bool shouldDisplayRateMenu();
    // The user went to the store to rate: no more prompts, and banner 1 goes.
    static void userHasRatedApp();

    static const char* stateName(States s);
    static void resetStatics() { currentState = States::OnGameOver; }
};
