// The menu routing state: which panel the menu scene opens when it starts, and the state to go back to.
#pragma once
#include <string>

#include "game_state/game_mode_manager.h"

class GameObject;

struct MenuManager {
    enum class MenuState : int {
        MAIN_MENU = 0,
        INSUFFICIENT_COINS_MENU = 1,
        MAP_MENU = 2,
        KNOCKOUT_MENU = 3,
        VERSUS_MENU = 4,
        SELECTION_MENU = 5,
        TEAM_SELECTION_MENU = 6,
        SETTING_MENU = 7,
        HUD_MENU = 8,
        TOURNAMENT_MENU = 10,
        ACHIEVEMENT_MENU = 11,
        STADIUM_SELECTION_MENU = 12,
        WORLDCUP_MENU = 13,
        WCKNOCKOUTS = 14,
        STORY_MENU = 15,
    };
    static inline MenuState state = MenuState::MAIN_MENU;
    static inline MenuState previousState = MenuState::MAIN_MENU;
    // The panel the menu scene opens when it starts in state `s` ("" for none); `firstStart` is the
    // first start ever ("FirstMatch" not yet set).
    static std::string panelForState(MenuState s, GameModeManager::GameMode mode, bool firstStart);
    // A panel's opening animation: it unfolds sideways from scale (0, 1, 1) over 0.7 s.
    static void setVisibleAnimated(GameObject* panel);
    static void resetStatics() { state = previousState = MenuState::MAIN_MENU; }
};
