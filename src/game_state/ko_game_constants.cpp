// The sudden-death knockout's progress in the preference store.
#include "game_state/ko_game_constants.h"

#include "platform/storage/player_prefs.h"
#include "game_state/pref_keys.h"

// Keeps the sudden-death match number in the preference store, where a missing number loads as
// match 1.
void koGameConstants::saveSuddenDeathTournament() {
    PlayerPrefs::SetInt(PrefKeys::kSuddenDeathMatchNumber, suddenDeathMatchNumber);
    PlayerPrefs::Save();
}

void koGameConstants::LoadSuddenDeathTournament() {
    suddenDeathMatchNumber = PlayerPrefs::GetInt(PrefKeys::kSuddenDeathMatchNumber, 1);
}

// Resets the stored number but not the one in memory, so load before the next save, or the old
// number overwrites the 1.
void koGameConstants::SuddenDeathQuitAndResetStaticVariables() {
    PlayerPrefs::SetInt(PrefKeys::kSuddenDeathMatchNumber, 1);
    isSuddenMatchWinner = 1;
    PlayerPrefs::SetInt(PrefKeys::kIsSuddenMatchWinner, 1);
    PlayerPrefs::Save();
}
