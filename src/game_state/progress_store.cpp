// Coins, unlock flags, kit, performance, the chosen team and the profile, read and written in the preference store.
#include "game_state/progress_store.h"

#include "game_state/economy.h"
#include "game_state/progress.h"
#include "game_state/controller_script.h"
#include "game_state/menu_manager.h"
#include "platform/core/log.h"
#include "platform/storage/player_prefs.h"
#include "game_state/pref_keys.h"

namespace {
// Reads and writes the player's lasting progress in the preference store. Unlocks are integer
// flags that go through setFlag and flagSet, and coin changes start from getCoins, so they share
// its default and its floor of zero. Values with a limited range are checked when read and
// replaced by a default, without repairing the store. Most setters commit at once;
// addCoinsUncommitted and saveMySelectedTeam leave that to a later Save.
constexpr const char* kDefaultRegion = "America";
// "Brazil" in the America list. It must stay inside that list, since the fallback in
// loadMySelectedTeam uses it without another check.
constexpr int kDefaultTeamIndex = 7;
constexpr int kStadiumFloors = 6;
constexpr int kKits = 12;

void setFlag(const std::string& key, int value) {
    PlayerPrefs::SetInt(key, value);
    PlayerPrefs::Save();
}
// A missing flag reads as locked, and so does any value other than 1.
bool flagSet(const std::string& key) { return PlayerPrefs::GetInt(key, 0) == 1; }
}  // namespace

void ProgressStore::updateCoins(int coins) {
    PlayerPrefs::SetInt(PrefKeys::kCoins, coins);
    PlayerPrefs::Save();
}

int ProgressStore::getCoins() {
    // A new store reads as 200 without writing it; the first change stores the result, so spending
    // 120 writes 80.
    const int coins = PlayerPrefs::GetInt(PrefKeys::kCoins, Economy::defaultCoins);
    if (coins < 0) {
        // A damaged store: no purchase ever leaves a debt, so none is shown or charged against.
        Debug::LogWarningf("Stored coin balance {} is below zero; using 0", coins);
        return 0;
    }
    return coins;
}

// Takes the price only if the balance covers it; an exact match passes and leaves 0.
bool ProgressStore::spendCoins(int price) {
    int balance = getCoins();
    if (balance < price) {
        // With 80 coins and a price of 150 this records 70 as missing and leaves the balance
        // alone. A successful purchase does not clear it, so it has meaning only right after a
        // false return.
        Progress::neededCoins = price - balance;
        return false;
    }
    updateCoins(balance - price);
    return true;
}

void ProgressStore::addCoins(int amount) { updateCoins(getCoins() + amount); }
// Leaves the commit to the caller, so the coins can be saved together with other changes by one
// PlayerPrefs::Save.
void ProgressStore::addCoinsUncommitted(int amount) { PlayerPrefs::SetInt(PrefKeys::kCoins, getCoins() + amount); }

bool ProgressStore::isTournamentUnlock() { return flagSet(PrefKeys::kTournament); }
void ProgressStore::unLockTournament() { setFlag(PrefKeys::kTournament, 1); }
void ProgressStore::LockTournament() { setFlag(PrefKeys::kTournament, 0); }
bool ProgressStore::isWorldcupUnlocked() { return flagSet(PrefKeys::kWorldCup); }
void ProgressStore::unlockWorldCup() { setFlag(PrefKeys::kWorldCup, 1); }
void ProgressStore::lockWorldCup() { setFlag(PrefKeys::kWorldCup, 0); }
// The key is used as given and shares one space with the other preferences, so an item key must
// not equal a key used for something else.
void ProgressStore::unlockItem(const std::string& key) { setFlag(key, 1); }
bool ProgressStore::isItemUnlocked(const std::string& key) { return flagSet(key); }
void ProgressStore::unlockTutorial(const std::string& tutorialType) { setFlag(tutorialType, 1); }

void ProgressStore::unlockPlayers() {
    // One commit for the whole squad.
    for (int i = 0; i <= 14; ++i) PlayerPrefs::SetInt(PrefKeys::player(i), 1);
    PlayerPrefs::Save();
}

void ProgressStore::setMyUniformTexture(int index) {
    PlayerPrefs::SetInt(PrefKeys::kMyUniform, index);
    PlayerPrefs::Save();
}
int ProgressStore::getMyUniform() {
    const int kit = PlayerPrefs::GetInt(PrefKeys::kMyUniform, 1);
    // Kits count from 1, so 0 is rejected as well as 13.
    if (kit < 1 || kit > kKits) {
        Debug::LogWarningf("Stored kit {} does not exist; kit 1 is worn", kit);
        return 1;
    }
    return kit;
}

void ProgressStore::setPerformance() {
    // Stores whatever is in memory. After a reset that is 0, so call getPerformance first or the
    // saved value is overwritten.
    PlayerPrefs::SetFloat(PrefKeys::kPerformance, Progress::PLAYER_PERFORMANCE_VALUE);
    PlayerPrefs::Save();
}
float ProgressStore::getPerformance() {
    // Also refreshes the in-memory value; with nothing stored both become 0.5.
    Progress::PLAYER_PERFORMANCE_VALUE = PlayerPrefs::GetFloat(PrefKeys::kPerformance, 0.5f);
    return Progress::PLAYER_PERFORMANCE_VALUE;
}

void ProgressStore::saveMySelectedTeam(const std::string& region, int teamIndex) {
    // Region and index belong together, as the index means nothing without its list. Neither is
    // committed here.
    PlayerPrefs::SetString(PrefKeys::kMyRegion, region);
    PlayerPrefs::SetInt(PrefKeys::kMySelectedTeam, teamIndex);
}

void ProgressStore::loadMySelectedTeam() {
    ControllerScript::myRegion = PlayerPrefs::GetString(PrefKeys::kMyRegion, kDefaultRegion);
    ControllerScript::team1 = PlayerPrefs::GetInt(PrefKeys::kMySelectedTeam, kDefaultTeamIndex);
    const auto* teams = ControllerScript::teamsOfRegion(ControllerScript::myRegion);
    // A damaged store must not leave the user without a team: an unknown region or an index
    // outside its list reads as the default team.
    if (!teams) {
        Debug::LogWarningf("Stored region {} is not one of the regions; using the default team", ControllerScript::myRegion);
    } else if (ControllerScript::team1 < 0 || ControllerScript::team1 >= static_cast<int>(teams->size())) {
        Debug::LogWarningf("Stored team index {} is outside the {} list; using the default team", ControllerScript::team1,
                           ControllerScript::myRegion);
        // Clearing the pointer sends a bad index down the same fallback as an unknown region.
        teams = nullptr;
    }
    if (!teams) {
        // Region, index and list are replaced together; keeping a stored index with the default
        // region could name the wrong team or run past the list.
        ControllerScript::myRegion = kDefaultRegion;
        ControllerScript::team1 = kDefaultTeamIndex;
        teams = ControllerScript::teamsOfRegion(kDefaultRegion);
    }
    // By now the list is non-null and the index inside it, so the lookup needs no further test.
    ControllerScript::team1Name = (*teams)[static_cast<size_t>(ControllerScript::team1)];
    Progress::mySelectedTeam = ControllerScript::team1Name;
}

int ProgressStore::getStadiumFloor() {
    const int f = PlayerPrefs::GetInt(PrefKeys::kStadiumFloor, 0);
    // 0 is accepted here as the value of a store with no chosen floor, although setStadiumFloor
    // takes only 1 to 6.
    if (f < 0 || f > kStadiumFloors) {
        Debug::LogWarningf("Stored court floor {} does not exist; a floor is drawn", f);
        return 0;
    }
    return f;
}

void ProgressStore::setStadiumFloor(int floor) {
    // An out-of-range floor is ignored without a message, and the earlier choice stays.
    if (floor < 1 || floor > kStadiumFloors) return;
    PlayerPrefs::SetInt(PrefKeys::kStadiumFloor, floor);
    PlayerPrefs::Save();
}

std::string ProgressStore::getPlayerName() { return PlayerPrefs::GetString(PrefKeys::kPlayerName, ""); }
// An age never entered reads as 1, so 1 cannot be told apart from no entry.
int ProgressStore::getPlayerAge() { return PlayerPrefs::GetInt(PrefKeys::kPlayerAge, 1); }

