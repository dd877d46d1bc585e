// The panel each menu state opens when the menu scene starts, and a panel's opening animation.
#include "game_state/menu_manager.h"

#include "platform/core/core.h"
#include "platform/tween/tween.h"

std::string MenuManager::panelForState(MenuState s, GameModeManager::GameMode mode, bool firstStart) {
    switch (s) {
        case MenuState::MAIN_MENU: return firstStart ? "Menus/RegionTeamSelectionMenu" : "Menus/MainMenu";
        case MenuState::MAP_MENU: return "Menus/MapMenu";
        case MenuState::KNOCKOUT_MENU: return "Menus/SuddenDeathTournament";
        case MenuState::VERSUS_MENU:
            if (mode == GameModeManager::GameMode::KNOCKOUT) return "Menus/KnockoutLevelsMenu";
            if (mode == GameModeManager::GameMode::QUICK_MATCH) return "Menus/TeamSelectMenu";
            return "";
        case MenuState::TOURNAMENT_MENU: return "Menus/TournamentLevelsMenu";
        case MenuState::STORY_MENU: return "Menus/StoryModeMenu";
        case MenuState::WORLDCUP_MENU:
        case MenuState::WCKNOCKOUTS:
            // Reserved: no screen sets them; a stray value must not leave the user without a menu.
            return "Menus/MainMenu";
        default: return "Menus/MainMenu";
    }
}

void MenuManager::setVisibleAnimated(GameObject* panel) {
    if (!panel) return;
    TweenParams p;
    p.duration = 0.7f;
    Tween::scaleFrom(panel, Vector3(0.0f, 1.0f, 1.0f), p);
}
