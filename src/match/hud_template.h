// The match HUD built from UI widgets and registered by path, with the match's pause and summary panels.
#pragma once

inline constexpr const char* kMatchHudPath = "HUD/MatchHud";

// Registers "HUD/MatchHud", "SubMenus/PauseMenu", "Menus/SummaryMenu" and the other match panels.
void registerMatchHudTemplates();
