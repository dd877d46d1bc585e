// Network B: an interstitial reloaded after every show, and a rewarded video that pays on closing.
#pragma once
#include <memory>

#include "ads/networks/ad_network.h"

class BravoAdListener : public AdNetwork {
public:
    static constexpr char kLetter = 'B';
    enum class RewardedAdState { DEFAULT = 0, LOADING = 1, LOADED = 2, SHOWN = 3, FAILED = 4, NOT_AVAILABLE = 5 };
    bool isLoaded = false;
    bool isRewardedLoaded = false;
    bool didClose = false;
    RewardedAdState state = RewardedAdState::DEFAULT;

    void Awake() override;
    void Start() override;

    void LoadInterstitial();
    void LoadRewardedVideo();
    void ShowStaticAd();
    void ShowRewardedVideo();
    // A 50-pixel banner; no banner number asks for it.
    void ShowBannerAd();
    void HideBannerAd();

    char letter() const override { return kLetter; }
    void showAd(AdFormat format) override;
    bool rewardedReady() const override { return isRewardedLoaded; }

    std::unique_ptr<SimulatedAdNetwork> sdk = std::make_unique<SimulatedAdNetwork>(kLetter, this);

private:
    void rewardedVideoClosed();
};
