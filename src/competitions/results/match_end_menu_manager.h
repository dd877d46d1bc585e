// The result screens: the quick-match result ("SubMenus/MatchEndMenu_Quick", also after world-map
// and story matches: it pays the match reward and records the campaign's progress), the victory
// screen of a won competition ("Menus/VictoryMenu") and the lost tournament ("SubMenus/LostMenu").
#pragma once
#include <string>

#include "competitions/results/match_result_screen.h"
#include "competitions/results/result_screens.h"
#include "menu_kit/screen_kit.h"
#include "game_state/screen_paths.h"

class UILabel;

class MatchEndMenuManager : public MatchResultScreen {
public:
    void Start() override;
    void restartButtonClicked();
    void quitButtonClicked();
    void playButtonClicked();

    // The world-map key a won country unlocks: the next country, or the next region and its first.
    static void unlockNextCountry();
    static constexpr const char* kPath = ScreenPaths::kMatchEndMenuQuick;

protected:
    void onBackKey() override { quitButtonClicked(); }

private:
    void toMenus();
};

class VictoryMenuListener : public MenuScreen {
public:
    Handle<UILabel> text, winningPrize;
    // The title's prize that the match's result already paid: shown, not paid again (0: pay it here).
    int settledPrize = 0;
    // Opens "Menus/VictoryMenu" over the result screen; none (logged) when the template is missing.
    static VictoryMenuListener* open(int settledPrize);
    void Start() override;
    void closeButtonClicked() { close(); }
    static constexpr const char* kPath = ScreenPaths::kVictoryMenu;

protected:
    void onBackKey() override { closeButtonClicked(); }
};

class LostMenuListener : public MenuScreen {
public:
    void QuitTournament();
    static constexpr const char* kPath = ResultScreens::kLostPath;

protected:
    void onBackKey() override { QuitTournament(); }
};

void buildMatchEndMenuQuick(GameObject& root);
void buildVictoryMenu(GameObject& root);
void buildLostMenu(GameObject& root);
