// Network A: interstitial, video interstitial, rewarded ad and a banner; failed loads retry at once.
#pragma once
#include <memory>

#include "ads/networks/simulated_ad_network.h"

class AlphaAdListener : public Behaviour {
public:
    enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
    AdPosition adposition = AdPosition::Top;
    bool TagForChildDirectedTreatment = false;

    void Awake() override;
    void Start() override;

    void RequestStaticAd();
    void RequestVideoAd();
    void RequestAlphaRewardedAd();
    void RequestBanner();
    void HideBannerAd();

    void ShowInterstitial();  // code 1
    void ShowVideoAd();       // code 5
    void ShowRewardedAd();    // code 10
    bool isRewardedAdLoaded() const { return sdk->isReady(AdFormat::Rewarded); }

    std::unique_ptr<SimulatedAdNetwork> sdk = std::make_unique<SimulatedAdNetwork>('A', this);

private:
    void userEarnedReward();
};
