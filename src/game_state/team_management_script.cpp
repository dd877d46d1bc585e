// The user's team qualities read from and written to the preference store.
#include "game_state/team_management_script.h"

#include "game_state/game_constants.h"
#include "platform/storage/player_prefs.h"

float TeamManagementScript::getMyTeamAccuracy() {
    float perf = GameConstants::getPerformance();
    PLAYER_ACCURACY_VALUE = PlayerPrefs::GetFloat("Accuracy", perf * 100.0f);
    return PLAYER_ACCURACY_VALUE;
}

void TeamManagementScript::setMyTeamAccuracy(float value) {
    PlayerPrefs::SetFloat("Accuracy", value);
    PlayerPrefs::Save();
}

float TeamManagementScript::getMyTeamQuickness() {
    float perf = GameConstants::getPerformance();
    PLAYER_QUICKNESS_VALUE = PlayerPrefs::GetFloat("Quickness", perf * 10.0f);
    return PLAYER_QUICKNESS_VALUE;
}

void TeamManagementScript::setMyTeamQuickness(float value) {
    PlayerPrefs::SetFloat("Quickness", value);
    PlayerPrefs::Save();
}

int TeamManagementScript::getMyTeamDunks() {
    PLAYER_DUNKS = PlayerPrefs::GetInt("MyDunks", 3);
    return PLAYER_DUNKS;
}

void TeamManagementScript::setMyTeamDunks(int value) {
    PlayerPrefs::SetInt("MyDunks", value);
    PlayerPrefs::Save();
}

void TeamManagementScript::TrainingModeValues() {
    PLAYER_ACCURACY_VALUE = 90.0f;
    PLAYER_QUICKNESS_VALUE = 5.0f;
}

void TeamManagementScript::resetStatics() {
    PLAYER_ACCURACY_VALUE = PLAYER_QUICKNESS_VALUE = 0.0f;
    PLAYER_DUNKS = 0;
    ENEMY_DEFENCE_VALUE = ENEMY_ACCURACY_VALUE = ENEMY_QUICKNESS_VALUE = 0.0f;
    NUMBER_OF_PLAYERS = NUMBER_OF_ROUNDS = 0.0f;
    MAP_DUNKS = ENEMY_DUNKS = 0;
    enemySmallThrow = enemyMediumThrow = enemyLargeThrow = enemyxLargeThrow = 0.0f;
}
