// A fresh world with the game registered, the real ad controller made from its template over
// networks set by the test, its event receiver, and the analytics labels as they are sent.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "ads/ad_controller.h"
#include "ads/networks/simulated_ad_network.h"
#include "ads/plugin_callback_manager.h"
#include "app/game_setup.h"
#include "platform/device/analytics_service.h"
#include "platform/input/input.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/ui.h"
#include "support/scene_fixture.h"

class AdsFixture : public SceneFixture {
protected:
    std::vector<std::string> labels;  // "Ads-Analysis" values, in order
    std::vector<std::pair<std::string, AnalyticsService::Fields>> events;
    std::string dataDir;
    int listener = 0;

    void SetUp() override {
        registerGame();
        char tmpl[] = "/tmp/courtvale-ads-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dataDir = tmpl;
        DataFolder::set(dataDir);
        if (PlayerPrefs::isOpen()) PlayerPrefs::close();
        PlayerPrefs::open(dataDir);
        SceneFixture::SetUp();
        InputSource::releaseAll();
        UIRoot::setScreenSize(1920, 1080);
        listener = AnalyticsService::addListener([this](const std::string& name, const AnalyticsService::Fields& f) {
            events.push_back({name, f});
            if (name == "Ads-Analysis" && !f.empty()) labels.push_back(f.begin()->second);
        });
    }
    void TearDown() override {
        if (std::getenv("ADS_DEBUG")) for (auto& l : Debug::lines()) std::fprintf(stderr, "LOG %s\n", l.text.c_str());
        AnalyticsService::removeListener(listener);
        InputSource::releaseAll();
        SceneFixture::TearDown();
        PlayerPrefs::close();
        DataFolder::set("");
        std::string cmd = "rm -rf '" + dataDir + "'";
        (void)std::system(cmd.c_str());
    }

    // The controller over networks set by `networks` (settings text), loads done, with the event
    // receiver in place. The scene advance is swallowed.
    AdController* makeController(const std::string& networks = "") {
        AdNetworkSettings::apply(networks);
        AdController::loadNextScene.subscribe([] {});
        GameObject* root = Resources::Instantiate(AdController::kTemplate);
        EXPECT_NE(root, nullptr);
        stepSeconds(1.2f);
        GameObject::Create("PluginCallBackManager")->AddComponent<PluginCallBackManager>();
        labels.clear();
        return AdController::instance.get();
    }
    void request(AdConstants::States s) {
        AdController::instance->ChangeState(s);
    }
    int countLabel(const std::string& l) const { return static_cast<int>(std::count(labels.begin(), labels.end(), l)); }

    void click(GameObject* target) {
        ASSERT_NE(target, nullptr);
        auto pt = UICamera::screenPointOf(target);
        ASSERT_TRUE(pt.has_value()) << target->name;
        InputSource::mouseMove(*pt);
        InputSource::mouseDown(0);
        step();
        InputSource::mouseUp(0);
        step();
    }
};
