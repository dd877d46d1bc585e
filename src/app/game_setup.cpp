// Scene registration and the shared set-up of every run (game, sim, script, tests).
#include "app/game_setup.h"

#include "content/content.h"
#include "match/match_module.h"
#include "match/match_scene.h"
#include "menus/start_menu.h"
#include "platform/core/core.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"

namespace {
// The loading scene hands over to the menu scene after one second.
class LoadingSceneController : public Behaviour {
public:
    void Start() override {
        invoke(1.0f, [] { SceneManager::LoadScene(SceneManager::activeSceneIndex() + 1); });
    }
};

void buildLoadingScene() {
    GameObject* go = GameObject::Create("LoadingScene");
    go->AddComponent<LoadingSceneController>();
}
}  // namespace

void registerGame() {
    static bool done = false;
    if (done) return;
    done = true;
    content::registerContent();
    registerMatchModule();
    SceneManager::addScene("LoadingScene", buildLoadingScene);
    SceneManager::addScene("MainMenuScene", StartMenu::build);
    SceneManager::addScene("Basket_Match", buildMatchScene);
}

void prepareWorld(const RunOptions& opt) {
    registerGame();
    // Open before the statics reset: it reloads the preferences from the store.
    DataFolder::set(opt.dataDir);
    if (!PlayerPrefs::isOpen()) PlayerPrefs::open(DataFolder::path());
    Engine::get().reset();
    StaticResets::resetAll();
    Random::seed(opt.seedGiven ? opt.seed : static_cast<uint64_t>(Clock::now()));
}

void stepFrames(int frames, int fps) {
    const float dt = 1.0f / static_cast<float>(fps > 0 ? fps : 60);
    for (int i = 0; i < frames && !Engine::get().quitRequested(); ++i) Engine::get().step(dt);
}
