// The progress kept in the preference store: coins, unlocks, kit, performance, the chosen team,
// the court floor, the competitions' saves and the profile.
#pragma once
#include <string>

struct ProgressStore {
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
};
