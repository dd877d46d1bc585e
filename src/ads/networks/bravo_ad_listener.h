// Network B: an interstitial reloaded after every show, and a rewarded video that pays on closing.
#pragma once
#include <memory>

#include "ads/networks/simulated_ad_network.h"

class BravoAdListener : public Behaviour {
public:
    enum class RewardedAdState { DEFAULT = 0, LOADING = 1, LOADED = 2, SHOWN = 3, FAILED = 4, NOT_AVAILABLE = 5 };
    bool isLoaded = false;
    bool isRewardedLoaded = false;
    bool didClose = false;
    RewardedAdState state = RewardedAdState::DEFAULT;

    void Awake() override;
    void Start() override;

    void LoadInterstitial();
    void LoadRewardedVideo();
    void ShowStaticAd();       // code 2
    void ShowRewardedVideo();  // code 11
    // A 50-pixel banner; no code asks for it.
    void ShowBannerAd();
    void HideBannerAd();

    std::unique_ptr<SimulatedAdNetwork> sdk = std::make_unique<SimulatedAdNetwork>('B', this);

private:
    void rewardedVideoClosed();
};
