// The adapter never asks for loads: readiness is whatever the network reports per placement.
#include "ads/networks/charlie_ad_listener.h"

#include "ads/ad_constants.h"
#include "ads/ad_controller.h"
#include "analytics/analytics_manager.h"

// A placement that is neither the rewarded nor the banner id counts as the video, which covers
// charlieVideoID without naming it.
AdFormat CharlieAdListener::formatOf(const std::string& placement) {
    if (placement == AdConstants::charlieRewardedVideoID) return AdFormat::Rewarded;
    if (placement == AdConstants::charlieBannerID) return AdFormat::Banner;
    return AdFormat::Video;
}

// Asks again until the sdk reports the format ready. The test is isReady and not the load's own
// result, so the loop ends on the same answer that the Show methods rely on.
void CharlieAdListener::keepLoaded(AdFormat f) {
    sdk->load(f, [this, f](bool) {
        if (!sdk->isReady(f)) keepLoaded(f);
    });
}

void CharlieAdListener::Awake() {
    // On an unsupported device the sdk stays uninitialised, so isReady is false for each placement
    // and the Show methods only log a warning. The second test keeps a repeated Awake from
    // starting the three load loops again.
    if (!isSupported || sdk->initialised()) return;
    sdk->initialise(AdConstants::charlieAppID + (testMode ? " (test mode)" : ""));
    keepLoaded(AdFormat::Video);
    keepLoaded(AdFormat::Rewarded);
    keepLoaded(AdFormat::Banner);
}

bool CharlieAdListener::isReady(const std::string& placement) const {
    // Readiness needs an initialised sdk first, whatever the placement.
    return sdk->initialised() && sdk->isReady(formatOf(placement));
}

bool CharlieAdListener::rewardedReady() const { return isReady(AdConstants::charlieRewardedVideoID); }

void CharlieAdListener::showAd(AdFormat format) {
    if (format == AdFormat::Video) ShowVideoAd();
    else if (format == AdFormat::Rewarded) ShowRewardedVideoAd();
}

void CharlieAdListener::ShowVideoAd() {
    // show is tried only if the placement is ready. Either refusal ends in the warning with
    // AdConstants::showAd still set, so another network can take the request.
    if (!isReady(AdConstants::charlieVideoID) ||
        !sdk->show(AdFormat::Video, [this](bool) { keepLoaded(AdFormat::Video); })) {
        Debug::LogWarning("video placement " + AdConstants::charlieVideoID + " is not ready");
        return;
    }
    AnalyticsManager::Instance()->adsServed("VIDEO");
    AdConstants::showAd = false;
}

void CharlieAdListener::ShowRewardedVideoAd() {
    // On closing, the result is handled first and then the placement is filled again. An ad closed
    // early counts as Skipped and pays nothing, but is replaced all the same.
    const bool shown = isReady(AdConstants::charlieRewardedVideoID) &&
                       sdk->show(AdFormat::Rewarded, [this](bool ranToEnd) {
                           HandleShowResult(ranToEnd ? ShowResult::Finished : ShowResult::Skipped);
                           keepLoaded(AdFormat::Rewarded);
                       });
    if (!shown) {
        Debug::LogWarning("rewarded placement " + AdConstants::charlieRewardedVideoID + " is not ready");
        return;
    }
    AnalyticsManager::Instance()->adsServed("REWARDED");
    AdConstants::showAd = false;
}

void CharlieAdListener::HandleShowResult(ShowResult result) {
    switch (result) {
        case ShowResult::Finished:
            // The flag marks a reward still owed. It is cleared before GaveReward, so a second
            // Finished result pays nothing.
            if (!AdConstants::isRewardedAd) return;
            AdConstants::isRewardedAd = false;
            if (AdController* c = AdController::instance.get()) c->GaveReward();
            return;
        case ShowResult::Skipped: Debug::LogWarning("The video was skipped before reaching the end."); return;
        case ShowResult::Failed: Debug::LogWarning("The video failed to be shown."); return;
    }
}

// No load is asked for here, because Awake already keeps asking for the banner until it is ready.
void CharlieAdListener::showBannerAd() { sdk->showBanner("COURTVALE - WORLD MAP"); }
void CharlieAdListener::hideBannerAd() { sdk->hideBanner(); }
