// The ad holder's start values, the rating flag and the installed-app check.
#include "ads/ad_constants.h"

#include "ads/ad_controller.h"
#include "platform/device/application.h"
#include "platform/storage/player_prefs.h"
#include "game_state/pref_keys.h"

// Holds the rating flag's read and write, a lookup among installed apps, state names for display,
// and the reset of the shared ad settings. The flag lives in the preference store and defaults to
// 1, so prompts are allowed until the user has rated; the reset covers the in-memory fields and
// leaves that flag alone.
bool AdConstants::shouldDisplayRateMenu() { return PlayerPrefs::GetInt(PrefKeys::kRate, 1) == 1; }

void AdConstants::userHasRatedApp() {
    PlayerPrefs::SetInt(PrefKeys::kRate, 0);
    PlayerPrefs::Save();
    // The flag is already saved at this point, so a run without a controller still stops the
    // prompts.
    if (auto* c = AdController::instance.get()) c->HideBannerAd(1);
}

// Compares whole names exactly, including case; a prefix of an installed package does not match.
bool AdConstants::checkPackageAppIsPresent(const std::string& package) {
    for (const std::string& p : Application::installedPackages())
        if (p == package) return true;
    return false;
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

// Repeats the initial values written in the header, so a field added or changed there needs the
// same value here, or a reset leaves it different from a fresh start.
void AdConstants::resetStatics() {
    isInternetConnected = false;
    alphaAppID.clear();
    alphaBanner = kAlphaTestBanner;
    alphaStatic = kAlphaTestStatic;
    alphaVideo = kAlphaTestVideo;
    alphaRewarded = kAlphaTestRewarded;
    alphaNative = kAlphaTestNative;
    charlieAppID = kCharlieGame;
    charlieVideoID = kCharlieVideo;
    charlieRewardedVideoID = kCharlieRewarded;
    charlieBannerID = kCharlieBanner;
    bravoAppID.clear();
    bravoBannerID.clear();
    bravoInterstitial.clear();
    bravoRewardedID.clear();
    echoAppID.clear();
    deltaAppID.clear();
    packageName.clear();
    adAfterPlay = 0;
    mainmenucount_local = gameovercount_local = pausemenucount_local = onbecomeactivecount_local =
        onplayingcount_local = 0;
    // A count of 0 turns its state off: ChangeState returns before it advances the local counter.
    mainmenucount = gameovercount = pausemenucount = onbecomeactivecount = onplayingcount = 0;
    timeToDelayAds = 5.0f;
    moreGamesPreferenceItem = 0;
    promotedGameLink.clear();
    developerAccountLink.clear();
    isfirstTime = true;
    showAd = false;
    isRewardedAd = false;
    // Goes through pointers so that the shared strings themselves are cleared, not copies.
    for (std::string* s : {&onBecomeActiveValues, &onMainMenuValues, &onPlayingValues, &onPauseValues,
                           &onHalfSummaryMenuValues, &onGameoverValues, &onRewardedValues})
        s->clear();
    adSwitch = 1;
    shouldBannerShowInMatch = 1;
    crossPromoArray = {"", "", "image.png", "", "", "icon.png"};
    crossPromoVideoAd = {"", "", "videoFile.mp4"};
}
