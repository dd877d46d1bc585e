// The reward is confirmed when the next rewarded video has loaded after one was shown and hidden.
#include "ads/networks/echo_ad_listener.h"

#include "ads/ad_constants.h"
#include "ads/ad_controller.h"
#include "analytics/analytics_manager.h"

// Keeps an interstitial and a rewarded video of network E in supply and turns the SDK's callbacks
// into event texts that one handler interprets. Start begins both loads, and the close of an ad
// leads back to the load of its format. Paying for a rewarded video takes two steps through the
// shared flag AdConstants::isRewardedAd: it is raised around the show, and the next successful
// rewarded load lowers it and tells AdController to pay.
void EchoAdListener::Start() {
    sdk->initialise(AdConstants::echoAppID);
    preloadInterstitial();
    loadRewarded();
}

void EchoAdListener::preloadInterstitial() {
    sdk->load(AdFormat::Interstitial, [this](bool ok) { onEchoEventReceived(ok ? "LOADEDINTER" : "LOADINTERFAILED"); });
}

void EchoAdListener::loadRewarded() {
    sdk->load(AdFormat::Rewarded,
              [this](bool ok) { onEchoEventReceived(ok ? "LOADEDREWARDED" : "LOADREWARDEDFAILED"); });
}

void EchoAdListener::showAd(AdFormat format) {
    if (format == AdFormat::Interstitial) ShowInterstitial();
    else if (format == AdFormat::Rewarded) ShowRewardedAd();
}

void EchoAdListener::ShowInterstitial() {
    const bool shown = sdk->show(AdFormat::Interstitial, [this](bool) { onEchoEventReceived("HIDDENINTER"); });
    // With no ready ad the SDK never calls the closing callback, so nothing is counted and showAd
    // keeps its value.
    if (!shown) return;
    onEchoEventReceived("DISPLAYEDINTER");
    AnalyticsManager::Instance()->adsServed("VIDEO");
    AdConstants::showAd = false;
}

void EchoAdListener::ShowRewardedAd() {
    // Tested before the flags are touched, so a request without a ready video leaves showAd and
    // isRewardedAd as they were.
    if (!sdk->isReady(AdFormat::Rewarded)) return;
    AdConstants::showAd = false;
    sdk->show(AdFormat::Rewarded, [this](bool ranToEnd) {
        if (ranToEnd) onEchoEventReceived("REWARDAPPROVEDINFO");
        onEchoEventReceived("HIDDENREWARDED");
    });
    AdConstants::isRewardedAd = true;
}

void EchoAdListener::onEchoEventReceived(const std::string& text) {
    auto has = [&](const char* s) { return text.find(s) != std::string::npos; };
    if (has("DISPLAYEDINTER")) return;
    if (has("HIDDENINTER")) {
        preloadInterstitial();
        return;
    }
    if (has("LOADEDINTER") || text == "LOADINTERFAILED") return;
    if (has("REWARDAPPROVEDINFO")) {
        AdConstants::isRewardedAd = true;
        return;
    }
    if (has("LOADEDREWARDED")) {
        if (AdConstants::isRewardedAd) {
            // Lowered before GaveReward runs, so later loads pay nothing until the flag is raised
            // again.
            AdConstants::isRewardedAd = false;
            if (AdController* c = AdController::instance.get()) c->GaveReward();
        }
        AnalyticsManager::Instance()->adsServed("REWARDED");
        return;
    }
    if (has("LOADREWARDEDFAILED")) {
        Debug::Log("network E: rewarded video failed to load");
        return;
    }
    if (has("HIDDENREWARDED")) loadRewarded();
}
