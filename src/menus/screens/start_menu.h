// The menu scene's start screen: quick match, a demo match and quit.
#pragma once
#include "menus/kit/screen_kit.h"

class StartMenuListener : public MenuScreen {
public:
    void quickMatchButtonClicked();
    void demoMatchButtonClicked();
    void quitButtonClicked();
};

// Builds "Menus/StartMenu".
void buildStartMenu(GameObject& root);
