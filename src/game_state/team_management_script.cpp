// The user's team qualities read from and written to the preference store.
#include "game_state/team_management_script.h"

#include "game_state/game_constants.h"
#include "platform/core/log.h"
#include "platform/storage/player_prefs.h"
#include "game_state/pref_keys.h"

namespace {
// A stored quality outside what can be bought (a damaged or edited save) reads as its nearest limit.
float readQuality(const char* key, float fallback, float lo, float hi) {
    // The default follows the squad's performance and is left to play's own limits.
    if (!PlayerPrefs::HasKey(key)) return fallback;
    const float v = PlayerPrefs::GetFloat(key, fallback);
    if (v >= lo && v <= hi) return v;
    const float clamped = v < lo || v != v ? lo : hi;
    Debug::LogWarningf("Stored {} {} is outside {}..{}; using {}", key, v, lo, hi, clamped);
    return clamped;
}
}  // namespace

float TeamManagementScript::getMyTeamAccuracy() {
    float perf = GameConstants::getPerformance();
    PLAYER_ACCURACY_VALUE = readQuality("Accuracy", perf * 100.0f, kMinAccuracy, kMaxAccuracy);
    return PLAYER_ACCURACY_VALUE;
}

void TeamManagementScript::setMyTeamAccuracy(float value) {
    PlayerPrefs::SetFloat(PrefKeys::kAccuracy, value);
    PlayerPrefs::Save();
}

float TeamManagementScript::getMyTeamQuickness() {
    float perf = GameConstants::getPerformance();
    PLAYER_QUICKNESS_VALUE = readQuality("Quickness", perf * 10.0f, kMinQuickness, kMaxQuickness);
    return PLAYER_QUICKNESS_VALUE;
}

void TeamManagementScript::setMyTeamQuickness(float value) {
    PlayerPrefs::SetFloat(PrefKeys::kQuickness, value);
    PlayerPrefs::Save();
}

int TeamManagementScript::getMyTeamDunks() {
    PLAYER_DUNKS = PlayerPrefs::GetInt(PrefKeys::kMyDunks, 3);
    return PLAYER_DUNKS;
}

void TeamManagementScript::setMyTeamDunks(int value) {
    PlayerPrefs::SetInt(PrefKeys::kMyDunks, value);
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
