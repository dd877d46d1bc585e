// Start-up: local document 0.5 s + 2 s + 1 s until the menu; online, download + 0.5 s + 1 s + 1 s;
// without an answer about 11 s + 0.5 s + 1 s + 1 s. The document is applied once per launch.
#include "ads/config/loggable_address.h"
#include "ads/config/ad_load_plist_json_data.h"

#include "ads/ad_controller.h"
#include "ads/plugin_callback_manager.h"
#include "analytics/analytics_manager.h"
#include "platform/storage/text_resources.h"

// The local copy shipped with the game.
static const char* const kBundledDocument = R"json({
  "appLink": "com.courtvale.basketball",
  "accountLink": "https://play.google.com/store/apps/developer?id=Courtvale",
  "promotedAppLink": "market://details?id=com.courtvale.basketball",
  "Extras_key": "0 = off, 1 = network B interstitial, 2 = network B video, 3 = network C video, 4 = network C rewarded",
  "adAfterPlay": "0",
  "TimetoDelayAdinSeconds": "10",
  "shouldbanneradshowinmatch": "1",
  "mainmenucount": "2",
  "gameovercount": "1",
  "pausemenucount": "2",
  "onbecomeactivecount": "1",
  "onplayingcount": "1",
  "adsSwitch": "1",
  "alphaAppID": "alpha-app-courtvale",
  "alphaBanner": "alpha-test/banner",
  "alphaStatic": "alpha-test/interstitial",
  "alphaVideo": "alpha-test/video",
  "alphaRewarded": "alpha-test/rewarded",
  "alphaNative": "alpha-test/native",
  "charlie_app_id": "3705121",
  "echoAppID": "cv-echo-sdk-key-0000000000000000000000000000000000000000000000000000000000000000000000",
  "deltaAppID": "delta-courtvale",
  "bravoAppID": "100000000000001",
  "bravoBanner": "100000000000001_200000000000001",
  "bravoInterstitial": "100000000000001_200000000000002",
  "bravoRewarded": "100000000000001_200000000000003",
  "crossPromoArray": ["", "", "image.png", "", "", "icon.png"],
  "crossPromoVideoAd": ["", "", "videoFile.mp4"],
  "onBecomeActive": "0",
  "onGameover": "6+5+1+2+3+21",
  "onHalfSummaryMenu": "6+5+1+2+3+21",
  "onMainMenu": "1+2+3+21",
  "onPauseMenu": "1+2+3+21",
  "onPlaying": "0",
  "onRewarded": "9+12+8+10+20",
  "onMoreGames": "1"
}
)json";

// A registered text resource wins over the string compiled in, which is the fallback, so some
// document is always returned.
std::string AdloadPlistJsonData::localDocument() {
    if (auto t = TextResources::load(kLocalDocument)) return *t;
    return kBundledDocument;
}

void AdloadPlistJsonData::buildLoadingScene() {
    // Adds the compiled-in text only when no local document is registered, so one supplied
    // elsewhere is not replaced.
    if (!TextResources::has(kLocalDocument)) {
        TextResources::add(kLocalDocument, kBundledDocument);
        TextResources::add("Json/iosJson", kBundledDocument);
    }
    GameObject* go = GameObject::Create("AdsLoader");
    auto* loader = go->AddComponent<AdloadPlistJsonData>();
    // These two have to be in place before Start runs, because Start picks its route by
    // isLocalJson and fetches from androidLinkJson.
    loader->androidLinkJson = onlineAddress;
    loader->isLocalJson = onlineAddress.empty();
    GameObject::Create("PluginCallBackManager")->AddComponent<PluginCallBackManager>();
}

void AdloadPlistJsonData::Start() {
    if (isLocalJson) {
        adstate = "LOCAL";
        applyLocal();
        Debug::Log("local fetching");
        return;
    }
    startFetch();
}

void AdloadPlistJsonData::OnDestroy() {
    // The callback holds `this`, so a running request must not outlive the loader. fetchFinished
    // sets the id to 0, so only an unanswered request is cancelled.
    if (request_) WebRequest::cancel(request_);
}

void AdloadPlistJsonData::startFetch() {
    waitForInternet = true;
    Debug::Log("fetching the ad configuration from " + AdsLog::address(androidLinkJson));
    // The document is about 1.4 kB: a bigger answer is no configuration and is not read whole.
    request_ = WebRequest::getLimited(androidLinkJson, this, Ads::kMaxDocumentBytes, [this](const WebResult& r) { fetchFinished(r); },
                                      30.0f);
    invokeRepeating(1.0f, 1.0f, [this] { tick(); }, "tick");
}

void AdloadPlistJsonData::tick() {
    ++loadTimer;
    // Tested for equality so that it passes on one tick only. With loadingTime 10 that is the
    // eleventh, 11 seconds after the start; the later ticks just count on.
    if (loadTimer != loadingTime + 1) return;
    Debug::Log("loaded 100%");
    if (waitForInternet && !answered_) {
        waitForInternet = false;
        adstate = "LOCAL";
        applyLocal();
    }
}

void AdloadPlistJsonData::fetchFinished(const WebResult& r) {
    request_ = 0;
    answered_ = true;
    // Recorded even for an answer that comes after the local copy was taken; ad code 21 puts the
    // value into its label.
    AdConstants::isInternetConnected = r.ok;
    if (!waitForInternet) return;  // the local copy is already in use
    waitForInternet = false;
    // This parse is only a check, as loadfromJson parses again. Without it a broken online
    // document would end in the built-in values instead of the local copy.
    if (r.ok && !r.text.empty() && Ads::parse(r.text)) {
        adstate = "ONLINE";
        loadfromJson(r.text);
        return;
    }
    Debug::LogWarning(!r.ok           ? "the online ad configuration failed (" + r.error + "); using the local copy"
                      : r.text.empty() ? std::string("the online ad configuration is empty; using the local copy")
                                       : std::string("the online ad configuration is not a JSON object; using the local copy"));
    adstate = "LOCAL";
    applyLocal();
}

void AdloadPlistJsonData::applyLocal() { loadfromJson(localDocument()); }

void AdloadPlistJsonData::loadfromJson(const std::string& json) {
    // The first document wins, and a later call changes nothing. This keeps the assignment and the
    // scene change from being scheduled twice.
    if (applied_) return;
    applied_ = true;
    if (auto a = Ads::parse(json)) {
        adsObject = *a;
    } else {
        Debug::LogWarning("the ad configuration (" + adstate + ") is not a JSON object; using the built-in values");
        adsObject = Ads{};
    }
    invoke(0.5f, [this] { KeysAssignment(); });
}

// Fills AdConstants completely before the controller is created, because the controller's filters
// and chains read from there.
void AdloadPlistJsonData::KeysAssignment() {
    AdsApply::AssignAdsKeys(adsObject);
    AdsApply::AssignAdsPriority(adsObject);
    AdsApply::AssignGameSpecs(adsObject);
    AdsApply::AssignAdsSpecs(adsObject);
    // Goes by the route chosen at the start, not by the document used: an online start that fell
    // back to the local copy still waits 1 second.
    waitForSceneLoad = isLocalJson ? 2 : 1;
    invoke(static_cast<float>(waitForSceneLoad), [this] { PreGameDialogs(); });
    Debug::Log("state: " + adstate);
}

// A new controller schedules its own LoadScene one second after Awake, so only an existing one,
// whose Awake is long past, has to be told to advance here.
void AdloadPlistJsonData::PreGameDialogs() {
    if (AdController* existing = AdController::instance.get()) {
        // A second visit to the loading scene keeps the one controller and moves on.
        existing->LoadScene();
    } else if (!Resources::Instantiate(AdController::kTemplate)) {
        Debug::LogError("No template at \"AdController\"");
    }
    AnalyticsManager::Instance()->AdsLoadStatus(adstate);
}
