// Achievement unlocks, the player level and the unlocked count in the preference store.
#include "achievements/achievement_manager.h"

#include <algorithm>
#include <string>

#include "analytics/tally_manager.h"
#include "game_state/controller_script.h"
#include "platform/core/log.h"
#include "platform/storage/player_prefs.h"
#include "game_state/pref_keys.h"

// Keeps achievement progress in the preference store and sends an analytics event as the level,
// the count or a flag changes. A report checks the achievement's flag and, if it is not set, runs
// one unlock that raises level and count, sets the flag, saves and then calls the listener. Match
// results feed the same path through a stored streak and the total of matches won. The
// enumerator's name doubles as the storage key, so changing a returned string would orphan flags
// already saved on devices.
const char* AchievementManager::nameOf(AchievementNames a) {
    switch (a) {
        case AchievementNames::UNLOCKKNOCKOUT: return "UNLOCKKNOCKOUT";
        case AchievementNames::UNLOCKTOURNAMENT: return "UNLOCKTOURNAMENT";
        case AchievementNames::DRAWAMATCH: return "DRAWAMATCH";
        case AchievementNames::MAKE7GOALS: return "MAKE7GOALS";
        case AchievementNames::MAKE10GOALS: return "MAKE10GOALS";
        case AchievementNames::WIN10MATCHES: return "WIN10MATCHES";
        case AchievementNames::WIN5CONTINOUSMATHCES: return "WIN5CONTINOUSMATHCES";
        case AchievementNames::WINKNOCKOUT: return "WINKNOCKOUT";
        case AchievementNames::WINTOURNAMENT: return "WINTOURNAMENT";
        case AchievementNames::EARN1000COINS: return "EARN1000COINS";
    }
    return "";
}

// A value outside the enumeration yields an empty key, which counts as locked without a lookup in
// the store.
bool AchievementManager::IsAchievementUnlock(AchievementNames a) {
    const char* key = nameOf(a);
    return *key && PlayerPrefs::GetInt(key, 0) == 1;
}

// Runs the unlock whether or not the flag is set, so a second direct call would raise level and
// count again. On an empty store the level goes from its default 1 to 2 and the count from 0 to 1.
void AchievementManager::UnlockAchievement(AchievementNames a) {
    const std::string name = nameOf(a);
    if (name.empty()) {
        Debug::LogWarningf("Unknown achievement {}", static_cast<int>(a));
        return;
    }
    // The level, the count and the flag go to disk in one commit: a crash between them would
    // leave a raised level with the achievement still to earn, and raise it again.
    const int level = getPlayerLevel() + 1;
    TallyManager::SendCustomEvent("playerlevel:" + std::to_string(level));
    PlayerPrefs::SetInt(PrefKeys::kPlayerLevel, level);
    const int count = getTotalNumberOfAchievementsUnlocked() + 1;
    TallyManager::SendCustomEvent("Number of acheivements unlocked : " + std::to_string(count));
    PlayerPrefs::SetInt(PrefKeys::kNumberOfUnlockedAchievements, count);
    TallyManager::SendCustomEvent("achievementsUnlock:" + name);
    PlayerPrefs::SetInt(name, 1);
    PlayerPrefs::Save();
    Debug::Log("UNLOCK ACHIEVEMENT  " + name);
    // Called after the save, so a listener that reads the level, count or flag gets the new
    // values.
    if (onUnlocked) onUnlocked(a);
}

int AchievementManager::getPlayerLevel() { return PlayerPrefs::GetInt(PrefKeys::kPlayerLevel, 1); }

// Stores the given level as it is and commits at once, which is why the unlock above writes its
// keys itself instead of calling this.
void AchievementManager::SavePlayerLevel(int level) {
    TallyManager::SendCustomEvent("playerlevel:" + std::to_string(level));
    PlayerPrefs::SetInt(PrefKeys::kPlayerLevel, level);
    PlayerPrefs::Save();
}

int AchievementManager::getTotalNumberOfAchievementsUnlocked() {
    return PlayerPrefs::GetInt(PrefKeys::kNumberOfUnlockedAchievements, 0);
}

void AchievementManager::SaveNumberOfAchivementsUnlocked(int count) {
    TallyManager::SendCustomEvent("Number of acheivements unlocked : " + std::to_string(count));
    PlayerPrefs::SetInt(PrefKeys::kNumberOfUnlockedAchievements, count);
    PlayerPrefs::Save();
}

void AchievementManager::reportAchievement(AchievementNames a) {
    if (!IsAchievementUnlock(a)) UnlockAchievement(a);
}

// A negative stored value reads as 0, so the next win starts the streak at 1.
int AchievementManager::getWinStreak() { return std::max(0, PlayerPrefs::GetInt(kWinStreakKey, 0)); }

void AchievementManager::recordMatchResult(bool won, bool lost) {
    // Loss is tested first, so it wins if both flags are set. The best streak stays untouched.
    if (lost) {
        PlayerPrefs::SetInt(kWinStreakKey, 0);
        PlayerPrefs::Save();
        return;
    }
    if (!won) return;
    const int streak = getWinStreak() + 1;
    PlayerPrefs::SetInt(kWinStreakKey, streak);
    if (streak > PlayerPrefs::GetInt(kBestWinStreakKey, 0)) PlayerPrefs::SetInt(kBestWinStreakKey, streak);
    PlayerPrefs::Save();
    // With 4 wins stored, this win makes 5 and reports. Wins 6, 7 and on report again, but the
    // flag check in reportAchievement drops them.
    if (streak >= kWinsInARow) reportAchievement(AchievementNames::WIN5CONTINOUSMATHCES);
    // The total must already include this match: with 9 earlier wins it has to read 10 here, or
    // the unlock slips to the next win.
    if (ControllerScript::totalNumberOfMatchesWon() >= kWinsInAll) reportAchievement(AchievementNames::WIN10MATCHES);
}

// Display text, separate from the storage keys of nameOf, so it can be reworded without touching
// saved progress.
const char* AchievementManager::titleOf(AchievementNames a) {
    switch (a) {
        case AchievementNames::UNLOCKKNOCKOUT: return "Open the knockout cup";
        case AchievementNames::UNLOCKTOURNAMENT: return "Unlock the tournament";
        case AchievementNames::DRAWAMATCH: return "Draw a match";
        case AchievementNames::MAKE7GOALS: return "Score 7 points in a match";
        case AchievementNames::MAKE10GOALS: return "Score 10 points in a match";
        case AchievementNames::WIN10MATCHES: return "Win 10 matches";
        case AchievementNames::WIN5CONTINOUSMATHCES: return "Win 5 matches in a row";
        case AchievementNames::WINKNOCKOUT: return "Win the knockout cup";
        case AchievementNames::WINTOURNAMENT: return "Win the tournament";
        case AchievementNames::EARN1000COINS: return "Have 1000 coins";
    }
    return "";
}
