// The ad controller on the persistent ad object (tag "UI"): it alone decides whether and which ad
// a screen's ad moment gets, runs the rewarded flow, the banners, more-games and the rating prompt.
//
// Screens do not call it directly: they use AdRequests (ads/ad_requests.h).
#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ads/ad_constants.h"
#include "ads/ad_event.h"
#include "platform/core/core.h"

class AdNetwork;

class AdController : public Behaviour {
public:
    static constexpr const char* kTemplate = "AdController";
    // Key of the delayed scene advance (a run that loads its scenes itself cancels it).
    static constexpr const char* kSceneAdvance = "LoadScene";
    static constexpr int64_t kEarliest = std::numeric_limits<int64_t>::min();

    static inline Handle<AdController> instance;
    static inline AdEvent loadNextScene;
    static inline AdEvent gaveRewardMethod;
    static inline AdEvent noRewardedVideoMethod;

    bool rewardedAdLoaded = false;
    // Unix seconds of the last return to the foreground; the earliest date until then.
    int64_t oldDate = kEarliest;
    // The adapters on this object, in the order of the network table (ads/networks/ad_networks.h).
    std::vector<Handle<AdNetwork>> networks;
    Handle<GameObject> bannerCanvas;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Virtual so that tests can put a recording controller in its place.
    // An ad moment: decides whether and which ad `state` gets (the screen's request passes it).
    virtual void ChangeState(AdConstants::States state);
    virtual void ShowBannerAd(int bannerAd);
    virtual void HideBannerAd(int bannerAd);
    virtual void PromptRateMenu();

    void DecideandCallAd(const std::string& value);
    void DecideAd(const std::string& value) { DecideandCallAd(value); }
    // Runs one ad code (ads/ad_codes.h).
    void ShowAd(int value);
    // The adapter of network `letter` on this object, or none.
    AdNetwork* network(char letter) const;
    void ShowMoreGames();
    void MoreGames() { ShowMoreGames(); }
    bool isRewardedVideoAvailable();
    void NoRewardedAdAvailable();
    void GaveReward();
    void LoadScene();
    // Accepted and ignored.
    void ShowAdaptiveBannerAd() {}
    void HideAdaptiveBannerAd() {}
    void showNativeBannerAd() {}
    void hideNativeBannerAd() {}
    void backButtonClicked() {}

    // The controller on the object tagged "UI", or none.
    static AdController* onUiObject();
    static void resetStatics();

protected:
    // Registers this controller as the instance, kept across scenes, without starting anything.
    void registerInstance();

private:
    static void served(const std::string& label);
};
