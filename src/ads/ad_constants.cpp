// The rating flag of the ad holder and the names of the ad states.
#include "ads/ad_constants.h"

#include "ads/ad_controller.h"
#include "platform/storage/player_prefs.h"

bool AdConstants::shouldDisplayRateMenu() { return PlayerPrefs::GetInt("RATE_KEY", 1) == 1; }

void AdConstants::userHasRatedApp() {
    PlayerPrefs::SetInt("RATE_KEY", 0);
    PlayerPrefs::Save();
    if (auto* c = AdController::instance.get()) c->HideBannerAd(1);
}

const char* AdConstants::stateName(States s) {
    switch (s) {
        case States::OnGameOver: return "OnGameOver";
        case States::OnPlaying: return "OnPlaying";
        case States::OnBecomeActive: return "OnBecomeActive";
        case States::OnPause: return "OnPause";
        case States::OnMainMenu: return "OnMainMenu";
        case States::OnMoreGames: return "OnMoreGames";
        case States::OnHalfSummaryMenu: return "OnHalfSummaryMenu";
        case States::Default: return "Default";
        case States::OnRewarded: return "OnRewarded";
    }
    return "";
}
