// The menu scene and its screens.
#pragma once
#include <span>

struct ScreenEntry;

// Registers the menus' screens by resource path; idempotent.
void registerMenus();
// Builds the menu scene: the menu music, the user's team, and the panel of the menu state.
void buildMenuScene();
// The menus' screen table.
std::span<const ScreenEntry> menuScreens();
