// "Menus/TournamentLevelsMenu": the league table of ten teams and the next match.
#pragma once
#include <vector>

#include "menu_kit/screen_kit.h"
#include "game_state/screen_paths.h"

class UILabel;

class TournamentLevelsMenuManager : public MenuScreen {
public:
    static constexpr int kRows = 10;
    Handle<UILabel> matchTitleLabel;
    // One row a table line: a flag sprite "Flag", a name, and labels for wins, losses, draws, points.
    std::vector<Handle<GameObject>> tournamentTeamsRankingArray;
    Handle<GameObject> menuItemsWidget;

    void Awake() override;
    void Start() override;
    void nextButtonClicked();
    void backButtonClicked();

    static constexpr const char* kPath = ScreenPaths::kTournamentLevelsMenu;

protected:
    void onBackKey() override { backButtonClicked(); }
};

void buildTournamentLevelsMenu(GameObject& root);
