// The ad layer's analytics: ads served or missed, the configuration's origin, the promotion's progress.
#pragma once
#include <string>

#include "platform/core/generic_singleton.h"

class AnalyticsManager : public GenericSingletonClass<AnalyticsManager> {
public:
    static constexpr const char* kTypeName = "AnalyticsManager";

    // "Ads-Analysis" with "Version | v_<version> |" : type.
    void adsServed(const std::string& type);
    // "AdsLoadStatus" with "state_<version>" : loc, then the start event.
    void AdsLoadStatus(const std::string& loc);
    // "GameStart" with "State" : "Started".
    void GameStartStatus();
    // "CrossPromotion" with "Status" : status.
    void crossPromotionAnalysis(const std::string& status);
    // An event named `events` with "status" : status.
    void miniEvents(const std::string& events, const std::string& status);

    static std::string versionKey();
};

// The two level counters the world map keeps for analytics.
struct AnalyticConstants {
    static inline int MaximumLevelPlayed = 0;
    static inline int initialMaximumLevelPlayed = 0;
    static void InitalCalls();
    static void saveMaximumLevelPlayed(int level);
    static void saveinitialMaximumLevelPlayed(int level);
    static int getMaximumLevelPlayed();
    static int getinitialMaximumLevelPlayed();
    static void resetStatics() { MaximumLevelPlayed = initialMaximumLevelPlayed = 0; }
};
