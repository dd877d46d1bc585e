// The ad controller through its public operations, over simulated networks set per test.
#include "platform/storage/player_prefs.h"
#include "ads/ad_controller.h"

#include "ads/ad_codes.h"
#include "ads/ad_requests.h"
#include "ads/networks/ad_overlay.h"
#include "ads/networks/delta_ad_manager.h"
#include "ads/networks/echo_ad_listener.h"
#include "ads/ads_fixture.h"
#include "game_state/game_constants.h"
#include "match/hud/hud_template.h"
#include "platform/device/application.h"

namespace {
using S = AdConstants::States;
// The tests put this entry first and append others after a semicolon, so everything is switched
// off and then the named formats are filled. That relies on a later, narrower entry winning over
// the wildcard.
constexpr const char* kNothingFills = "*.*.fill=0";

class AdControllerTest : public AdsFixture {
protected:
    // Counts the open dialogs instead of looking for one, so a second dialog stacked on the first
    // would show up as 2.
    int dialogs() const { return static_cast<int>(GameObject::FindGameObjectsWithTag("NoAdsAlert").size()); }
};

// One walk along a chain. The codes in tried must each leave an "AD CASE" log line and those in
// notTried must leave none, which shows where the walk stopped as well as what it showed.
struct ChainCase {
    const char* name;
    const char* networks;
    const char* chain;
    std::vector<std::string> labels;
    std::vector<int> tried, notTried;
    bool overlay;
};

class ChainWalk : public AdControllerTest, public ::testing::WithParamInterface<ChainCase> {};

// No step separates the request from the checks, so the walk must run to its end inside
// ChangeState. The exact match on labels works because makeController empties the list as its last
// act.
TEST_P(ChainWalk, TriesCodesInOrderUntilOneShows) {
    const ChainCase& c = GetParam();
    makeController(std::string(kNothingFills) + ";" + c.networks);
    AdConstants::onHalfSummaryMenuValues = c.chain;
    // Drops the log lines written while the controller was being made, so the searches below see
    // only the codes this request tried.
    Debug::clear();
    request(S::OnHalfSummaryMenu);
    EXPECT_EQ(labels, c.labels);
    for (int code : c.tried) EXPECT_TRUE(Debug::contains("AD CASE : " + std::to_string(code))) << code;
    for (int code : c.notTried) EXPECT_FALSE(Debug::contains("AD CASE : " + std::to_string(code))) << code;
    EXPECT_EQ(AdOverlay::current() != nullptr, c.overlay);
}

// In the first case 6 and 5 find nothing, 1 shows network A's interstitial, and 2, 3 and 21 are
// never reached. Code 0 only sends OFF and lets the walk go on, so "0+4+21" yields two labels.
// Code 26 ends the walk although it shows nothing and sends no label, so 1 stays untried even with
// an ad ready. In "x++ 1+7" the malformed pieces do not keep the walk from reaching 7.
INSTANTIATE_TEST_SUITE_P(
    Chains, ChainWalk,
    ::testing::Values(
        ChainCase{"OnlyAlphaInterstitial", "A.interstitial.fill=1", "6+5+1+2+3+21", {"INTERSTITIAL"}, {6, 5, 1}, {2, 3, 21}, true},
        ChainCase{"NothingReadyEndsInNoAds", "", "6+5+1+2+3+21", {"NO-ADS-False"}, {6, 5, 1, 2, 3, 21}, {}, false},
        ChainCase{"OffDoesNotStopTheWalk", "E.interstitial.fill=1", "0+4+21", {"OFF", "VIDEO"}, {0, 4}, {21}, true},
        ChainCase{"PromotionVideoStopsEvenWhenNotLoaded", "A.interstitial.fill=1", "26+1", {}, {26}, {1}, false},
        ChainCase{"BadTokensAreSkipped", "D.offerwall.fill=1", "x++ 1+7", {"INTERSTITIAL"}, {7}, {}, true},
        ChainCase{"NetworkBInterstitial", "B.interstitial.fill=1", "1+2", {"INTERSTITIAL"}, {1, 2}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Every network code of the table reaches the network it names, which shows the format it names
// (the overlay's sponsor line says which): with only that one filled, the code shows it.
TEST_F(AdControllerTest, EveryNetworkCodeShowsItsNetworksFormat) {
    // Counts the codes really examined, so the test cannot pass on a table that holds no network
    // codes.
    int checked = 0;
    for (const AdCode& code : kAdCodes) {
        if (code.action != AdCodeAction::Network) continue;
        std::string format = AdNetworkSettings::formatName(code.format);
        SCOPED_TRACE("code " + std::to_string(code.code) + ": network " + code.network + " " + format);
        // The settings text takes the format in lower case, as in "A.interstitial.fill=1", while
        // the sponsor line checked below uses the name as formatName gives it. Both forms are
        // therefore kept.
        std::string lower = format;
        // The cast to unsigned char is needed because std::tolower has undefined behaviour for
        // negative values other than EOF, and char may be signed.
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        AdController* ad = makeController(std::string(kNothingFills) + ";" + code.network + "." + lower + ".fill=1");
        ASSERT_NE(ad->network(code.network), nullptr);
        // Calls the code directly, with no chain and no state request, so no counter, delay or
        // lock can decide the outcome.
        ad->ShowAd(code.code);
        ASSERT_NE(AdOverlay::current(), nullptr);
        auto* sponsor = AdOverlay::current()->gameObject()->transform().Find("Card/Sponsor");
        ASSERT_NE(sponsor, nullptr);
        EXPECT_EQ(sponsor->gameObject()->GetComponent<UILabel>()->text(),
                  std::string("Ad by network ") + code.network + " - " + format);
        ++checked;
        // A fresh controller for the next code.
        Engine::get().reset();
        // Static state does not belong to the engine, so it is reset separately. The registration
        // done in SetUp is then repeated before the next makeController needs it.
        StaticResets::resetAll();
        registerGame();
    }
    EXPECT_GT(checked, 0);
}

// Code 0 sends one OFF label whenever a request gets through, so a growing label list marks the
// requests that were served. With a count of 3, requests 1 and 2 are held back and 3 passes, then
// 6 and 9.
TEST_F(AdControllerTest, CountsLetEveryNthRequestThrough) {
    makeController(kNothingFills);
    AdConstants::onMainMenuValues = "0";
    AdConstants::mainmenucount = 3;
    std::vector<size_t> reached;
    for (int i = 1; i <= 9; ++i) {
        const size_t before = labels.size();
        request(S::OnMainMenu);
        if (labels.size() > before) reached.push_back(i);
    }
    EXPECT_EQ(reached, (std::vector<size_t>{3, 6, 9}));
    // A count of zero turns the place off instead of letting everything through: four more
    // requests add no label and do not even move the local counter.
    AdConstants::mainmenucount = 0;
    AdConstants::mainmenucount_local = 0;
    for (int i = 0; i < 4; ++i) request(S::OnMainMenu);
    EXPECT_EQ(AdConstants::mainmenucount_local, 0);
    // The three labels are those of requests 3, 6 and 9.
    EXPECT_EQ(labels.size(), 3u);
}

// The delay is measured from OnApplicationPause(false), here at 100000. At 100003 only 3 of the 5
// have passed and the pause ad is held; at 100005 exactly 5 have passed and it is served, so the
// limit itself counts as over. The pause count of 1 keeps the counter from interfering.
TEST_F(AdControllerTest, DelayRunsFromTheLastReturnToTheForeground) {
    AdController* ad = makeController(kNothingFills);
    AdConstants::onPauseValues = "0";
    AdConstants::pausemenucount = 1;
    AdConstants::timeToDelayAds = 5;
    Clock::setFixed(100000);
    request(S::OnPause);
    EXPECT_EQ(countLabel("OFF"), 1) << "before the first foreground notification there is no delay";

    ad->OnApplicationPause(false);
    Clock::setFixed(100003);
    request(S::OnPause);
    EXPECT_EQ(countLabel("OFF"), 1);
    EXPECT_TRUE(Debug::contains("ad not served due to time delay"));
    // Rewarded requests and more-games are not held back.
    AdConstants::moreGamesPreferenceItem = 1;
    AdConstants::developerAccountLink = "https://example.org/dev";
    request(S::OnMoreGames);
    EXPECT_EQ(Application::lastOpenedURL(), "https://example.org/dev");
    request(S::OnRewarded);
    EXPECT_EQ(countLabel("NO-REWARDED"), 1);

    Clock::setFixed(100005);
    request(S::OnPause);
    EXPECT_EQ(countLabel("OFF"), 2);
    // Gives the clock back its running time, since a fixed time is static state that would
    // otherwise outlast this test's own requests.
    Clock::setFixed(std::nullopt);
}

TEST_F(AdControllerTest, AfterPlayLockHoldsUntilTheFirstEndOfPlay) {
    makeController(kNothingFills);
    // With chain "0" and a count of 1 in all three places, each request that gets past the lock
    // leaves exactly one OFF label, so the label count equals the requests served.
    AdConstants::onMainMenuValues = AdConstants::onGameoverValues = AdConstants::onPauseValues = "0";
    AdConstants::mainmenucount = AdConstants::gameovercount = AdConstants::pausemenucount = 1;
    AdConstants::adAfterPlay = 1;
    request(S::OnMainMenu);
    request(S::OnPause);
    EXPECT_TRUE(labels.empty());
    EXPECT_TRUE(Debug::contains("ad after play called"));
    // Game over is the end of play that clears the lock. It clears it before being judged, so this
    // same request already gets its ad, and the main menu request after it passes too.
    request(S::OnGameOver);
    EXPECT_EQ(AdConstants::adAfterPlay, 0);
    EXPECT_EQ(countLabel("OFF"), 1) << "the request that clears the lock is judged normally";
    request(S::OnMainMenu);
    EXPECT_EQ(countLabel("OFF"), 2);
}

// No network has a rewarded video here, so NO-REWARDED is the only label. The next test has one
// ready outside the chain and gets an extra label first.
TEST_F(AdControllerTest, RewardedRequestWithNothingReadyOpensOneDialog) {
    makeController(kNothingFills);
    AdConstants::onRewardedValues = "9+12+8+10+20";
    AdRequests::requestRewarded(GameConstants::AdRewardStates::Insufficient);
    step();
    EXPECT_EQ(labels, (std::vector<std::string>{"NO-REWARDED"}));
    EXPECT_EQ(dialogs(), 1);
    EXPECT_TRUE(Debug::contains("No Rewards"));
    AdRequests::requestRewarded(GameConstants::AdRewardStates::Insufficient);
    step();
    EXPECT_EQ(dialogs(), 1) << "not while one is open";
    // The click runs two steps, press and release, so the dialog is already gone when it is
    // counted on the next line.
    click(GameObject::FindWithTag("NoAdsAlert")->transform().FindDeep("OkButton")->gameObject());
    EXPECT_EQ(dialogs(), 0);

    // The master switch off: no video, no dialog, no label.
    labels.clear();
    AdConstants::adSwitch = 0;
    AdRequests::requestRewarded(GameConstants::AdRewardStates::Insufficient);
    step();
    EXPECT_TRUE(labels.empty());
    EXPECT_EQ(dialogs(), 0);
}

// Network B has a video ready, but the code that reaches it is 11, which this chain lacks. The
// walk therefore ends without a video, and both labels must come in this order.
TEST_F(AdControllerTest, RewardedAvailableElsewhereButNotInTheChainGivesUp) {
    makeController(std::string(kNothingFills) + ";B.rewarded.fill=1");
    AdConstants::onRewardedValues = "9+12+8+10+20";
    request(S::OnRewarded);
    step();
    EXPECT_EQ(labels, (std::vector<std::string>{"NO REWARD AVAILABLE", "NO-REWARDED"}));
    EXPECT_EQ(dialogs(), 1);
    // Giving up has to close the request as well; if it stayed open, a later confirmation from a
    // network could still pay.
    EXPECT_FALSE(AdConstants::isRewardedAd);
}

// Where closeEarly is set, the networks text also holds a close=1 entry for that format, and the
// test then presses the overlay's CloseButton.
struct RewardCase {
    const char* name;
    const char* networks;
    const char* chain;
    bool closeEarly;  // press close once it shows, before the end
    int coins;        // paid
};

class RewardedVideo : public AdControllerTest, public ::testing::WithParamInterface<RewardCase> {};

// Coins start at 100, so a paid case must end at 120 and an unpaid one at 100, both in memory and
// in the saved preferences.
TEST_P(RewardedVideo, PaysOnceByTheNetworksRule) {
    const RewardCase& c = GetParam();
    makeController(std::string(kNothingFills) + ";" + c.networks);
    AdConstants::onRewardedValues = c.chain;
    GameConstants::updateCoins(100);
    AdRequests::requestRewarded(GameConstants::AdRewardStates::Insufficient);
    ASSERT_NE(AdOverlay::current(), nullptr);
    if (c.closeEarly) {
        stepSeconds(1.5f);
        click(AdOverlay::current()->gameObject()->transform().Find("CloseButton")->gameObject());
    }
    // Long enough for the video to run out and, for network E, for the following load, which is
    // when that network confirms its reward.
    stepSeconds(7.0f);
    EXPECT_EQ(AdOverlay::current(), nullptr);
    EXPECT_EQ(GameConstants::getCoins(), 100 + c.coins);
    EXPECT_EQ(PlayerPrefs::SavedValue("COINS_KEY"), PlayerPrefs::Stored(100 + c.coins)) << "the reward is on disk";
    if (c.coins == 0) {
        // The request stays open until some network confirms a reward.
        EXPECT_TRUE(AdConstants::isRewardedAd);
        return;
    }
    // Paying closes the request, and the closed flag is what makes the repeated confirmations
    // below worthless.
    EXPECT_FALSE(AdConstants::isRewardedAd);
    // Late second confirmations (network E's load event, network D's reward event) pay nothing more.
    AdController::instance->GetComponent<EchoAdListener>()->onEchoEventReceived("LOADEDREWARDED");
    AdController::instance->GetComponent<DeltaAdManager>()->RewardedVideoAdRewardedEvent();
    EXPECT_EQ(GameConstants::getCoins(), 100 + c.coins);
}

// The networks differ on an early close: A and C pay nothing, while B pays its 20 as soon as the
// video closes. Watched to the end, A, C, D and E each pay 20.
INSTANTIATE_TEST_SUITE_P(
    Networks, RewardedVideo,
    ::testing::Values(RewardCase{"AlphaToTheEnd", "A.rewarded.fill=1", "9+10+20", false, 20},
                      RewardCase{"AlphaClosedEarly", "A.rewarded.fill=1;A.rewarded.close=1", "10+20", true, 0},
                      RewardCase{"BravoPaysOnCloseEvenEarly", "B.rewarded.fill=1;B.rewarded.close=1", "11+20", true, 20},
                      RewardCase{"CharlieSkippedPaysNothing", "C.rewarded.fill=1;C.rewarded.close=1", "9+20", true, 0},
                      RewardCase{"CharlieToTheEnd", "C.rewarded.fill=1", "9+20", false, 20},
                      RewardCase{"DeltaToTheEnd", "D.rewarded.fill=1", "12+20", false, 20},
                      RewardCase{"EchoOnTheNextLoad", "E.rewarded.fill=1", "8+20", false, 20}),
    [](const auto& info) { return std::string(info.param.name); });

// The older network D adapter on the controller's object pays like the others: only while a
// rewarded request is open, so its video never pays on its own or a second time.
TEST_F(AdControllerTest, SecondDeltaAdapterPaysOnlyForAnOpenRequest) {
    AdController* ad = makeController(std::string(kNothingFills) + ";D.rewarded.fill=1");
    auto* older = ad->GetComponent<DeltaAdListener>();
    ASSERT_NE(older, nullptr);
    GameConstants::updateCoins(100);
    // The closed request comes first: a whole video plays and the coins stay at 100. The second
    // pass then pays once, giving 120.
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "request open" : "no request");
        labels.clear();
        // On the second pass this also proves that the adapter has loaded another video after
        // showing the first.
        ASSERT_TRUE(older->isRewardedVideoAvailable);
        // Sets the flag by hand instead of sending a request, so that only this adapter shows a
        // video and can pay.
        AdConstants::isRewardedAd = open;
        older->ShowRewardedAd();
        ASSERT_NE(AdOverlay::current(), nullptr);
        stepSeconds(7.0f);
        EXPECT_EQ(GameConstants::getCoins(), open ? 120 : 100);
        EXPECT_EQ(countLabel("REWARDED"), open ? 1 : 0);
        EXPECT_FALSE(AdConstants::isRewardedAd);
    }
}

// The key of the unlocked item joins the selected continent and the requested number, here
// "Asia_4", so the continent must be set before the request.
TEST_F(AdControllerTest, MapLevelRewardUnlocksTheCountryInsteadOfCoins) {
    makeController(std::string(kNothingFills) + ";A.rewarded.fill=1");
    AdConstants::onRewardedValues = "10";
    GameConstants::updateCoins(100);
    GameConstants::selectedContinent = "Asia";
    AdRequests::requestCountryUnlock(4);
    stepSeconds(6.0f);
    EXPECT_TRUE(GameConstants::isItemUnlocked("Asia_4"));
    EXPECT_EQ(GameConstants::getCoins(), 100);
    // The state returns to the one coin requests use, so the next reward pays coins again and does
    // not unlock a country.
    EXPECT_EQ(GameConstants::rewardCurrentState, GameConstants::AdRewardStates::Insufficient);
}

// Item 3 treats the request as a game over ad and counts it with gameovercount: with a count of 2,
// the second and fourth of four requests pass, hence two OFF labels. Item 2 opens the promoted
// game's link instead.
TEST_F(AdControllerTest, MoreGamesEndOfMatchAdSharesItsCounter) {
    makeController(kNothingFills);
    AdConstants::moreGamesPreferenceItem = 3;
    AdConstants::gameovercount = 2;
    AdConstants::onGameoverValues = "0";
    for (int i = 0; i < 4; ++i) request(S::OnMoreGames);
    EXPECT_EQ(countLabel("OFF"), 2);
    AdConstants::moreGamesPreferenceItem = 2;
    AdConstants::promotedGameLink = "market://details?id=org.example.game";
    request(S::OnMoreGames);
    EXPECT_EQ(Application::lastOpenedURL(), "market://details?id=org.example.game");
}

TEST_F(AdControllerTest, BannersShowOnlyWhenAskedAndWhenAllowed) {
    AdController* ad = makeController("");
    DeltaAdManager* d = ad->GetComponent<DeltaAdManager>();
    ASSERT_TRUE(d->bannerAdLoaded);
    EXPECT_FALSE(d->sdk->bannerVisible()) << "network D's banner stays hidden once loaded";
    ad->ShowBannerAd(3);
    EXPECT_TRUE(d->sdk->bannerVisible());
    EXPECT_EQ(countLabel("BANNER"), 1);
    // For network D the numbers differ by direction: 3 shows the banner and 4 hides it. For the
    // banner tested next, 1 does both.
    ad->HideBannerAd(4);
    EXPECT_FALSE(d->sdk->bannerVisible());

    ad->ShowBannerAd(1);
    stepSeconds(0.6f);
    EXPECT_NE(GameObject::Find("AdBanner"), nullptr);
    ad->HideBannerAd(1);
    EXPECT_EQ(GameObject::Find("AdBanner"), nullptr);

    AdConstants::shouldBannerShowInMatch = 0;
    labels.clear();
    ad->ShowBannerAd(1);
    ad->ShowBannerAd(3);
    // Waits as long as the successful showing above did, so a missing banner means it was refused
    // and not merely late.
    stepSeconds(0.6f);
    EXPECT_TRUE(labels.empty());
    EXPECT_EQ(GameObject::Find("AdBanner"), nullptr);
}

TEST_F(AdControllerTest, BannerStripCoversNoHudButton) {
    registerMatchScreens();
    GameObject* hud = Resources::Instantiate(kMatchHudPath);
    ASSERT_NE(hud, nullptr);
    GameObject* banner = AdOverlay::makeBanner('A', "");
    step();
    UIRect strip = banner->transform().Find("Strip")->gameObject()->GetComponent<UIWidget>()->rootRect();
    int buttons = 0;
    for (UIButton* b : hud->GetComponentsInChildren<UIButton>(true)) {
        UIWidget* w = b->gameObject()->GetComponent<UIWidget>();
        // A button without a widget has no rectangle to compare and is not counted.
        if (!w) continue;
        ++buttons;
        UIRect r = w->rootRect();
        // The rectangles overlap only if their ranges cross on both axes. The comparisons are
        // strict, so a button ending at x = 100 beside a strip starting at 100 only touches it and
        // passes.
        const bool overlap = r.min.x < strip.max.x && strip.min.x < r.max.x && r.min.y < strip.max.y && strip.min.y < r.max.y;
        EXPECT_FALSE(overlap) << b->gameObject()->name;
    }
    // The stick's pad is a touch area of its own.
    UIRect pad = hud->transform().FindDeep("MobileJoystick")->gameObject()->GetComponent<UIWidget>()->rootRect();
    // Stricter than having no overlap: the pad must lie wholly to the left of the strip or wholly
    // below it.
    EXPECT_TRUE(pad.max.x < strip.min.x || pad.max.y < strip.min.y);
    // Keeps the loop from passing because the HUD came up with few or no buttons.
    EXPECT_GT(buttons, 5);
}
}  // namespace
