// LEADERS: the player's own records, read from the stored counters (matches, wins, the best run
// of wins, titles, the best league finish).
#pragma once
#include <string>

#include "competitions/results/records.h"
#include "menu_kit/screen_kit.h"
#include "game_state/screen_paths.h"


class LeadersMenuListener : public MenuScreen {
public:
    static constexpr const char* kPath = ScreenPaths::kLeadersMenu;
    Handle<UILabel> matches, wins, bestStreak, titles, bestLeague;

    void Start() override;
    void backButtonClicked();

protected:
    void onBackKey() override { backButtonClicked(); }
};

void buildLeadersMenu(GameObject& root);
