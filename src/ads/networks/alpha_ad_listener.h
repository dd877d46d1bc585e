// Network A: interstitial, video interstitial, rewarded ad and a banner; failed loads retry at once.
#pragma once
#include <memory>

#include "ads/networks/ad_network.h"

// Each Show method leaves the next request to the ad's close callback, so a format is loaded again
// once its ad has closed.
class AlphaAdListener : public AdNetwork {
public:
    static constexpr char kLetter = 'A';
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

    void ShowInterstitial();
    void ShowVideoAd();
    void ShowRewardedAd();
    bool isRewardedAdLoaded() const { return sdk->isReady(AdFormat::Rewarded); }

    char letter() const override { return kLetter; }
    void showAd(AdFormat format) override;
    // Asks the sdk itself and not the controller's rewardedAdLoaded flag, so the answer holds even
    // when there is no controller.
    bool rewardedReady() const override { return isRewardedAdLoaded(); }
    // Showing the banner starts a new load each time; nothing is kept ready for it beforehand.
    void showBanner() override { RequestBanner(); }
    void hideBanner() override { HideBannerAd(); }

    // Owned by the adapter. The callbacks handed to it capture this adapter's raw pointer, so they
    // must not run after the adapter is gone.
    std::unique_ptr<SimulatedAdNetwork> sdk = std::make_unique<SimulatedAdNetwork>(kLetter, this);

private:
    void userEarnedReward();
};
