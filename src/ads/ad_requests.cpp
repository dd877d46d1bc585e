// Screens reach the ad layer only through these calls.
#include "ads/ad_requests.h"

#include "ads/ad_controller.h"
#include "ads/plugin_callback_manager.h"

namespace AdRequests {
bool request(AdConstants::States state) {
    AdController* ad = AdController::onUiObject();
    if (!ad) return false;
    ad->ChangeState(state);
    return true;
}

bool requestRewarded(GameConstants::AdRewardStates reward) {
    // Set before the request, because the rewarded flow may raise its events while the request is
    // still running.
    GameConstants::rewardCurrentState = reward;
    return request(AdConstants::States::OnRewarded);
}

bool requestCountryUnlock(int country) {
    PluginCallBackManager::cLevel = country;
    return requestRewarded(GameConstants::AdRewardStates::MapLevel);
}

bool mainMenuOpened() {
    hideBanner(1);
    // Taken and cleared before the request, so the first opening is used up even when no
    // controller receives it.
    const bool first = AdConstants::isfirstTime;
    AdConstants::isfirstTime = false;
    return request(first ? AdConstants::States::OnBecomeActive : AdConstants::States::OnMainMenu);
}

void showBanner(int banner) {
    if (AdController* ad = AdController::onUiObject()) ad->ShowBannerAd(banner);
}

void hideBanner(int banner) {
    if (AdController* ad = AdController::onUiObject()) ad->HideBannerAd(banner);
}
}  // namespace AdRequests
