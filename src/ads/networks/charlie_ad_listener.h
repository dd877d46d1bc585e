// Network C: a video and a rewarded video by placement, whose loading the network does itself.
#pragma once
#include <memory>

#include "ads/networks/ad_network.h"

class CharlieAdListener : public AdNetwork {
public:
    static constexpr char kLetter = 'C';
    enum class BannerPosition { TOP_LEFT = 0, TOP_CENTER, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_CENTER, BOTTOM_RIGHT, CENTER };
    enum class ShowResult { Finished, Skipped, Failed };
    BannerPosition adposition = BannerPosition::BOTTOM_CENTER;
    bool testMode = false;
    // Whether the network runs on this device.
    static inline bool isSupported = true;
    static void resetStatics() { isSupported = true; }

    void Awake() override;

    void ShowVideoAd();
    void ShowRewardedVideoAd();
    void HandleShowResult(ShowResult result);
    void showBannerAd();
    void hideBannerAd();
    bool isReady(const std::string& placement) const;

    char letter() const override { return kLetter; }
    void showAd(AdFormat format) override;
    bool rewardedReady() const override;
    void showBanner() override { showBannerAd(); }
    void hideBanner() override { hideBannerAd(); }

    std::unique_ptr<SimulatedAdNetwork> sdk = std::make_unique<SimulatedAdNetwork>(kLetter, this);

private:
    // The network keeps each placement filled on its own.
    void keepLoaded(AdFormat f);
    static AdFormat formatOf(const std::string& placement);
};
