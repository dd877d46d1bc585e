// The menus' screen table and the menu scene, which opens the panel its menu state names.
#include "menus/screens/menus_module.h"

#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "menus/kit/menu_music_controller.h"
#include "menus/kit/screen_kit.h"
#include "menus/screens/start_menu.h"

namespace {
using MS = MenuManager::MenuState;

// Every menu screen by path; a state's entry is what the menu scene opens in that state.
const ScreenEntry kMenuScreens[] = {
    {"Menus/StartMenu", buildStartMenu, MS::MAIN_MENU},
};
// A state without a screen of its own yet opens this one.
constexpr const char* kFallbackScreen = "Menus/StartMenu";

// The menu music lives across scenes; the first menu scene creates it.
void ensureMenuMusic() {
    if (MenuMusicController::instance()) return;
    GameObject* go = GameObject::Create("MenuMusic");
    DontDestroyOnLoad(go);
    go->AddComponent<MenuMusicController>();
}
}  // namespace

void registerMenus() {
    static bool done = false;
    if (done) return;
    done = true;
    registerScreens(kMenuScreens);
}

std::span<const ScreenEntry> menuScreens() { return kMenuScreens; }

void buildMenuScene() {
    registerMenus();
    ensureMenuMusic();
    if (ControllerScript::isSoundOn()) MenuMusicController::play();
    GameConstants::loadMySelectedTeam();
    const ScreenEntry* e = screenFor(kMenuScreens, MenuManager::state);
    const char* path = e ? e->path : kFallbackScreen;
    if (!Resources::Instantiate(path)) Debug::LogWarningf("No template at \"{}\"", path);
}
