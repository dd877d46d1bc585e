// How a competition's result screen opens the screens that end a competition without including
// them (screens reach each other by template path): the victory screen with the prize its match
// already paid, and the lost screen.
#pragma once
#include "game_state/screen_paths.h"

namespace ResultScreens {
inline constexpr const char* kLostPath = ScreenPaths::kLostMenu;
// Opens "Menus/VictoryMenu" over the result screen, showing `settledPrize` (0: it pays the prize).
void openVictory(int settledPrize);
}  // namespace ResultScreens
