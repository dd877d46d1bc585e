// Each request makes a new ad for its unit; a failed load or a closed ad asks again.
#include "ads/networks/alpha_ad_listener.h"

#include "ads/ad_constants.h"
#include "ads/ad_controller.h"
#include "analytics/analytics_manager.h"

namespace {
void served(const char* label) { AnalyticsManager::Instance()->adsServed(label); }
}  // namespace

// The sdk is initialised here so that it comes before the loads that Start asks for.
void AlphaAdListener::Awake() { sdk->initialise(AdConstants::alphaAppID); }

void AlphaAdListener::Start() {
    RequestAlphaRewardedAd();
    RequestStaticAd();
    RequestVideoAd();
}

// Drops the previous interstitial before loading its replacement. A failed load calls this method
// again, so the destroy is repeated with each retry.
void AlphaAdListener::RequestStaticAd() {
    sdk->destroy(AdFormat::Interstitial);
    sdk->load(AdFormat::Interstitial, [this](bool ok) {
        if (!ok) RequestStaticAd();
    });
}

void AlphaAdListener::RequestVideoAd() {
    sdk->destroy(AdFormat::Video);
    sdk->load(AdFormat::Video, [this](bool ok) {
        if (!ok) RequestVideoAd();
    });
}

void AlphaAdListener::RequestAlphaRewardedAd() {
    sdk->load(AdFormat::Rewarded, [this](bool ok) {
        // The controller's flag follows both outcomes, so a failed load clears it until a retry
        // succeeds. With no controller the flag is skipped but the retry still happens.
        if (AdController* c = AdController::instance.get()) c->rewardedAdLoaded = ok;
        if (!ok) RequestAlphaRewardedAd();
    });
}

// Takes the old strip down and loads a new one each time. The strip appears from the load
// callback, so a failed load leaves no banner, and this format is not asked for again.
void AlphaAdListener::RequestBanner() {
    sdk->hideBanner();
    sdk->destroy(AdFormat::Banner);
    served("BANNER");
    sdk->load(AdFormat::Banner, [this](bool ok) {
        if (ok) sdk->showBanner("COURTVALE - play the KNOCKOUT CUP");
    });
}

void AlphaAdListener::HideBannerAd() { sdk->hideBanner(); }

void AlphaAdListener::showAd(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: ShowInterstitial(); return;
        case AdFormat::Video: ShowVideoAd(); return;
        case AdFormat::Rewarded: ShowRewardedAd(); return;
        default: return;
    }
}

void AlphaAdListener::ShowInterstitial() {
    // When show refuses, AdConstants::showAd stays set, which lets the chain go on to another
    // network. The next interstitial is requested when this one closes.
    if (!sdk->show(AdFormat::Interstitial, [this](bool) { RequestStaticAd(); })) {
        Debug::Log("Interstitial is not ready yet");
        return;
    }
    served("INTERSTITIAL");
    AdConstants::showAd = false;
}

void AlphaAdListener::ShowVideoAd() {
    if (!sdk->show(AdFormat::Video, [this](bool) { RequestVideoAd(); })) return;
    served("VIDEO");
    AdConstants::showAd = false;
}

void AlphaAdListener::ShowRewardedAd() {
    // Runs when the ad closes. The reward is paid if the ad ran to its end, and the replacement is
    // requested either way; the controller's flag stays false until that load succeeds.
    const bool shown = sdk->show(AdFormat::Rewarded, [this](bool ranToEnd) {
        if (ranToEnd) userEarnedReward();
        if (AdController* c = AdController::instance.get()) c->rewardedAdLoaded = false;
        RequestAlphaRewardedAd();
    });
    if (!shown) {
        Debug::Log("Rewarded ad is not ready yet");
        return;
    }
    served("REWARDED");
    AdConstants::showAd = false;
    AdConstants::isRewardedAd = true;
}

// isRewardedAd is set when a rewarded ad is shown and cleared here before paying, so a second call
// for the same ad gives nothing.
void AlphaAdListener::userEarnedReward() {
    if (!AdConstants::isRewardedAd) return;
    AdConstants::isRewardedAd = false;
    if (AdController* c = AdController::instance.get()) c->GaveReward();
}
