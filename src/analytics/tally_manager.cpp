// Design events go to the analytics file (and a sink, if one is connected); the first-time flags live in the store.
#include "analytics/tally_manager.h"

#include "platform/device/analytics_service.h"
#include "platform/storage/player_prefs.h"

namespace {
constexpr const char* kPlayingKey = "isUserPlayingMatchFirstTime";
constexpr const char* kCompletingKey = "isUserCompleteingMatchFirstTime";
void store(const char* key, int v) {
    PlayerPrefs::SetInt(key, v);
    PlayerPrefs::Save();
}
}  // namespace

// Design events go to the analytics file like the ad layer's, under their own text.
void TallyManager::SendCustomEvent(const std::string& eventname) {
    AnalyticsService::customEvent(eventname, {});
    if (sink) sink(eventname, "");
}

void TallyManager::SendCustomEvent(const std::string& eventname, const std::string& eventValue) {
    AnalyticsService::customEvent(eventname, {{"value", eventValue}});
    if (sink) sink(eventname, eventValue);
}

bool TallyManager::isUserPlayingFirstTime() { return PlayerPrefs::GetInt(kPlayingKey, 0) == 0; }
void TallyManager::userPlayingFirstTime() { store(kPlayingKey, 1); }
bool TallyManager::isUserCompleteingMatchFirstTime() { return PlayerPrefs::GetInt(kCompletingKey, 0) == 0; }
void TallyManager::userCompleteingMatchFirstTime() { store(kCompletingKey, 1); }

void TallyManager::resetUserPlayingFirstTime() {
    PlayerPrefs::SetInt(kPlayingKey, 0);
    PlayerPrefs::SetInt(kCompletingKey, 0);
    PlayerPrefs::Save();
}

void TallyManager::Awake() { DontDestroyOnLoad(gameObject()); }

void TallyManager::OnApplicationQuit() {
    // The first session ends when the application quits.
    if (isUserPlayingFirstTime()) userPlayingFirstTime();
}
