// The ten achievements, the player level and the unlocked count, all kept in the preference store.
#pragma once
#include <functional>
#include <string>

struct AchievementManager {
    enum class AchievementNames : int {
        UNLOCKKNOCKOUT = 0,
        UNLOCKTOURNAMENT = 1,
        DRAWAMATCH = 2,
        MAKE7GOALS = 3,
        MAKE10GOALS = 4,
        WIN10MATCHES = 5,
        WIN5CONTINOUSMATHCES = 6,
        WINKNOCKOUT = 7,
        WINTOURNAMENT = 8,
        EARN1000COINS = 9,
    };
    static constexpr int kAchievementCount = 10;

    // The member's name, which is also its preference key; "" outside the enumeration.
    static const char* nameOf(AchievementNames a);

    static bool IsAchievementUnlock(AchievementNames a);
    // Performs one unlock without checking: callers report through reportAchievement.
    static void UnlockAchievement(AchievementNames a);
    static int getPlayerLevel();
    static void SavePlayerLevel(int level);
    static int getTotalNumberOfAchievementsUnlocked();
    static void SaveNumberOfAchivementsUnlocked(int count);

    // The report every moment of play makes: unlock once, later reports do nothing.
    static void reportAchievement(AchievementNames a);

    // A counted match's result, after the stored match counters took it: a win adds to the stored
    // streak of wins (five in a row earn WIN5CONTINOUSMATHCES) and the tenth stored win earns
    // WIN10MATCHES; a loss ends the streak; a draw keeps it.
    static void recordMatchResult(bool won, bool lost);
    static constexpr const char* kWinStreakKey = "ConsecutiveMatchesWon";
    // The longest run of wins so far (the records screen shows it).
    static constexpr const char* kBestWinStreakKey = "BestWinStreak";
    static constexpr int kWinsInARow = 5;
    static constexpr int kWinsInAll = 10;
    static int getWinStreak();

    // What the player reads for each achievement.
    static const char* titleOf(AchievementNames a);

    // Called after every unlock (the menus show their notice); set once by the menus.
    static inline std::function<void(AchievementNames)> onUnlocked;
};
