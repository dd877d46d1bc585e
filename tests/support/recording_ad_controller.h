// An ad controller that only records what it is asked: tests put it on the "UI" object where the
// game's controller would be, to see the ad moments a screen sends.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "ads/ad_controller.h"

class RecordingAdController : public AdController {
public:
    struct Call {
        std::string op;  // "ChangeState", "ShowBannerAd", "HideBannerAd", "PromptRateMenu"
        int value = 0;   // the banner number, or the ad state for ChangeState
    };
    std::vector<Call> calls;

    // Registers as the instance; no networks, no scene advance.
    void Awake() override { registerInstance(); }
    void ChangeState(AdConstants::States s) override { calls.push_back({"ChangeState", static_cast<int>(s)}); }
    void ShowBannerAd(int b) override { calls.push_back({"ShowBannerAd", b}); }
    void HideBannerAd(int b) override { calls.push_back({"HideBannerAd", b}); }
    void PromptRateMenu() override { calls.push_back({"PromptRateMenu", 0}); }

    // The state of the last ad moment, or -1 without one.
    int lastState() const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->op == "ChangeState") return it->value;
        return -1;
    }
    int count(const std::string& op) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.op == op; }));
    }
    // The recorder on the "UI" object (what the game would reach).
    static RecordingAdController* onUi() { return dynamic_cast<RecordingAdController*>(AdController::onUiObject()); }
};
