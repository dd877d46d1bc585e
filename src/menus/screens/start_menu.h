// The menu scene's start screen: quick match, a demo match and quit.
#pragma once
#include "menus/kit/screen_kit.h"

class StartMenuListener : public MenuScreen {
public:
    void quickMatchButtonClicked();
    void demoMatchButtonClicked();
    void quitButtonClicked();
    // A rewarded video that pays 20 coins (shown only where the ad layer runs).
    void freeCoinsButtonClicked();
    // The more-games moment: the developer page, the promoted game or an ad, as configured.
    void moreGamesButtonClicked();
};

// Builds "Menus/StartMenu".
void buildStartMenu(GameObject& root);
