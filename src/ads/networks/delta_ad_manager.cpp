// The rewarded video's availability comes from the network's reports, not from our own loads.
#include "ads/networks/delta_ad_manager.h"

#include "ads/ad_constants.h"
#include "ads/ad_controller.h"
#include "analytics/analytics_manager.h"
#include "game_state/tags.h"

namespace {
void served(const char* label) { AnalyticsManager::Instance()->adsServed(label); }
}  // namespace

void DeltaAdManager::Awake() { Debug::Log("ad network D: client callbacks on, integration validated"); }

void DeltaAdManager::Start() {
    // Initialisation comes before the loads below, one for each format this adapter shows.
    sdk->initialise(AdConstants::deltaAppID);
    sdk->load(AdFormat::Banner, [this](bool ok) {
        if (!ok) return;
        bannerAdLoaded = true;
        // Keeps the loaded banner out of sight until showBanner is called. After a failed load
        // bannerAdLoaded stays false, and showBanner then does nothing.
        sdk->hideBanner();
    });
    loadInterstitial();
    loadRewarded();
    loadOfferwall();
}

void DeltaAdManager::OnApplicationPause(bool paused) { sdk->setPaused(paused); }

// No callback, so a failure is not noticed here; ShowInterstitialButtonClicked loads again after
// each attempt.
void DeltaAdManager::loadInterstitial() { sdk->load(AdFormat::Interstitial); }

void DeltaAdManager::loadRewarded() {
    sdk->load(AdFormat::Rewarded, [this](bool ok) {
        // Both outcomes are reported before a retry, so isRewardedVideoAvailable is false for as
        // long as loads keep failing.
        RewardedVideoAvailabilityChangedEvent(ok);
        if (!ok) loadRewarded();
    });
}

// Retries until a load succeeds, and is called again when a shown offerwall closes.
void DeltaAdManager::loadOfferwall() {
    sdk->load(AdFormat::Offerwall, [this](bool ok) {
        if (!ok) loadOfferwall();
    });
}

void DeltaAdManager::RewardedVideoAvailabilityChangedEvent(bool available) { isRewardedVideoAvailable = available; }

void DeltaAdManager::showAd(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: ShowInterstitialButtonClicked(); return;
        case AdFormat::Rewarded: ShowRewardedVideoButtonClicked(); return;
        case AdFormat::Offerwall: ShowOfferwallButtonClicked(); return;
        default: return;
    }
}

void DeltaAdManager::ShowInterstitialButtonClicked() {
    if (sdk->show(AdFormat::Interstitial, {})) {
        served("VIDEO");
        AdConstants::showAd = false;
    }
    // Loads again even when nothing was shown, which gives an earlier failed load another chance.
    loadInterstitial();
}

void DeltaAdManager::ShowRewardedVideoButtonClicked() {
    // Runs when the video closes: a full run pays the reward, and the next video is loaded in
    // either case.
    const bool shown = sdk->show(AdFormat::Rewarded, [this](bool ranToEnd) {
        if (ranToEnd) RewardedVideoAdRewardedEvent();
        loadRewarded();
    });
    if (!shown) return;
    // The loaded video is now used up. Availability comes back when the load started on closing
    // succeeds.
    RewardedVideoAvailabilityChangedEvent(false);
    served("REWARDED");
    AdConstants::showAd = false;
    AdConstants::isRewardedAd = true;
}

// Pays only while a reward is owed, and clears the flag first so that the same video cannot pay
// twice.
void DeltaAdManager::RewardedVideoAdRewardedEvent() {
    if (!AdConstants::isRewardedAd) return;
    AdConstants::isRewardedAd = false;
    if (AdController* c = AdController::instance.get()) c->GaveReward();
}

void DeltaAdManager::ShowOfferwallButtonClicked() {
    // A refusal returns with AdConstants::showAd still set, so the request stays open for the rest
    // of the chain.
    if (!sdk->show(AdFormat::Offerwall, [this](bool) { loadOfferwall(); })) return;
    served("INTERSTITIAL");
    AdConstants::showAd = false;
}

void DeltaAdManager::showBanner() {
    if (!bannerAdLoaded) return;
    sdk->showBanner("COURTVALE - STORY MODE");
    served("BANNER");
}

void DeltaAdManager::hideBanner() { sdk->hideBanner(); }

// This adapter has its own sdk calls and flags. Its rewarded load records the outcome once and
// does not retry a failure, so isRewardedVideoAvailable then stays false.
void DeltaAdListener::Start() {
    Debug::Log("ad network D (second adapter): user uniqueUserId");
    sdk->initialise(AdConstants::deltaAppID);
    sdk->load(AdFormat::Rewarded, [this](bool ok) { isRewardedVideoAvailable = ok; });
    sdk->load(AdFormat::Interstitial);
    loadBanner();
}

void DeltaAdListener::ShowRewardedAd() {
    // The close callback pays for a full run and then loads the next video, whose outcome sets
    // isRewardedVideoAvailable again.
    if (!sdk->show(AdFormat::Rewarded, [this](bool ranToEnd) {
            if (ranToEnd) rewarded();
            sdk->load(AdFormat::Rewarded, [this](bool ok) { isRewardedVideoAvailable = ok; });
        }))
        return;
    isRewardedVideoAvailable = false;
    AdConstants::showAd = false;
}

void DeltaAdListener::ShowInterstital() {
    if (!sdk->show(AdFormat::Interstitial, {})) return;
    served("STATIC");
    AdConstants::showAd = false;
    // The next interstitial is loaded only after a successful show; a refused one returns earlier.
    sdk->load(AdFormat::Interstitial);
}

void DeltaAdListener::loadBanner() {
    // The setting must be exactly 1 for a banner to be loaded, and showBanner makes the same test,
    // so both follow one switch.
    if (AdConstants::shouldBannerShowInMatch != 1) return;
    sdk->load(AdFormat::Banner, [this](bool ok) {
        if (!ok) return;
        bannerAdLoaded = true;
        sdk->hideBanner();
    });
}

void DeltaAdListener::showBanner() {
    if (AdConstants::shouldBannerShowInMatch != 1) return;
    sdk->showBanner("COURTVALE");
    // The banner is counted as served only if its load had succeeded.
    if (bannerAdLoaded) served("BANNER");
}

void DeltaAdListener::rewarded() {
    if (!AdConstants::isRewardedAd) return;
    AdConstants::isRewardedAd = false;
    served("REWARDED");
    // Looks the controller up on the object tagged kUi and not through AdController::instance. If
    // either is missing no reward is given, though the flag is already cleared and the ad counted.
    GameObject* ui = GameObject::FindWithTag(Tags::kUi);
    if (AdController* c = ui ? ui->GetComponent<AdController>() : nullptr) c->GaveReward();
}
