// The world-map campaign's entry.
#include "game_state/game_constants.h"

#include "game_state/controller_script.h"
#include "game_state/menu_manager.h"

// Stores the lock, then sets the menu state before the load, because the menu scene picks its
// panel from it.
void wcGameConstants::wcQuitAndResetStaticVariables() {
    GameConstants::lockWorldCup();
    MenuManager::state = MenuManager::MenuState::MAIN_MENU;
    ControllerScript::LoadMenuScene();
}
