// The panel each menu state opens when the menu scene starts, and a panel's opening animation.
#include "game_state/menu_manager.h"

#include "platform/core/core.h"
#include "platform/tween/tween.h"
#include "game_state/screen_paths.h"

std::string MenuManager::panelForState(MenuState s, GameModeManager::GameMode mode, bool firstStart) {
    switch (s) {
        case MenuState::MAIN_MENU: return firstStart ? ScreenPaths::kRegionTeamSelectionMenu : ScreenPaths::kMainMenu;
        case MenuState::MAP_MENU: return ScreenPaths::kMapMenu;
        case MenuState::KNOCKOUT_MENU: return ScreenPaths::kSuddenDeathTournament;
        case MenuState::VERSUS_MENU:
            if (mode == GameModeManager::GameMode::KNOCKOUT) return ScreenPaths::kKnockoutLevelsMenu;
            if (mode == GameModeManager::GameMode::QUICK_MATCH) return ScreenPaths::kTeamSelectMenu;
            return "";
        case MenuState::TOURNAMENT_MENU: return ScreenPaths::kTournamentLevelsMenu;
        case MenuState::STORY_MENU: return ScreenPaths::kStoryModeMenu;
        case MenuState::WORLDCUP_MENU:
        case MenuState::WCKNOCKOUTS:
            // Reserved: no screen sets them; a stray value must not leave the user without a menu.
            return ScreenPaths::kMainMenu;
        default: return ScreenPaths::kMainMenu;
    }
}

void MenuManager::setVisibleAnimated(GameObject* panel) {
    if (!panel) return;
    TweenParams p;
    p.duration = 0.7f;
    Tween::scaleFrom(panel, Vector3(0.0f, 1.0f, 1.0f), p);
}
