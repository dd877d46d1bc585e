// Economy constants, progression state of the whole run, and the progression values kept in the preference store.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "game_state/team_management.h"
#include "game_state/tournament_team.h"

struct GameConstants {
    enum class AdRewardStates : int { Pause = 0, MatchEnd = 1, Insufficient = 2, MapLevel = 3, Header = 4 };
    enum class Winner : int { PLAYER = 0, AI = 1, DRAW = 2 };

    // Economy (never changed at run time).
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
    static constexpr std::array<int, 16> PlayerPrice{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 200, 300, 400, 500, 600};
    // Paid for a completed rewarded video.
    static constexpr int coinsForRewardedVideo = 20;
    static constexpr int defaultCoins = 200;

    // Session and progression state.
    static inline std::string mySelectedTeam = "";
    static inline std::string selectedContinent = "America";
    static inline int selectedCountry = 0;
    static inline int MapLevelNo = 0;
    static inline int neededCoins = 0;
    static inline int totalConsecutiveLoses = 0;
    static inline std::string managerAdvice;  // null in the original data model: empty here
    static inline Winner winner = Winner::PLAYER;
    static inline AdRewardStates rewardCurrentState = AdRewardStates::Pause;
    static inline float PLAYER_PERFORMANCE_VALUE = 0.0f;
    // The squad: entries 0 to 4 the starters, 5 to 9 the substitutes (filled and stored by the line-up).
    static inline std::vector<TeamManagement> teamPlayerList;
    static inline int CURRENT_ROUND_NUMBER = 0;
    static inline bool isfirstTime = true;
    // Replay recording support of the device; off by default.
    static inline bool isReplayCastVideoSupported = false;

    // Competition bookkeeping (saved and restored by the competition save files).
    static inline int knockoutSave = 0;
    static inline int knockoutMatchNumber = 0;
    static inline std::vector<std::string> knockoutPlayingTeams;
    static inline int tournamentSave = 0;
    static inline int tournamentMatchNumber = 0;
    static inline std::string tournamentOppenentTeam;
    static inline std::vector<tournamentTeam> tournamentPlayingTeams;

    // Coins: updateCoins stores an absolute balance.
    static void updateCoins(int coins);
    static int getCoins();
    // Pays `price` when the balance covers it; otherwise sets neededCoins to the shortfall and returns false.
    static bool spendCoins(int price);
    static void addCoins(int amount);
    // Adds to the balance without saving: the caller's next save commits it in one store
    // transaction with the progress it pays for, so a crash keeps both or neither.
    static void addCoinsUncommitted(int amount);

    static bool isTournamentUnlock();
    static void unLockTournament();
    static void LockTournament();
    static bool isWorldcupUnlocked();
    static void unlockWorldCup();
    static void lockWorldCup();
    static void unlockItem(const std::string& key);
    static bool isItemUnlocked(const std::string& key);
    static void unlockTutorial(const std::string& tutorialType);
    static void unlockPlayers();

    static void setMyUniformTexture(int index);
    static int getMyUniform();
    static void setPerformance();
    static float getPerformance();

    static void saveMySelectedTeam(const std::string& region, int teamIndex);
    static void loadMySelectedTeam();
    // The court floor chosen on the stadium screen, 1 to 6; 0 when none is chosen (a drawn floor).
    static int getStadiumFloor();
    static void setStadiumFloor(int floor);

    // The three-round ladder: saved only with at least 2 names, names and round in one commit.
    static void SaveKnockoutStaticVariablesValue();
    static void LoadKnockoutStaticVariablesValue();
    static void KnockoutQuitAndResetStaticVariables();
    // The league tournament: the table file first, then its flags (and any uncommitted coins) in
    // one store commit that names the file's stamp; saved only with more than one record.
    // False when nothing was stored (then the last save still stands).
    static bool SavetournamentStaticVariablesValue();
    // A saved run whose table is missing or unsound starts afresh (logged, the file kept aside).
    static void LoadtournamentStaticVariablesValue();
    // Clears the table and the counters and locks the tournament again; the file stays.
    static void tournamentQuitAndResetStaticVariables();

    static std::string getPlayerName();
    static int getPlayerAge();

    static void resetStatics();
};

// The world-map campaign's holder; only the prize the menus show lives here so far.
struct wcGameConstants {
    static constexpr int coinsToWinCup = 250;
    // Locks the campaign's entry again and returns to the main menu.
    static void wcQuitAndResetStaticVariables();
};
