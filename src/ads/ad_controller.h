// The ad controller as the match and menus call it; the ad networks are not connected yet, so it records the requests.
#pragma once
#include <string>
#include <vector>

#include "ads/ad_constants.h"
#include "platform/core/core.h"

class AdController : public Behaviour {
public:
    static inline Handle<AdController> instance;

    // One request as the controller received it.
    struct Call {
        std::string op;   // "ChangeState", "ShowBannerAd", "HideBannerAd", "PromptRateMenu"
        int value = 0;    // the banner number, or the ad state for ChangeState
    };
    // What was asked of the controller since the last reset, oldest first.
    static inline std::vector<Call> calls;

    void Awake() override;
    void OnDestroy() override;

    void ChangeState();
    void ShowBannerAd(int bannerAd);
    void HideBannerAd(int bannerAd);
    // Offers the rating dialog while the user has not rated.
    void PromptRateMenu();

    // The controller on the object tagged "UI", or none.
    static AdController* onUiObject();
    static int countCalls(const std::string& op);

    static void resetStatics() {
        instance.reset();
        calls.clear();
    }

private:
    void record(const char* op, int value);
};
