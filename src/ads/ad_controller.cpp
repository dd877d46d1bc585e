// Filters a request (switch, rewarded availability, after-play lock, foreground delay, counts),
// then walks the state's chain of ad codes until one of them shows an ad.
#include "ads/ad_controller.h"

#include <charconv>

#include "ads/ad_codes.h"
#include "ads/networks/ad_network.h"
#include "ads/networks/ad_networks.h"
#include "ads/promotion/ui_load_texture.h"
#include "ads/promotion/video_downloader.h"
#include "analytics/analytics_manager.h"
#include "platform/device/application.h"
#include "platform/device/screen.h"
#include "game_state/tags.h"

namespace {
// Turns a screen's ad moment into calls on network adapters, promotion objects and events.
// ChangeState picks the chain for the state, DecideandCallAd splits it into codes, and ShowAd
// looks each code up and acts on it. The shared flag showAd links them: ChangeState sets it, and
// the walk goes on until it is cleared or the chain runs out. The adapters are collected in Awake,
// so network codes and banner calls find nothing before that.
constexpr const char* kRateDialog = "NativeAndroidRateDialogMenu";
using S = AdConstants::States;

// The count, local counter and chain of a counted state.
struct Counted {
    // These point at the shared fields of AdConstants, so advancing the local counter through them
    // lasts across requests.
    int* count;
    int* local;
    std::string* chain;
};

// Fills `out` just for the five states it returns true for; otherwise `out` is left as it was and
// must not be dereferenced.
bool counted(S s, Counted& out) {
    switch (s) {
        case S::OnGameOver:
            out = {&AdConstants::gameovercount, &AdConstants::gameovercount_local, &AdConstants::onGameoverValues};
            return true;
        case S::OnPlaying:
            out = {&AdConstants::onplayingcount, &AdConstants::onplayingcount_local, &AdConstants::onPlayingValues};
            return true;
        case S::OnBecomeActive:
            out = {&AdConstants::onbecomeactivecount, &AdConstants::onbecomeactivecount_local,
                   &AdConstants::onBecomeActiveValues};
            return true;
        case S::OnPause:
            out = {&AdConstants::pausemenucount, &AdConstants::pausemenucount_local, &AdConstants::onPauseValues};
            return true;
        case S::OnMainMenu:
            out = {&AdConstants::mainmenucount, &AdConstants::mainmenucount_local, &AdConstants::onMainMenuValues};
            return true;
        default: return false;
    }
}

// A chain token is a decimal integer, optionally signed; anything else is a configuration fault.
std::optional<int> parseCode(std::string_view t) {
    int v = 0;
    const char* b = t.data();
    const char* e = t.data() + t.size();
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    // from_chars stops at the first character it can't use, so comparing p with the end rejects
    // "6x". Empty tokens, leading spaces and numbers too large for an int are refused as well.
    if (b == e || ec != std::errc() || p != e) return std::nullopt;
    return v;
}
}  // namespace

void AdController::served(const std::string& label) { AnalyticsManager::Instance()->adsServed(label); }

void AdController::registerInstance() {
    instance = Handle<AdController>(this);
    DontDestroyOnLoad(gameObject());
}

void AdController::Awake() {
    registerInstance();
    if (GameObject* b = bannerCanvas.get()) b->SetActive(false);
    networks.clear();
    // Adapters are held through handles, so later loops test get() before using one.
    for (AdNetwork* n : gameObject()->GetComponents<AdNetwork>()) networks.emplace_back(n);
    Screen::sleepTimeout = Screen::NeverSleep;
    // The key lets a run that loads its own scenes cancel this one-second advance.
    invoke(1.0f, [this] { LoadScene(); }, kSceneAdvance);
}

void AdController::OnDestroy() {
    // If another controller has registered since, its entry must survive the destruction of this
    // one.
    if (instance.get() == this) instance.reset();
}

void AdController::OnApplicationPause(bool paused) {
    // Stamps the return to the foreground, from which ChangeState measures the ad delay. Going to
    // the background changes nothing.
    if (!paused) oldDate = Clock::now();
}

void AdController::ChangeState(S state) {
    if (AdConstants::adSwitch == 0) return;
    // Checked before showAd is set, so a rewarded request with nothing loaded raises the no-reward
    // event and starts no chain.
    if (state == S::OnRewarded && !isRewardedVideoAvailable()) {
        NoRewardedAdAvailable();
        return;
    }
    AdConstants::showAd = true;
    // Must come before the lock test below, so that these two states lift the after-play lock for
    // themselves and for later requests. The foreground delay still applies to them.
    if (state == S::OnHalfSummaryMenu || state == S::OnGameOver) AdConstants::adAfterPlay = 0;
    if (state != S::OnRewarded && state != S::OnMoreGames) {
        // The sum is done in double because adding a float to whole Unix seconds would round to
        // steps of many seconds. With a return at 1000 and a delay of 5, requests at 1004 are
        // early and those at 1005 pass.
        const bool early = oldDate != kEarliest &&
                           static_cast<double>(Clock::now()) < static_cast<double>(oldDate) + AdConstants::timeToDelayAds;
        if (early || AdConstants::adAfterPlay != 0) {
            Debug::Log(AdConstants::adAfterPlay == 1 ? "ad after play called" : "ad not served due to time delay");
            return;
        }
    }
    std::string chain;
    Counted c{};
    if (counted(state, c)) {
        // Also keeps the remainder below from dividing by zero.
        if (*c.count <= 0) return;
        ++*c.local;
        // With a count of 3, requests 3, 6 and 9 go on to the chain. Requests refused by the delay
        // or lock returned earlier and are not counted.
        if (*c.local % *c.count != 0) return;
        chain = *c.chain;
    } else if (state == S::OnMoreGames) {
        ShowMoreGames();
        return;
    } else if (state == S::OnHalfSummaryMenu) {
        chain = AdConstants::onHalfSummaryMenuValues;
    } else if (state == S::OnRewarded) {
        // Marks a rewarded request as open; without it the NoReward code does nothing.
        AdConstants::isRewardedAd = true;
        chain = AdConstants::onRewardedValues;
    } else {
        return;
    }
    DecideandCallAd(chain);
}

// Does nothing unless showAd is already set. For "6+5+1" it runs code 6, then 5 and 1 as long as
// showAd stays true. A bad or empty token is logged and skipped, and the walk continues.
void AdController::DecideandCallAd(const std::string& value) {
    size_t start = 0;
    while (AdConstants::showAd) {
        const size_t plus = value.find('+', start);
        const std::string_view token =
            std::string_view(value).substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        if (auto code = parseCode(token)) ShowAd(*code);
        else Debug::LogWarning("ad chain \"" + value + "\": skipped the token \"" + std::string(token) + "\"");
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
}

// The first live adapter with the letter wins; a destroyed one is passed over.
AdNetwork* AdController::network(char letter) const {
    for (const Handle<AdNetwork>& n : networks)
        if (AdNetwork* a = n.get(); a && a->letter() == letter) return a;
    return nullptr;
}

void AdController::ShowAd(int value) {
    Debug::Logf("AD CASE : {}", value);
    // Code 6, for example, finds network 'C' with the video format. An unknown code, or a network
    // without an adapter here, leaves showAd alone, so the chain moves to its next code.
    const AdCode* code = findAdCode(value);
    if (!code) return;
    switch (code->action) {
        case AdCodeAction::Network:
            if (AdNetwork* n = network(code->network)) n->showAd(code->format);
            return;
        case AdCodeAction::Off: served("OFF"); return;
        case AdCodeAction::NoReward:
            if (!AdConstants::isRewardedAd) return;
            // Both flags are cleared before the event is raised, so subscribers find the request
            // closed.
            AdConstants::isRewardedAd = false;
            AdConstants::showAd = false;
            served("NO REWARD AVAILABLE");
            NoRewardedAdAvailable();
            return;
        case AdCodeAction::NoAds:
            served(std::string("NO-ADS-") + (AdConstants::isInternetConnected ? "True" : "False"));
            return;
        case AdCodeAction::PromoImage:
            if (UILoadTexture* p = UILoadTexture::instance.get(); p && p->isAdLoaded) {
                p->showCrossPromoStaticAd();
                served("CP-INTERSTITIAL");
            }
            return;
        case AdCodeAction::PromoVideo:
            if (VideoDownloader* v = VideoDownloader::instance.get(); v && v->isAdLoaded) {
                v->playVideo();
                served("CP-VIDEO");
            }
            // Cleared even when no video was loaded, so in "26+1" code 1 is not reached.
            AdConstants::showAd = false;
            return;
    }
}

void AdController::ShowMoreGames() {
    switch (AdConstants::moreGamesPreferenceItem) {
        case 3:
            // Passes through the game-over rules again: the lock is lifted, the delay is tested
            // and the game-over counter advances.
            ChangeState(S::OnGameOver);
            return;
        case 2: Application::OpenURL(AdConstants::promotedGameLink); return;
        case 1: Application::OpenURL(AdConstants::developerAccountLink); return;
        default: return;
    }
}

bool AdController::isRewardedVideoAvailable() {
    // Network A also reports its loads to the controller (rewardedAdLoaded).
    bool available = rewardedAdLoaded;
    for (const Handle<AdNetwork>& n : networks)
        if (AdNetwork* a = n.get()) available = available || a->rewardedReady();
    Debug::Log(available ? "rewarded Available" : "rewarded not available");
    return available;
}

void AdController::NoRewardedAdAvailable() {
    served("NO-REWARDED");
    noRewardedVideoMethod.raise();
}

void AdController::GaveReward() { gaveRewardMethod.raise(); }

void AdController::LoadScene() {
    // Moving on to the next scene is left to the subscribers; with none, the errors below are
    // logged and no scene is loaded from here.
    if (loadNextScene.hasSubscribers()) {
        loadNextScene.raise();
        return;
    }
    Debug::LogError("You might haven't written code for scene loading in PluginCallBackManager like I did in SceneLoadingScript.");
    Debug::LogError("-> Add SceneLoadingScript Logic in PluginCallBackManager");
}

void AdController::ShowBannerAd(int bannerAd) {
    if (AdConstants::shouldBannerShowInMatch != 1) return;
    if (const AdNetworkEntry* e = adNetworkForBanner(bannerAd))
        if (AdNetwork* n = network(e->letter)) n->showBanner();
}

void AdController::HideBannerAd(int bannerAd) {
    // Unlike showing, hiding ignores shouldBannerShowInMatch, so a banner already up can be
    // removed after the setting is turned off.
    if (const AdNetworkEntry* e = adNetworkForBanner(bannerAd))
        if (AdNetwork* n = network(e->letter)) n->hideBanner();
}

void AdController::PromptRateMenu() {
    if (!AdConstants::shouldDisplayRateMenu()) return;
    if (!Resources::Instantiate(kRateDialog)) Debug::LogWarningf("No template at \"{}\"", kRateDialog);
}

AdController* AdController::onUiObject() {
    GameObject* ui = GameObject::FindWithTag(Tags::kUi);
    return ui ? ui->GetComponent<AdController>() : nullptr;
}

// Drops every subscriber of the three events, so whoever needs them must subscribe again
// afterwards.
void AdController::resetStatics() {
    instance.reset();
    loadNextScene.clear();
    gaveRewardMethod.clear();
    noRewardedVideoMethod.clear();
}
