// The menu scene: header bar, menu music and the panel of the menu state; the loading panel and skip button.
#include "menus/menu_scene.h"

#include "analytics/tally_manager.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "game_state/menu_manager.h"
#include "menu_kit/menu_music_controller.h"
#include "menu_kit/screen_kit.h"
#include "menu_kit/toast_dialog_manager.h"
#include "platform/core/log.h"
#include "platform/core/player_notices.h"
#include "game_state/tags.h"

void MenuSceneManager::Start() {
    if (GameObject::FindWithTag(Tags::kUi)) {
        TallyManager::SendCustomEvent("mainmenu:firsttimeplaying");
        if (GameConstants::isfirstTime) {
            GameConstants::loadMySelectedTeam();
            GameConstants::isfirstTime = false;
        }
    }
    const bool firstStart = !ControllerScript::isPlayingFirstTime();
    const std::string path = MenuManager::panelForState(MenuManager::state, GameModeManager::mode, firstStart);
    if (firstStart && MenuManager::state == MenuManager::MenuState::MAIN_MENU) ControllerScript::playedFirstTime();
    if (!path.empty()) {
        MenuScreen::open(path);
    } else {
        // A state whose screen cannot open now (a versus state left by another mode) must not
        // leave the player on an empty scene with only the header: the main menu opens.
        Debug::LogWarningf("No panel for menu state {} in this mode; the main menu opens", static_cast<int>(MenuManager::state));
        MenuManager::state = MenuManager::MenuState::MAIN_MENU;
        MenuScreen::open(MenuManager::panelForState(MenuManager::state, GameModeManager::mode, false));
    }
    if (ControllerScript::isSoundOn()) MenuMusicController::play();
    showPendingNotices();
}

// Notices raised before any screen could show them (a save store that was set aside at launch)
// are told once, as a toast over whichever panel opened.
void MenuSceneManager::showPendingNotices() {
    std::string text;
    for (const std::string& notice : PlayerNotices::take()) text += (text.empty() ? "" : "\n") + notice;
    if (text.empty()) return;
    ToastDialogManager::open(text);
    Debug::Log("Notice shown: " + text);
}
