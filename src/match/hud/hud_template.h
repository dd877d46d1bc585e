// The match's screens: the HUD and the panels that interrupt play, registered by resource path.
#pragma once
#include <span>

struct ScreenEntry;

inline constexpr const char* kMatchHudPath = "HUD/MatchHud";

// Registers "HUD/MatchHud", "SubMenus/PauseMenu", "Menus/SummaryMenu" and "SubMenus/HalfTimeMenu".
void registerMatchScreens();
// The match's screen table.
std::span<const ScreenEntry> matchScreens();
