// The round summary: scores and flags after each round, the match result, and the continue button.
#pragma once
#include "menu_kit/screen_kit.h"

class UILabel;
class UISprite;

class SummaryMenuManager : public ModalPanel {
public:
    Handle<UILabel> title;
    Handle<UILabel> name_team1, name_team2;
    Handle<UILabel> goals_team1, goals_team2;
    Handle<UISprite> flag_team1, flag_team2;
    Handle<GameObject> content;
    Handle<GameObject> background;
    bool isHalfTime = false;

    void Awake() override;
    void Start() override;

    void continueButtonClicked();
    // Its one way on: the back key and Return continue, for a player on the keyboard.
    void onBackKey() override { continueButtonClicked(); }
    void Update() override;
    void displayRateUsDialog();

    // Rounds in this match: the quick match's own count, four otherwise.
    static int roundsInMatch();

private:
    void sendFirstMatchEvents();
};

// Builds "Menus/SummaryMenu".
void buildSummaryMenu(GameObject& root);
