// The main menu and, through the same listener, the mode selection with its paid entries.
#pragma once
#include "menu_kit/screen_kit.h"
#include "game_state/screen_paths.h"

class MainMenuListener : public MenuScreen {
public:
    Handle<GameObject> moreGamesButton;
    Handle<GameObject> mainButtons;
    Handle<GameObject> settingButton;
    Handle<GameObject> hand;

    void Start() override;

    void OpenCareerModeClicked();
    void OpenQuickGame();
    void StoryModeButtonClicked();
    void MapModeButtonClicked();
    void OpenTraningMatch();
    void kitSelectionMenu();
    void openPlayersAchievementMenu();
    void openStadiumSelectionMenu();
    // The team's qualities, bought with coins.
    void openTeamUpgrades();
    void SettingsButtonClicked();
    void MoreGamesButtonClicked();
    void SocialButtonClicked();
    void RateUsButtonClicked();
    void RateUsDialog();
    void LeaderboardButtonClicked();
    void youtubeChannelButtonClicked();
    void deleteTutorialKey();
    void clearPreferences();

    static constexpr const char* kPath = ScreenPaths::kMainMenu;
    static constexpr const char* kVideoChannel = "https://www.youtube.com/@courtvale";

protected:
    // The device's back key quits from the main menu and the mode selection.
    void onBackKey() override;
    static bool hasTeam();
    // Without a team the career, story and map buttons lead to the team choice.
    void openTeamSelection();
};

class SelectionMenuListener : public MainMenuListener {
public:
    bool isTournmaentGoingToUnlock = false;
    bool isWorldcupGoingToUnlock = false;
    Handle<GameObject> lockIconTournament;
    Handle<GameObject> lockIconWorldcup;
    Handle<GameObject> menuItemsWidget;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OpenQucikGame();
    void OpenKnockout();
    // The three-round knockout ladder of league clubs.
    void OpenKnockoutLadder();
    void Opentournament();
    void OpenWorldCup();
    void OpenRateUsDialog();
    void BackButtonClicked();
    void AlertDialogConfirmButtonClicked();

    static constexpr const char* kPath = ScreenPaths::kSelectionMenu;

private:
    void openTournament();
    void openWorldCup();
    // A paid entry: opens the mode when unlocked, else the coins dialog or the fee question.
    void paidEntry(bool tournament);
};

void buildMainMenu(GameObject& root);
void buildSelectionMenu(GameObject& root);
