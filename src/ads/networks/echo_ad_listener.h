// Network E: driven by the event texts its SDK sends.
#pragma once
#include <memory>
#include <string>

#include "ads/networks/simulated_ad_network.h"

class EchoAdListener : public Behaviour {
public:
    void Start() override;

    void ShowInterstitial();  // code 4
    void ShowRewardedAd();    // code 8
    bool isRewardedReady() const { return sdk->isReady(AdFormat::Rewarded); }
    void onEchoEventReceived(const std::string& text);

    std::unique_ptr<SimulatedAdNetwork> sdk = std::make_unique<SimulatedAdNetwork>('E', this);

private:
    void preloadInterstitial();
    void loadRewarded();
};
