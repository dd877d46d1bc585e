// The ad configuration: reading the document, applying it, and the loading scene's start-up with
// the local copy, an online answer and an online failure.
#include "ads/config/ad_load_plist_json_data.h"

#include <chrono>
#include <random>
#include <thread>

#include "ads/ads_fixture.h"
#include "ads/config/ads.h"
#include "ads/config/pell_ads_manager.h"
#include "platform/net/web_request.h"
#include "platform/storage/text_resources.h"
#include "support/loopback_http.h"

namespace {
using S = AdConstants::States;

struct CountCase {
    const char* text;
    int value;
};

// The record's tests apply documents to the ad holder: each starts from its start values, not
// from what an earlier test in the same process applied.
class AdsRecord : public ::testing::Test {
protected:
    void SetUp() override { AdConstants::resetStatics(); }
    void TearDown() override { AdConstants::resetStatics(); }
};

TEST_F(AdsRecord, CountsAndDigitsReadAsTheGameReadsThem) {
    for (CountCase c : {CountCase{"0", 0}, {"abc", 0}, {"-3", 0}, {"", 0}, {"3", 3}, {"12", 12}, {" 4", 0}})
        EXPECT_EQ(AdsApply::count(c.text), c.value) << '"' << c.text << '"';

    auto a = Ads::parse(R"({"mainmenucount":"abc","gameovercount":"3","onMoreGames":"21","adsSwitch":"x",
                           "TimetoDelayAdinSeconds":"7","crossPromoArray":["u","p"]})");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->onRewarded, "9+12+8+10+20") << "a missing key keeps its default";
    AdsApply::AssignAdsKeys(*a);
    AdsApply::AssignAdsPriority(*a);
    AdsApply::AssignAdsSpecs(*a);
    EXPECT_EQ(AdConstants::mainmenucount, 0);
    EXPECT_EQ(AdConstants::gameovercount, 3);
    EXPECT_EQ(AdConstants::moreGamesPreferenceItem, 2);
    EXPECT_EQ(AdConstants::adSwitch, 1) << "a non-numeric switch keeps its value";
    EXPECT_EQ(AdConstants::timeToDelayAds, 7.0f);
    EXPECT_EQ(AdConstants::onRewardedValues, "9+12+8+10+20");
    // A short array fills its first slots; the file names keep theirs.
    EXPECT_EQ(AdConstants::crossPromoArray[0], "u");
    EXPECT_EQ(AdConstants::crossPromoArray[2], "image.png");
    EXPECT_EQ(AdConstants::charlieVideoID, AdConstants::kCharlieVideo);

    for (const char* bad : {"", "[]", "{", "not json", "\"text\"", "{\"a\":}"}) EXPECT_FALSE(Ads::parse(bad)) << bad;
    // Past the document's size cap the text is refused unparsed.
    EXPECT_FALSE(Ads::parse("{\"appLink\":\"" + std::string(Ads::kMaxDocumentBytes, 'x') + "\"}"));
}

// Every value is a text (a plain number or true/false reads as its text) or a list of them: an
// object, a list, or null in a text's place keeps the default, and so does a text in a list's place.
TEST_F(AdsRecord, AValueOfTheWrongKindKeepsItsDefault) {
    const Ads d;
    auto a = Ads::parse(R"({"adAfterPlay":{"n":5},"mainmenucount":{"n":3},"onGameover":["1"],"appLink":null,
                           "crossPromoArray":"x","TimetoDelayAdinSeconds":[],
                           "gameovercount":4})");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->adAfterPlay, d.adAfterPlay);
    EXPECT_EQ(a->mainmenucount, d.mainmenucount);
    EXPECT_EQ(a->onGameover, d.onGameover);
    EXPECT_EQ(a->appLink, d.appLink);
    EXPECT_EQ(a->crossPromoArray, d.crossPromoArray);
    EXPECT_EQ(a->TimetoDelayAdinSeconds, d.TimetoDelayAdinSeconds);
    EXPECT_EQ(a->gameovercount, "4") << "a plain number reads as its text";
}

TEST_F(AdsRecord, ReadableLayoutBreaksOnlyBetweenTokens) {
    EXPECT_EQ(Ads::readable(R"({"appLink":"x"})"), "{\n\n\"appLink\":\"x\"\n\n}");
    // Braces and commas inside strings, escaped quotes included, are left alone.
    const std::string tricky = R"({"a":"{,}\"}","b":["1","2"]})";
    EXPECT_EQ(Ads::readable(tricky), "{\n\n\"a\":\"{,}\\\"}\",\n\n\"b\":[\"1\",\n\n\"2\"]\n\n}");
    // A record written readably reads back the same.
    Ads a;
    a.appLink = "com.example, {odd}";
    a.crossPromoArray = {"https://example.org/a.png", "p", "image.png", "T", "", "icon.png"};
    auto back = Ads::parse(Ads::readable(a.toJson()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->fields(), a.fields());
}

TEST_F(AdsRecord, ToolNormalisesWhatItLoads) {
    PellAdsManager tool;
    ASSERT_TRUE(tool.loadValues(R"({"mainmenucount":"-2","onMoreGames":"31","appLink":"a"})"));
    EXPECT_EQ(*tool.field("mainmenucount"), "0");
    EXPECT_EQ(*tool.field("onMoreGames"), "3");
    EXPECT_FALSE(tool.setField("noSuchKey", "1"));
    EXPECT_FALSE(tool.setField("crossPromoArray", "not an array"));
    EXPECT_TRUE(tool.setField("crossPromoArray", R"(["a","b"])"));
    EXPECT_FALSE(tool.loadValues("{broken"));
}

class LoadingScene : public AdsFixture {
protected:
    // Runs the launch from scene 0 as the game does. Frames step in game time only: a test holds
    // its server's reply and lets it go at the game time it should arrive (answered()).
    void launch(const std::string& url = "") {
        RunOptions opt;
        opt.adsConfigUrl = url;
        opt.dataDir = dataDir;
        prepareWorld(opt);
        listener = AnalyticsService::addListener([this](const std::string& name, const AnalyticsService::Fields& f) {
            events.push_back({name, f});
        });
        SceneManager::LoadSceneNow(0);
    }
    void run(float seconds) { stepSeconds(seconds); }
    // Lets the server's held reply go and delivers it to the game before the next frame, as the
    // frame's own poll would once it had arrived.
    void answered(LoopbackHttp& server) {
        server.release();
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (WebRequest::pendingCount() > 0 && std::chrono::steady_clock::now() < giveUp) {
            WebRequest::poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(WebRequest::pendingCount(), 0) << "the reply did not arrive";
    }
    std::string loadStatus() const {
        for (auto& [n, f] : events)
            if (n == "AdsLoadStatus" && !f.empty()) return f.begin()->second;
        return "(none)";
    }
    int controllers() const { return static_cast<int>(FindObjectsOfType<AdController>(true).size()); }
};

// The two runs bracket the 2.5 s mark: after 147 frames (2.45 s) there must be no controller,
// after 153 (2.55 s) there must be one.
TEST_F(LoadingScene, LocalCopyCreatesTheControllerAt2_5sAndTheMenuFollows) {
    launch();
    run(2.45f);
    EXPECT_EQ(AdController::instance.get(), nullptr);
    run(0.1f);
    EXPECT_NE(AdController::instance.get(), nullptr);
    EXPECT_EQ(loadStatus(), "LOCAL");
    EXPECT_TRUE(Debug::contains("local fetching"));
    EXPECT_EQ(AdConstants::onGameoverValues, "6+5+1+2+3+21");
    run(1.0f);
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenuScene");
    EXPECT_EQ(controllers(), 1);
    EXPECT_EQ(GameObject::FindWithTag("UI"), AdController::instance->gameObject());
}

TEST_F(LoadingScene, OnlineAnswerAfter4sIsApplied) {
    LoopbackHttp server(200, R"({"mainmenucount":"7","onPauseMenu":"0+21"})", LoopbackHttp::kHeld);
    launch(server.url());
    run(4.0f);
    EXPECT_EQ(AdConstants::mainmenucount, 0) << "nothing applied before the answer";
    answered(server);
    run(4.0f);
    EXPECT_EQ(loadStatus(), "ONLINE");
    EXPECT_TRUE(AdConstants::isInternetConnected);
    EXPECT_EQ(AdConstants::mainmenucount, 7);
    EXPECT_EQ(AdConstants::onPauseValues, "0+21");
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenuScene");
    // The 11-second fallback never fires.
    run(5.0f);
    EXPECT_EQ(AdConstants::mainmenucount, 7);
    EXPECT_EQ(controllers(), 1);
}

TEST_F(LoadingScene, OnlineFailureAfter12sChangesNothing) {
    LoopbackHttp server(500, R"({"mainmenucount":"7"})", LoopbackHttp::kHeld);
    launch(server.url());
    run(12.0f);
    answered(server);
    run(2.5f);
    EXPECT_EQ(loadStatus(), "LOCAL");
    EXPECT_TRUE(Debug::contains("loaded 100%"));
    EXPECT_EQ(AdConstants::mainmenucount, 2) << "the local copy's value";
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenuScene");
    EXPECT_FALSE(AdConstants::isInternetConnected);
    EXPECT_EQ(controllers(), 1);
    EXPECT_EQ(server.requests(), 1);
}

// An address may carry an account: the fetch line names the server without it.
TEST_F(LoadingScene, TheFetchIsLoggedWithoutTheAddressesUserPart) {
    LoopbackHttp server(200, R"({"mainmenucount":"7"})");
    std::string url = server.url();
    url.insert(url.find("://") + 3, "player:hunter2@");
    launch(url);
    run(0.5f);
    EXPECT_TRUE(Debug::contains("fetching the ad configuration from http://***@"));
    for (const auto& l : Debug::lines()) EXPECT_EQ(l.text.find("hunter2"), std::string::npos) << l.text;
}

// A document of 100 MB took the game to 816 MB: the download stops at the cap and the local copy
// is used.
TEST_F(LoadingScene, AnOversizedOnlineDocumentIsNotReadWhole) {
    LoopbackHttp server(200, "{\"mainmenucount\":\"7\",\"appLink\":\"" + std::string(1u << 20, 'x') + "\"}",
                        LoopbackHttp::kHeld);
    launch(server.url());
    step();
    answered(server);
    run(3.5f);
    EXPECT_EQ(loadStatus(), "LOCAL");
    EXPECT_EQ(AdConstants::mainmenucount, 2) << "the local copy's value";
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenuScene");
}

TEST_F(LoadingScene, OnlineDocumentThatIsNotJsonFallsBackAtOnce) {
    LoopbackHttp server(200, "<html>captive portal</html>", LoopbackHttp::kHeld, "text/html");
    launch(server.url());
    step();
    answered(server);
    run(3.5f);
    EXPECT_EQ(loadStatus(), "LOCAL");
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenuScene");
}

// Broken local documents (a table, then random mutations of the shipped one): start-up reaches
// the menu every time and the controller works.
TEST_F(LoadingScene, BrokenDocumentsStillReachTheMenu) {
    std::vector<std::string> docs = {"", "null", "[]", "{", "{}", "{\"adsSwitch\":\"x\",\"adAfterPlay\":\"\"}",
                                     "{\"onMoreGames\":\"\",\"TimetoDelayAdinSeconds\":\"soon\"}",
                                     "{\"onMainMenu\":\"1++x+99999999999999+-4\",\"mainmenucount\":\"1\"}",
                                     "{\"crossPromoArray\":\"x\",\"crossPromoVideoAd\":[1,2,3,4,5]}",
                                     "{\"mainmenucount\":{\"a\":1},\"appLink\":[\"x\"]}",
                                     std::string("{\"appLink\":\"\xff\xfe\"}"),
                                     "{\"crossPromoArray\":[\"\",\"\",\"../../etc/passwd\",\"\",\"\",\".hidden\"]}"};
    const std::string shipped = AdloadPlistJsonData::localDocument();
    std::mt19937 rng(7);
    for (int i = 0; i < 24; ++i) {
        std::string d = shipped;
        for (int k = 0; k < 1 + i % 4; ++k) {
            const size_t at = rng() % d.size();
            switch (rng() % 3) {
                case 0: d.erase(at, 1 + rng() % 6); break;
                case 1: d.insert(at, 1, "{}[],:\"0x+"[rng() % 10]); break;
                default: d[at] = static_cast<char>(rng() % 256); break;
            }
        }
        docs.push_back(d);
    }
    for (size_t i = 0; i < docs.size(); ++i) {
        TextResources::add(AdloadPlistJsonData::kLocalDocument, docs[i]);
        launch();
        run(3.6f);
        ASSERT_EQ(SceneManager::activeSceneName(), "MainMenuScene") << "document " << i << ": " << docs[i];
        AdController::instance->ChangeState(S::OnMainMenu);
    }
    TextResources::add(AdloadPlistJsonData::kLocalDocument, shipped);
}
}  // namespace
