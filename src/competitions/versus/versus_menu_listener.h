// "Menus/VersusMenu": the last screen before a match. It loads the opponent's strength, shows both
// sides, takes the difficulty and the match length, and starts the match or goes back.
#pragma once
#include "competitions/versus/versus_setup.h"
#include "menu_kit/screen_kit.h"
#include "game_state/screen_paths.h"

class UILabel;
class UISprite;
class UIProgressBar;

class VersusMenuListener : public MenuScreen {
public:
    // Teams in the region drawn for a quick match.
    int maxRange = 3;
    // Set once the user has opened the line-up from this screen; until then the hand hint shows.
    static inline bool hasClickedHand = false;

    Handle<UILabel> OpponentRank;
    Handle<GameObject> Rank;
    Handle<UILabel> team1Name, team2Name;
    Handle<UISprite> team1Flag, team2Flag;
    Handle<UIProgressBar> opponentDefense, opponentAccuracy, opponentQuickness;
    Handle<UILabel> opponentDefenseLabel, opponentAccuracyLabel, opponentQuicknessLabel;
    Handle<UIProgressBar> playerAccuracy, playerQuickness, playerWinRatio;
    Handle<UILabel> playerAccuracyLabel, playerQuicknessLabel, playerWinRatioLabel;
    Handle<GameObject> time;
    Handle<GameObject> hand;
    // What the chosen difficulty does, and the marker on its button.
    Handle<UILabel> difficultyLabel;
    Handle<GameObject> difficultyMarker;

    void Start() override;

    void startMatchButtonClicked();
    void backButtonClicked();
    void TeamUpgradeButton();
    // The '+' beside the user's bars: the team upgrades.
    void upgradeButtonClicked();
    void easyButtonClicked();
    void mormalButtonClicked();
    void hardButtonClicked();
    void LeftArrowClick();
    void RightArrowClick();

    // Another opponent was put in the session with its row loaded (a competition screen, the
    // simulator's named opponent): shows it and applies the chosen difficulty to its row.
    void opponentChanged();

    static constexpr const char* kPath = ScreenPaths::kVersusMenu;
    static constexpr const char* kTimeLabelTag = "TimeLabel";
    static void resetStatics() { hasClickedHand = false; }

protected:
    void onBackKey() override { backButtonClicked(); }

private:
    void showPlayerSide();
    void showOpponentSide();
    void setDifficulty(ControllerScript::DifficultyState d);
    void showLength(int length);
    void showTeams();
    // The number the length label shows (the stored length when it shows none).
    int shownLength() const;

    VersusSetup::Strength row_;
    bool rowLoaded_ = false;
};

void buildVersusMenu(GameObject& root);
