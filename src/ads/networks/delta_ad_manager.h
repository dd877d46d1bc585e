// Network D: interstitial, rewarded video, offer wall and a banner that stays hidden until asked.
#pragma once
#include <memory>

#include "ads/networks/ad_network.h"

class DeltaAdManager : public AdNetwork {
public:
    static constexpr char kLetter = 'D';
    bool isRewardedVideoAvailable = false;
    bool bannerAdLoaded = false;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    void ShowInterstitialButtonClicked();
    void ShowRewardedVideoButtonClicked();
    void ShowOfferwallButtonClicked();
    void showBanner() override;
    void hideBanner() override;

    char letter() const override { return kLetter; }
    void showAd(AdFormat format) override;
    bool rewardedReady() const override { return isRewardedVideoAvailable; }
    // The network's availability report for its rewarded video.
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdRewardedEvent();

    std::unique_ptr<SimulatedAdNetwork> sdk = std::make_unique<SimulatedAdNetwork>(kLetter, this);

private:
    void loadInterstitial();
    void loadRewarded();
    void loadOfferwall();
};

// An older adapter of network D that the controller does not use. Like every adapter it pays only
// while a rewarded request is open, so a reward that reaches both D adapters pays once.
class DeltaAdListener : public Behaviour {
public:
    bool isRewardedVideoAvailable = false;
    bool bannerAdLoaded = false;

    void Start() override;
    void ShowRewardedAd();
    void ShowInterstital();
    void loadBanner();
    void showBanner();

    std::unique_ptr<SimulatedAdNetwork> sdk = std::make_unique<SimulatedAdNetwork>(DeltaAdManager::kLetter, this);

private:
    void rewarded();
};
