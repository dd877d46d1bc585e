// The builders of the main screens, listed in the menus' screen table.
#pragma once

class GameObject;

void buildMainMenu(GameObject& root);
void buildSelectionMenu(GameObject& root);
void buildHeaderMenu(GameObject& root);
void buildSettingsMenu(GameObject& root);
void buildLoadingMenu(GameObject& root);
