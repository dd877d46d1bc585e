// Records what the game asks of the ad layer until the ad networks are connected; the rating prompt is real.
#include "ads/ad_controller.h"

#include <algorithm>

namespace {
constexpr const char* kRateDialog = "NativeAndroidRateDialogMenu";
}

void AdController::Awake() {
    instance = Handle<AdController>(this);
    DontDestroyOnLoad(gameObject());
}

void AdController::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void AdController::record(const char* op, int value) {
    calls.push_back({op, value});
    Debug::Logf("AdController {} {}", op, value);
}

void AdController::ChangeState() {
    record("ChangeState", static_cast<int>(AdConstants::currentState));
}

void AdController::ShowBannerAd(int bannerAd) { record("ShowBannerAd", bannerAd); }
void AdController::HideBannerAd(int bannerAd) { record("HideBannerAd", bannerAd); }

void AdController::PromptRateMenu() {
    record("PromptRateMenu", 0);
    if (!AdConstants::shouldDisplayRateMenu()) return;
    if (!Resources::Instantiate(kRateDialog)) Debug::LogWarningf("No template at \"{}\"", kRateDialog);
}

AdController* AdController::onUiObject() {
    GameObject* ui = GameObject::FindWithTag("UI");
    return ui ? ui->GetComponent<AdController>() : nullptr;
}

int AdController::countCalls(const std::string& op) {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.op == op; }));
}
