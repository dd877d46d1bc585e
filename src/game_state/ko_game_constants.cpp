// The sudden-death knockout's progress in the preference store.
#include "game_state/ko_game_constants.h"

#include "platform/storage/player_prefs.h"

// Carries the sudden-death match number through the preference store. Loading with nothing stored
// gives match 1, and quitting writes 1 back together with the winner flag in a single save.
void koGameConstants::saveSuddenDeathTournament() {
    PlayerPrefs::SetInt("SuddenDeathMatchNumber", suddenDeathMatchNumber);
    PlayerPrefs::Save();
}

void koGameConstants::LoadSuddenDeathTournament() {
    suddenDeathMatchNumber = PlayerPrefs::GetInt("SuddenDeathMatchNumber", 1);
}

void koGameConstants::SuddenDeathQuitAndResetStaticVariables() {
    PlayerPrefs::SetInt("SuddenDeathMatchNumber", 1);
    isSuddenMatchWinner = 1;
    PlayerPrefs::SetInt("isSuddenMatchWinner", 1);
    PlayerPrefs::Save();
}
