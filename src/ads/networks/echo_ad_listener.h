// Network E: driven by the event texts its SDK sends.
#pragma once
#include <memory>
#include <string>

#include "ads/networks/ad_network.h"

// Adapter that puts network E behind the AdNetwork interface. It owns its SDK object and names
// itself as that object's owner; load results, closes and rewards all meet in onEchoEventReceived,
// whose text decides the next step.
class EchoAdListener : public AdNetwork {
public:
    static constexpr char kLetter = 'E';
    void Start() override;

    void ShowInterstitial();
    void ShowRewardedAd();
    bool isRewardedReady() const { return sdk->isReady(AdFormat::Rewarded); }
    void onEchoEventReceived(const std::string& text);

    char letter() const override { return kLetter; }
    void showAd(AdFormat format) override;
    bool rewardedReady() const override { return isRewardedReady(); }

    std::unique_ptr<SimulatedAdNetwork> sdk = std::make_unique<SimulatedAdNetwork>(kLetter, this);

private:
    void preloadInterstitial();
    void loadRewarded();
};
