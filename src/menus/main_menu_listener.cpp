// The main menu's handlers and the mode selection's, with the paid entries through the dialogs.
#include "menus/main_menu_listener.h"

#include "achievements/achievement_manager.h"
#include "analytics/tally_manager.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "game_state/ko_game_constants.h"
#include "menu_kit/alert_dialog_manager.h"
#include "menu_kit/coins_alert_menu_listener.h"
#include "ads/ad_requests.h"
#include "ads/device/native_android_rate_dialog_listener.h"
#include "menus/header_bar_listener.h"
#include "menus/leaders_menu.h"
#include "menu_kit/tutorial/tutor_guide_menu_manager.h"
#include "team/first_run/build_team_script.h"
#include "platform/device/android_native_constants.h"
#include "platform/device/application.h"
#include "platform/storage/player_prefs.h"
#include "platform/tween/tween_components.h"

namespace {
using MS = MenuManager::MenuState;


template <class T>
void enable(const Handle<GameObject>& go, bool on) {
    if (go)
        if (auto* t = go->GetComponent<T>()) t->setEnabled(on);
}
}  // namespace

bool MainMenuListener::hasTeam() { return !GameConstants::mySelectedTeam.empty(); }

void MainMenuListener::Start() {
    // Hides banner 1; OnBecomeActive at the first main menu after launch, OnMainMenu afterwards,
    // unless the way back that opened it sent the moment already.
    if (takeMainMenuMoment())
        AdRequests::hideBanner(1);
    else
        AdRequests::mainMenuOpened();
    GameConstants::loadMySelectedTeam();
    ControllerScript::playedFirstTime();
    Time::timeScale = 1.0f;
    const bool team = hasTeam();
    enable<TweenScale>(settingButton, !team);
    enable<TweenAlpha>(mainButtons, team);
    if (hand) hand->SetActive(!team);
    // The menu tutorial follows the first-run welcome until it is finished or skipped.
    if (!GameConstants::isItemUnlocked(TutorGuideMenuManager::kPreference) && BuildTeamScript::seen())
        Resources::Instantiate(TutorGuideMenuManager::kPath);
}

void MainMenuListener::onBackKey() { Application::Quit(); }

void MainMenuListener::openTeamSelection() {
    MenuManager::previousState = MenuManager::state;
    goTo(MS::TEAM_SELECTION_MENU, "Menus/TeamSelectMenu");
}

void MainMenuListener::OpenCareerModeClicked() {
    TallyManager::SendCustomEvent("mainmenu:play");
    if (hasTeam()) goTo(MS::SELECTION_MENU, SelectionMenuListener::kPath);
    else goTo(MS::TEAM_SELECTION_MENU, "Menus/TeamSelectMenu");
    MenuManager::previousState = MS::MAIN_MENU;
}

void MainMenuListener::openVersusScreen(MenuScreen* from) { from->goTo(MS::VERSUS_MENU, "Menus/VersusMenu"); }

void MainMenuListener::OpenQuickGame() {
    GameModeManager::mode = GameMode::QUICK_MATCH;
    openVersusScreen(this);
    MenuManager::previousState = MS::MAIN_MENU;
}

void MainMenuListener::StoryModeButtonClicked() {
    if (!hasTeam()) return openTeamSelection();
    MenuManager::previousState = MS::MAIN_MENU;
    GameModeManager::mode = GameMode::STORY;
    // The button's path and the state table's spelling open the same story menu.
    goTo(MS::STORY_MENU, "Menus/StoryModemenu");
}

void MainMenuListener::MapModeButtonClicked() {
    if (!hasTeam()) return openTeamSelection();
    MenuManager::previousState = MS::MAIN_MENU;
    GameModeManager::mode = GameMode::STORY;
    goTo(MS::STORY_MENU, "Menus/MapMenu");
}

void MainMenuListener::OpenTraningMatch() {
    GameModeManager::mode = GameMode::TRAINING;
    ControllerScript::LoadGamePlayScene();
}

// The kit screen comes back to the main menu.
void MainMenuListener::kitSelectionMenu() { goTo(MS::MAIN_MENU, "Menus/TeamKitMenu"); }

void MainMenuListener::openPlayersAchievementMenu() {
    TallyManager::SendCustomEvent("mainmenu:achievementmenu");
    MenuManager::previousState = MS::MAIN_MENU;
    goTo(MS::ACHIEVEMENT_MENU, "Menus/PlayerAchievementsMenu");
}

void MainMenuListener::openStadiumSelectionMenu() {
    TallyManager::SendCustomEvent("mainmenu:stadiummenu");
    MenuManager::previousState = MS::MAIN_MENU;
    goTo(MS::STADIUM_SELECTION_MENU, "Menus/StadiumSelectMenu");
}

void MainMenuListener::openTeamUpgrades() {
    TallyManager::SendCustomEvent("mainmenu:teamupgrades");
    MenuManager::previousState = MS::MAIN_MENU;
    goTo(MS::MAIN_MENU, "Menus/TeamUpgradationMenu");
}

void MainMenuListener::openSettings() {
    TallyManager::SendCustomEvent("mainmenu:settings");
    if (!open("SubMenus/SettingsMenu")) return;
    // The change-team button is on the panel just opened: the filter must run again to free it.
    TutorGuideMenuManager::setStepIfRunning(TutorGuideMenuManager::TutorGuideState::CHANGE_TEAM);
}

void MainMenuListener::SettingsButtonClicked() { openSettings(); }

void MainMenuListener::moreGames() {
    // The ad layer decides what more-games opens; without it, the developer's page.
    if (adMoment(AdConstants::States::OnMoreGames)) return;
    if (!AdConstants::developerAccountLink.empty()) Application::OpenURL(AdConstants::developerAccountLink);
}

void MainMenuListener::MoreGamesButtonClicked() { moreGames(); }

void MainMenuListener::openSocialPage() {
    TallyManager::SendCustomEvent("mainmenu:socialbutton");
    AndroidNativeConstants::OpenSocialPage();
}

void MainMenuListener::SocialButtonClicked() { openSocialPage(); }

void MainMenuListener::RateUsButtonClicked() {
    ControllerScript::userHasRatedApp();
    // A thank-you that holds the game until the player is back from the store.
    if (Application::OpenURL(AndroidNativeConstants::ratepopubUrl())) open(IOSRateMenuSupportManager::kTemplate);
}

void MainMenuListener::RateUsDialog() {
    TallyManager::SendCustomEvent("mainmenu:rateusdialog");
    open("SubMenus/RateUsDialog");
}

void MainMenuListener::LeaderboardButtonClicked() {
    TallyManager::SendCustomEvent("mainmenu:leaderboardButton");
    MenuManager::previousState = MS::MAIN_MENU;
    goTo(MS::MAIN_MENU, LeadersMenuListener::kPath);
}

void MainMenuListener::youtubeChannelButtonClicked() { Application::OpenURL(kVideoChannel); }

void MainMenuListener::deleteTutorialKey() {
    PlayerPrefs::DeleteKey("TutorialGuide");
    PlayerPrefs::Save();
    // The tutorial starts on the main menu, whatever state an earlier screen left.
    MenuManager::state = MS::MAIN_MENU;
    ControllerScript::LoadMenuScene();
}

void MainMenuListener::clearPreferences() {
    // Everything the player has goes: ask first.
    AlertDialogManager::open(this, {.text = "All your data will be deleted ?", .closeButton = true}, [] {
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
        wcGameConstants::wcQuitAndResetStaticVariables();
        koGameConstants::SuddenDeathQuitAndResetStaticVariables();
        GameConstants::KnockoutQuitAndResetStaticVariables();
        GameConstants::tournamentQuitAndResetStaticVariables();
        ControllerScript::LoadMenuScene();
    });
}

// The mode selection.

void SelectionMenuListener::Awake() {
    MainMenuListener::Awake();
    if (menuItemsWidget) MenuManager::setVisibleAnimated(menuItemsWidget.get());
}

void SelectionMenuListener::Start() {
    if (GameConstants::isTournamentUnlock() && lockIconTournament) Destroy(lockIconTournament.get());
    if (GameConstants::isWorldcupUnlocked() && lockIconWorldcup) Destroy(lockIconWorldcup.get());
}

void SelectionMenuListener::OnDestroy() {
    AlertDialogManager::unsubscribe(this);
    MainMenuListener::OnDestroy();
}

void SelectionMenuListener::OpenQucikGame() {
    GameModeManager::mode = GameMode::QUICK_MATCH;
    MenuManager::previousState = MS::SELECTION_MENU;
    goTo(MS::STADIUM_SELECTION_MENU, "Menus/StadiumSelectMenu");
}

void SelectionMenuListener::OpenKnockout() {
    GameModeManager::mode = GameMode::KNOCKOUT;
    // The cup has no fee: opening it the first time is what earns its unlock.
    if (goTo(MS::KNOCKOUT_MENU, "Menus/SuddenDeathTournament"))
        AchievementManager::reportAchievement(AchievementManager::AchievementNames::UNLOCKKNOCKOUT);
}

void SelectionMenuListener::OpenKnockoutLadder() {
    GameModeManager::mode = GameMode::KNOCKOUT;
    // Its matches come back to it: the knockout mode in the versus state opens the ladder.
    goTo(MS::VERSUS_MENU, "Menus/KnockoutLevelsMenu");
}

void SelectionMenuListener::openTournament() {
    GameModeManager::mode = GameMode::TOURNAMENT;
    goTo(MS::TOURNAMENT_MENU, "Menus/TournamentLevelsMenu");
}

void SelectionMenuListener::openWorldCup() {
    GameModeManager::mode = GameMode::WORLDMAP;
    goTo(MenuManager::state, "Menus/WorldMapMenu");
}

void SelectionMenuListener::paidEntry(bool tournament) {
    if (tournament ? GameConstants::isTournamentUnlock() : GameConstants::isWorldcupUnlocked())
        return tournament ? openTournament() : openWorldCup();
    const int fee = tournament ? GameConstants::coinsToUnlockTournament : GameConstants::coinsToUnlockWorldCup;
    if (GameConstants::getCoins() < fee) {
        CoinsAlertMenuListener::open({.itemName = tournament ? "Tournament Mode" : "WorldCup Mode", .itemCost = fee});
        return;
    }
    isTournmaentGoingToUnlock = tournament;
    isWorldcupGoingToUnlock = !tournament;
    const AlertDialogManager::Args feeQuestion{
        .text = std::string(tournament ? "ENTRY FEE FOR TOURNAMENT: \n" : "ENTRY FEE FOR WORLDCUP: \n") +
                std::to_string(fee) + " coins",
        .closeButton = true,
        .prize = tournament ? GameConstants::coinsEarntournamentWin : wcGameConstants::coinsToWinCup};
    // Either answer disarms both unlocks, so a closed fee dialog never leaves one armed for the next.
    AlertDialogManager::open(this, feeQuestion, [this] { AlertDialogConfirmButtonClicked(); },
                             [this] { isTournmaentGoingToUnlock = isWorldcupGoingToUnlock = false; });
}

void SelectionMenuListener::Opentournament() { paidEntry(true); }
void SelectionMenuListener::OpenWorldCup() { paidEntry(false); }

void SelectionMenuListener::AlertDialogConfirmButtonClicked() {
    // The fee and the entry it buys in one commit: a crash between them kept the coins' loss only.
    if (isTournmaentGoingToUnlock) {
        Debug::Log("isTournmaentGoingToUnlock");
        PrefsBatch purchase;
        if (!GameConstants::spendCoins(GameConstants::coinsToUnlockTournament)) return;
        AchievementManager::reportAchievement(AchievementManager::AchievementNames::UNLOCKTOURNAMENT);
        TallyManager::SendCustomEvent("Unlock:tournament");
        GameConstants::unLockTournament();
        if (!purchase.commit()) return;
        openTournament();
    } else if (isWorldcupGoingToUnlock) {
        Debug::Log("isWorldcupGoingToUnlock");
        PrefsBatch purchase;
        if (!GameConstants::spendCoins(GameConstants::coinsToUnlockWorldCup)) return;
        GameConstants::unlockWorldCup();
        if (!purchase.commit()) return;
        openWorldCup();
    }
    isTournmaentGoingToUnlock = isWorldcupGoingToUnlock = false;
    HeaderBarListener::refresh();
}

void SelectionMenuListener::OpenRateUsDialog() {
    Debug::Log(" open rate us dialog. ");
    RateUsButtonClicked();
}

void SelectionMenuListener::BackButtonClicked() {
    adMoment(AdConstants::States::OnMainMenu);
    MenuManager::previousState = MS::SELECTION_MENU;
    goTo(MS::MAIN_MENU, MainMenuListener::kPath);
}
