// Network C: a video and a rewarded video by placement, whose loading the network does itself.
#pragma once
#include <memory>

#include "ads/networks/simulated_ad_network.h"

class CharlieAdListener : public Behaviour {
public:
    enum class BannerPosition { TOP_LEFT = 0, TOP_CENTER, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_CENTER, BOTTOM_RIGHT, CENTER };
    enum class ShowResult { Finished, Skipped, Failed };
    BannerPosition adposition = BannerPosition::BOTTOM_CENTER;
    bool testMode = false;
    // Whether the network runs on this device.
    static inline bool isSupported = true;
    static void resetStatics() { isSupported = true; }

    void Awake() override;

    void ShowVideoAd();          // code 6
    void ShowRewardedVideoAd();  // code 9
    void HandleShowResult(ShowResult result);
    void showBannerAd();
    void hideBannerAd();
    bool isReady(const std::string& placement) const;

    std::unique_ptr<SimulatedAdNetwork> sdk = std::make_unique<SimulatedAdNetwork>('C', this);

private:
    // The network keeps each placement filled on its own.
    void keepLoaded(AdFormat f);
    static AdFormat formatOf(const std::string& placement);
};
