// The rewarded video pays when it closes, however early: that is how this network reports it.
#include "ads/networks/bravo_ad_listener.h"

#include "ads/ad_constants.h"
#include "ads/ad_controller.h"
#include "analytics/analytics_manager.h"

void BravoAdListener::Awake() {
    sdk->initialise(AdConstants::bravoAppID);
    LoadInterstitial();
}

void BravoAdListener::Start() { LoadRewardedVideo(); }

void BravoAdListener::LoadInterstitial() {
    // A failed load is not repeated from here; ShowStaticAd asks again the next time an
    // interstitial is wanted.
    sdk->load(AdFormat::Interstitial, [this](bool ok) {
        if (ok) isLoaded = true;
    });
}

void BravoAdListener::showAd(AdFormat format) {
    if (format == AdFormat::Interstitial) ShowStaticAd();
    else if (format == AdFormat::Rewarded) ShowRewardedVideo();
}

void BravoAdListener::ShowStaticAd() {
    if (isLoaded && sdk->show(AdFormat::Interstitial, {})) {
        AnalyticsManager::Instance()->adsServed("INTERSTITIAL");
        AdConstants::showAd = false;
        isLoaded = false;
    }
    // Reached whether or not an ad was shown, so a request that found nothing still prepares for
    // the next one.
    LoadInterstitial();
}

void BravoAdListener::LoadRewardedVideo() {
    // Keeps a second load from starting while one is running or waiting to be shown. A caller that
    // wants a new ad must first move state away from LOADED.
    if (state == RewardedAdState::LOADING || state == RewardedAdState::LOADED) return;
    state = RewardedAdState::LOADING;
    sdk->load(AdFormat::Rewarded, [this](bool ok) {
        if (ok) {
            state = RewardedAdState::LOADED;
            didClose = false;
            isRewardedLoaded = true;
        } else {
            // Nothing retries at once. The next ShowRewardedVideo finds isRewardedLoaded false and
            // loads again, since FAILED passes the guard above.
            state = RewardedAdState::FAILED;
        }
    });
}

void BravoAdListener::ShowRewardedVideo() {
    if (!isRewardedLoaded) {
        LoadRewardedVideo();
        return;
    }
    if (!sdk->show(AdFormat::Rewarded, [this](bool) { rewardedVideoClosed(); })) {
        isRewardedLoaded = false;
        // Without this step state would still be LOADED and LoadRewardedVideo would return without
        // loading.
        state = RewardedAdState::DEFAULT;
        LoadRewardedVideo();
        return;
    }
    // state stays LOADED while the ad plays, so another request in that time neither shows nor
    // loads one. rewardedVideoClosed ends this.
    isRewardedLoaded = false;
    AdConstants::isRewardedAd = true;
    AdConstants::showAd = false;
}

void BravoAdListener::rewardedVideoClosed() {
    didClose = true;
    // Leaving LOADED is what lets the LoadRewardedVideo call at the end go through.
    state = RewardedAdState::SHOWN;
    if (AdConstants::isRewardedAd) {
        // Cleared before paying, so one shown ad pays at most once.
        AdConstants::isRewardedAd = false;
        AnalyticsManager::Instance()->adsServed("REWARDED");
        if (AdController* c = AdController::instance.get()) c->GaveReward();
    }
    LoadRewardedVideo();
}

void BravoAdListener::ShowBannerAd() {
    sdk->load(AdFormat::Banner, [this](bool ok) {
        if (ok) sdk->showBanner("COURTVALE");
    });
}

void BravoAdListener::HideBannerAd() {
    sdk->hideBanner();
    sdk->destroy(AdFormat::Banner);
}
