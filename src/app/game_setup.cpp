// Scene registration and the shared set-up of every run (game, sim, script, tests).
#include "app/game_setup.h"

#include <chrono>
#include <thread>

#include "ads/ads_module.h"
#include "ads/config/ad_load_plist_json_data.h"
#include "ads/networks/simulated_ad_network.h"
#include "analytics/ember_manager.h"
#include "analytics/tally_manager.h"
#include "competitions/competitions_module.h"
#include "content/content.h"
#include "game_state/game_state_module.h"
#include "match/autopilot/autopilot.h"
#include "match/camera/camera_game.h"
#include "match/flow/match_module.h"
#include "match/flow/match_scene.h"
#include "match/presentation/shirt_number.h"
#include "menu_kit/menu_kit_module.h"
#include "menus/menus_module.h"
#include "platform/animation/animation.h"
#include "platform/core/core.h"
#include "platform/graphics/graphics_settings.h"
#include "platform/storage/data_folder.h"
#include "platform/device/analytics_service.h"
#include "platform/device/android_native_constants.h"
#include "platform/device/social_sdk_manager.h"
#include "platform/net/web_request.h"
#include "platform/storage/player_prefs.h"
#include "team/team_module.h"
#include "game_state/pref_keys.h"

namespace {
bool adsAtStart = true;

// Without the ad layer the loading scene hands over to the menu scene after one second.
class LoadingSceneController : public Behaviour {
public:
    void Start() override {
        invoke(1.0f, [] { SceneManager::LoadScene(SceneManager::activeSceneIndex() + 1); });
    }
};

// The services every launch places once: design events, the second analytics service, the
// social network's start-up.
void placeServices() {
    if (!FindObjectOfType<TallyManager>(true)) GameObject::Create("TallyManager")->AddComponent<TallyManager>();
    if (!FindObjectOfType<SocialSdkManager>(true)) {
        GameObject* social = GameObject::Create("SocialSdkManager");
        DontDestroyOnLoad(social);
        social->AddComponent<SocialSdkManager>();
    }
    GameObject::Create("EmberManager")->AddComponent<EmberManager>();
}

void buildLoadingScene() {
    if (!adsAtStart) {
        GameObject* go = GameObject::Create("LoadingScene");
        go->AddComponent<LoadingSceneController>();
        return;
    }
    placeServices();
    AdloadPlistJsonData::buildLoadingScene();
}
}  // namespace

void registerGame() {
    static bool done = false;
    if (done) return;
    done = true;
    // Lowest tier first: each subsystem may use what the ones before it registered.
    registerGameState();
    content::registerContent();
    registerAds();
    registerMenuKit();
    registerMatch();
    registerTeam();
    registerCompetitions();
    registerMenus();
    // The build list: its order is the scenes' build indices (the loading scene hands over to index 1).
    SceneManager::addScene("LoadingScene", buildLoadingScene);
    SceneManager::addScene("MainMenuScene", buildMenuScene);
    SceneManager::addScene("Basket_Match", buildMatchScene);
}

bool openSaveData(const RunOptions& opt, std::string& error) {
    DataFolder::set(opt.dataDir);
    if (PlayerPrefs::isOpen()) return true;
    const auto folder = DataFolder::prepare(error);
    if (!folder) return false;
    const auto opened = PlayerPrefs::open(*folder);
    if (opened.status == PlayerPrefs::Opened::Reset)
        PlayerNotices::post("The save data was damaged and has been reset. The old file is kept as " + opened.keptAs + ".");
    if (!opened) {
        error = opened.message;
        return false;
    }
    return true;
}

void prepareWorld(const RunOptions& opt) {
    registerGame();
    // Open before the statics reset: it reloads the preferences from the store. The programs
    // open it first and stop when they cannot; here a failure leaves the store in memory only.
    if (std::string error; !openSaveData(opt, error)) Debug::LogWarning(error + "; nothing will be saved");
    Engine::get().reset();
    StaticResets::resetAll();
    Random::seed(opt.seedGiven ? opt.seed : static_cast<uint64_t>(Clock::now()));
    adsAtStart = opt.adsAtStart;
    AdloadPlistJsonData::onlineAddress =
        opt.adsConfigUrl.empty() ? PlayerPrefs::GetString(PrefKeys::kAdsConfigUrl, "") : opt.adsConfigUrl;
    AnalyticsService::setEnabled(!opt.analyticsOff && PlayerPrefs::GetInt(PrefKeys::kAnalyticsOff, 0) != 1);
    AndroidNativeConstants::loadSettings();
    if (!opt.adNetworks.empty()) AdNetworkSettings::apply(opt.adNetworks);
    Autopilot::enableForMatches(opt.autopilot);
    // Nothing is drawn headless: the players pose only the bones the game reads, shirts stay unlettered.
    Animation::poseEveryBone = !opt.headless;
    ShirtNumber::paintShirts = !opt.headless;
    Camera_Game::fadesNearPlayers = !opt.headless;
    const auto chosen = GraphicsSettings::parse(opt.graphics);
    GraphicsSettings::quality = chosen ? *chosen
                                : PlayerPrefs::GetInt(GraphicsSettings::kPrefKey, 1) == 0 ? GraphicsSettings::Quality::Low
                                                                                           : GraphicsSettings::Quality::High;
}

void stepFrames(int frames, int fps) {
    const float dt = 1.0f / static_cast<float>(fps > 0 ? fps : 60);
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    for (int i = 0; i < frames && !Engine::get().quitRequested(); ++i) {
        Engine::get().step(dt);
        next += std::chrono::duration_cast<clock::duration>(std::chrono::duration<float>(dt));
        if (WebRequest::pendingCount() > 0) std::this_thread::sleep_until(next);
        else next = clock::now();
    }
}
