// The analytics singleton and the JSON-lines file its events go to.
#include "analytics/analytics_manager.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <nlohmann/json.hpp>

#include "analytics/ember_manager.h"
#include "analytics/tally_manager.h"
#include "platform/device/analytics_service.h"
#include "platform/device/application.h"
#include "platform/storage/data_folder.h"
#include "support/scene_fixture.h"

namespace {
// Gives each test a fresh temporary folder as the data folder, so the event file starts out absent
// and line counts are exact.
class AnalyticsTest : public SceneFixture {
protected:
    std::string dir;
    void SetUp() override {
        SceneFixture::SetUp();
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/courtvale-analytics-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        DataFolder::set(dir);
    }
    void TearDown() override {
        // The switch and the size cap are static and outlive the test; left as they were, they
        // would carry over into the next one.
        AnalyticsService::setEnabled(true);
        AnalyticsService::setRotateBytes(0);
        DataFolder::set("");
        (void)std::system(("rm -rf '" + dir + "'").c_str());
        SceneFixture::TearDown();
    }
    // Parses one file line by line. A line that is not complete JSON throws and fails the test,
    // while a missing file gives an empty list. Pass the rotated name to read the older events.
    std::vector<nlohmann::json> lines(const char* name = AnalyticsService::kFileName) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir + "/" + name);
        for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l));
        return out;
    }
};

TEST_F(AnalyticsTest, SingletonIsFoundOrMadeOnceAndASecondCopyGoes) {
    AnalyticsManager* a = AnalyticsManager::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->name, "AnalyticsManager");
    EXPECT_TRUE(a->gameObject()->keptAcrossScenes());
    EXPECT_EQ(AnalyticsManager::Instance(), a);
    GameObject* copy = GameObject::Create("Placed");
    copy->AddComponent<AnalyticsManager>();
    // The second copy is removed during a frame, not at the moment it is added, so the checks need
    // this step.
    step();
    EXPECT_EQ(GameObject::Find("Placed"), nullptr);
    EXPECT_TRUE(Debug::contains("DESTROY"));
    EXPECT_EQ(AnalyticsManager::Instance(), a);
}

TEST_F(AnalyticsTest, EventsAreJsonLinesWithTheirFields) {
    AnalyticsManager* a = AnalyticsManager::Instance();
    a->adsServed("NO-REWARDED");
    a->AdsLoadStatus("LOCAL");
    a->miniEvents("Rate", "Visited Store");
    TallyManager::SendCustomEvent("mainmenu:play");
    TallyManager::SendCustomEvent("tournament:matchesplay:", "3");
    auto l = lines();
    // Five calls give six lines, because AdsLoadStatus writes two: its own event and the start
    // event after it.
    ASSERT_EQ(l.size(), 6u);
    const std::string version = Application::version();
    EXPECT_EQ(l[0]["event"], "Ads-Analysis");
    // The version is part of the field's key, not its value, so the expected key is built from the
    // running version.
    EXPECT_EQ(l[0]["fields"], nlohmann::json({{"Version | v_" + version + " |", "NO-REWARDED"}}));
    EXPECT_EQ(l[1]["fields"], nlohmann::json({{"state_" + version, "LOCAL"}}));
    EXPECT_EQ(l[2]["event"], "GameStart") << "the load status is always followed by the start event";
    EXPECT_EQ(l[3]["event"], "Rate");
    EXPECT_EQ(l[3]["fields"], nlohmann::json({{"status", "Visited Store"}}));
    EXPECT_TRUE(l[3]["time"].is_number_integer());
    // Design events go to the same file under their own text.
    EXPECT_EQ(l[4]["event"], "mainmenu:play");
    EXPECT_TRUE(l[4]["fields"].empty());
    EXPECT_EQ(l[5]["fields"], nlohmann::json({{"value", "3"}}));
}

TEST_F(AnalyticsTest, FileRotatesAtItsLimitAndTheSwitchStopsIt) {
    AnalyticsService::setRotateBytes(400);
    // Each line takes more than 40 bytes, so twenty of them come to over 800 and the cap of 400
    // must be reached.
    for (int i = 0; i < 20; ++i) AnalyticsService::customEvent("E", {{"n", std::to_string(i)}});
    auto now = lines(), old = lines(AnalyticsService::kRotatedName);
    EXPECT_FALSE(old.empty());
    EXPECT_FALSE(now.empty());
    // The newest event is in the current file: the full file is moved away first and the event
    // then goes into the new one.
    EXPECT_EQ(now.back()["fields"]["n"], "19");
    // Opened at its end, the stream's position is the file size.
    std::ifstream f(dir + "/" + AnalyticsService::kFileName, std::ios::ate);
    EXPECT_LE(static_cast<long>(f.tellg()), 400);

    AnalyticsService::setEnabled(false);
    AnalyticsService::customEvent("E", {{"n", "off"}});
    EXPECT_EQ(lines().back()["fields"]["n"], "19");
}

// The event file is opened like a save: a planted link is not followed, a pipe does not block the
// game, and a rotation that cannot happen keeps the file at its cap until it can.
TEST_F(AnalyticsTest, PlantedFilesNeitherLeakEventsNorBlockNorPassTheCap) {
    const std::string file = dir + "/" + AnalyticsService::kFileName;
    const std::string outside = dir + "-outside";
    std::ofstream(outside) << "not yours\n";
    // The link stands where the event file belongs, so a plain open for appending would write into
    // the outside file.
    ASSERT_EQ(::symlink(outside.c_str(), file.c_str()), 0);
    AnalyticsService::customEvent("E", {{"n", "link"}});
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not yours\n");
    EXPECT_TRUE(Debug::contains("it is a link"));
    ::unlink(outside.c_str());
    ::unlink(file.c_str());

    // Opening a pipe for writing normally waits for a reader. A mistake here would therefore show
    // as a test that hangs, not as a failed check.
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    AnalyticsService::customEvent("E", {{"n", "fifo"}});  // returns: nothing reads the pipe
    ::unlink(file.c_str());

    AnalyticsService::setRotateBytes(400);
    const std::string rotated = dir + "/" + AnalyticsService::kRotatedName;
    // A folder under the rotated name makes the move fail, since a file cannot be renamed over a
    // folder.
    ASSERT_EQ(::mkdir(rotated.c_str(), 0755), 0);
    for (int i = 0; i < 20; ++i) AnalyticsService::customEvent("E", {{"n", std::to_string(i)}});
    // With the move blocked, events that would pass the cap are dropped and the file does not
    // grow.
    EXPECT_LE(std::filesystem::file_size(file), 400u);
    EXPECT_TRUE(Debug::contains("cannot be moved to"));
    ::rmdir(rotated.c_str());
    AnalyticsService::customEvent("E", {{"n", "after"}});
    EXPECT_EQ(lines().back()["fields"]["n"], "after") << "the rotation is tried again and succeeds";
    EXPECT_FALSE(lines(AnalyticsService::kRotatedName).empty());
}

TEST_F(AnalyticsTest, EmberSwitchesCollectionOnAndReportsAFailedCheck) {
    // The check is a replaceable function, so the failing answer needs no real service.
    EmberManager::checkDependencies = [] { return EmberManager::DependencyStatus::UnavailableOther; };
    GameObject::Create("Ember")->AddComponent<EmberManager>();
    // The check runs on a worker thread; its result is taken by a later frame.
    for (int i = 0; i < 500 && !AnalyticsService::collectionEnabled(); ++i) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(AnalyticsService::collectionEnabled());
    // Collection comes on although the check failed. The message is looked for as soon as the loop
    // ends, so it must be logged no later than the frame that turns collection on.
    EXPECT_TRUE(Debug::contains("Could not resolve all Ember dependencies: UnavailableOther"));
}
}  // namespace
