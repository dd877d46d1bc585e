// Each operation is one custom event of the analytics service.
#include "analytics/analytics_manager.h"

#include "platform/device/analytics_service.h"
#include "platform/device/application.h"
#include "platform/storage/player_prefs.h"

// Used as the parameter name of an event, so counts are split by version: 1.2 gives "Version |
// v_1.2 |".
std::string AnalyticsManager::versionKey() { return "Version | v_" + Application::version() + " |"; }

void AnalyticsManager::adsServed(const std::string& type) {
    AnalyticsService::customEvent("Ads-Analysis", {{versionKey(), type}});
}

void AnalyticsManager::AdsLoadStatus(const std::string& loc) {
    AnalyticsService::customEvent("AdsLoadStatus", {{"state_" + Application::version(), loc}});
    // Each load status therefore sends two events, the status and then "GameStart".
    GameStartStatus();
}

void AnalyticsManager::GameStartStatus() { AnalyticsService::customEvent("GameStart", {{"State", "Started"}}); }

void AnalyticsManager::crossPromotionAnalysis(const std::string& status) {
    AnalyticsService::customEvent("CrossPromotion", {{"Status", status}});
}

void AnalyticsManager::miniEvents(const std::string& events, const std::string& status) {
    AnalyticsService::customEvent(events, {{"status", status}});
}

namespace {
// The second key really ends with a space; stored data uses it.
constexpr const char* kMaxKey = "MaximumLevelPlayed";
constexpr const char* kInitialKey = "initialMaximumLevelPlayed ";
}  // namespace

// Fills both static counters from the store; until it runs they hold 0, whatever is stored. A key
// that was never saved also gives 0.
void AnalyticConstants::InitalCalls() {
    MaximumLevelPlayed = PlayerPrefs::GetInt(kMaxKey, 0);
    initialMaximumLevelPlayed = PlayerPrefs::GetInt(kInitialKey, 0);
}

// The level is stored as given, with no comparison: saving 3 after 7 leaves 3. A caller that wants
// a maximum must compare first.
void AnalyticConstants::saveMaximumLevelPlayed(int level) {
    MaximumLevelPlayed = level;
    PlayerPrefs::SetInt(kMaxKey, level);
    PlayerPrefs::Save();
}

void AnalyticConstants::saveinitialMaximumLevelPlayed(int level) {
    // The static copy and the store change together, so readers of either agree after a save.
    initialMaximumLevelPlayed = level;
    PlayerPrefs::SetInt(kInitialKey, level);
    PlayerPrefs::Save();
}

// Reads the store rather than the static copy, so it is right even before InitalCalls.
int AnalyticConstants::getMaximumLevelPlayed() { return PlayerPrefs::GetInt(kMaxKey, 0); }
int AnalyticConstants::getinitialMaximumLevelPlayed() { return PlayerPrefs::GetInt(kInitialKey, 0); }
