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
#include "menu_kit/native_android_rate_dialog_listener.h"
#include "menus/menu_actions.h"
#include "menu_kit/tutorial/tutor_guide_menu_manager.h"
#include "team/first_run/build_team_script.h"
#include "platform/device/android_native_constants.h"
#include "platform/device/application.h"
#include "platform/storage/player_prefs.h"
#include "platform/tween/tween_components.h"
#include "ads/networks/banner_control.h"
#include "game_state/screen_paths.h"
#include "game_state/pref_keys.h"
#include "game_state/tags.h"
#include "content/captions.h"

namespace {
using MS = MenuManager::MenuState;


// An empty handle, or an object without a T, is passed over silently, so callers need no checks of
// their own.
template <class T>
void enable(const Handle<GameObject>& go, bool on) {
    if (go)
        if (auto* t = go->GetComponent<T>()) t->setEnabled(on);
}
}  // namespace

// An empty name stands for no team. The answer is only as fresh as the last loadMySelectedTeam,
// which Start calls before asking.
bool MainMenuListener::hasTeam() { return !GameConstants::mySelectedTeam.empty(); }

void MainMenuListener::Start() {
    // Hides banner 1; OnBecomeActive at the first main menu after launch, OnMainMenu afterwards,
    // unless the way back that opened it sent the moment already.
    if (takeMainMenuMoment())
        AdRequests::hideBanner(1);
    else
        AdRequests::mainMenuOpened();
    // Has to precede hasTeam below, which picks between the two looks of the menu.
    GameConstants::loadMySelectedTeam();
    ControllerScript::playedFirstTime();
    // A panel over a match sets the time scale to 0, and that value would otherwise carry over
    // into the menu.
    kit::resumeTime();
    const bool team = hasTeam();
    // Both tweens are built disabled, and these lines start one of them. Without a team the
    // settings button pulses and the hand points; with a team the main buttons fade in.
    enable<TweenScale>(settingButton, !team);
    enable<TweenAlpha>(mainButtons, team);
    if (hand) hand->SetActive(!team);
    // The menu tutorial follows the first-run welcome until it is finished or skipped.
    if (!GameConstants::isItemUnlocked(TutorGuideMenuManager::kPreference) && BuildTeamScript::seen())
        Resources::Instantiate(TutorGuideMenuManager::kPath);
}

void MainMenuListener::onBackKey() { Application::Quit(); }

void MainMenuListener::openTeamSelection() {
    // Copies the state before goTo overwrites it; after the call it would hold
    // TEAM_SELECTION_MENU.
    MenuManager::previousState = MenuManager::state;
    goTo(MS::TEAM_SELECTION_MENU, ScreenPaths::kTeamSelectMenu);
}

// Without a team the player is sent to choose one first; the analytics event is counted in both
// cases.
void MainMenuListener::OpenCareerModeClicked() {
    TallyManager::SendCustomEvent("mainmenu:play");
    if (hasTeam()) goTo(MS::SELECTION_MENU, SelectionMenuListener::kPath);
    else goTo(MS::TEAM_SELECTION_MENU, ScreenPaths::kTeamSelectMenu);
    // previousState belongs to MenuManager, not to this screen, so it can be written after goTo
    // has closed the screen. Code that runs while the next screen is being created still sees the
    // older value.
    MenuManager::previousState = MS::MAIN_MENU;
}

// There is no team check here, unlike the story and map buttons.
void MainMenuListener::OpenQuickGame() {
    GameModeManager::mode = GameMode::QUICK_MATCH;
    goTo(MS::VERSUS_MENU, ScreenPaths::kVersusMenu);
    MenuManager::previousState = MS::MAIN_MENU;
}

void MainMenuListener::StoryModeButtonClicked() {
    // Turns away before mode is changed, so a detour to the team selection leaves the current game
    // mode alone.
    if (!hasTeam()) return openTeamSelection();
    MenuManager::previousState = MS::MAIN_MENU;
    GameModeManager::mode = GameMode::STORY;
    // The button's path and the state table's spelling open the same story menu.
    goTo(MS::STORY_MENU, ScreenPaths::kStoryModemenu);
}

// Uses the same mode and state as the story button; only the template differs. Code that goes by
// the state alone cannot tell the two screens apart.
void MainMenuListener::MapModeButtonClicked() {
    if (!hasTeam()) return openTeamSelection();
    MenuManager::previousState = MS::MAIN_MENU;
    GameModeManager::mode = GameMode::STORY;
    goTo(MS::STORY_MENU, ScreenPaths::kMapMenu);
}

// Skips the menus in between and loads the match scene directly. MenuManager's state and
// previousState keep their values.
void MainMenuListener::OpenTraningMatch() {
    GameModeManager::mode = GameMode::TRAINING;
    ControllerScript::LoadGamePlayScene();
}

// The kit screen comes back to the main menu.
void MainMenuListener::kitSelectionMenu() { goTo(MS::MAIN_MENU, ScreenPaths::kTeamKitMenu); }

void MainMenuListener::openPlayersAchievementMenu() {
    TallyManager::SendCustomEvent("mainmenu:achievementmenu");
    MenuManager::previousState = MS::MAIN_MENU;
    goTo(MS::ACHIEVEMENT_MENU, ScreenPaths::kPlayerAchievementsMenu);
}

void MainMenuListener::openStadiumSelectionMenu() {
    TallyManager::SendCustomEvent("mainmenu:stadiummenu");
    MenuManager::previousState = MS::MAIN_MENU;
    goTo(MS::STADIUM_SELECTION_MENU, ScreenPaths::kStadiumSelectMenu);
}

void MainMenuListener::openTeamUpgrades() {
    TallyManager::SendCustomEvent("mainmenu:teamupgrades");
    MenuManager::previousState = MS::MAIN_MENU;
    // The upgrades screen runs under the MAIN_MENU state. Anything that decides by state, such as
    // the header's home button, treats it as the main menu.
    goTo(MS::MAIN_MENU, ScreenPaths::kTeamUpgradationMenu);
}

// This handler and the next two go through MenuActions, as the header bar's do, so a change there
// reaches both places.
void MainMenuListener::SettingsButtonClicked() { MenuActions::openSettings(); }

void MainMenuListener::MoreGamesButtonClicked() { MenuActions::moreGames(); }

void MainMenuListener::SocialButtonClicked() { MenuActions::openSocialPage(); }

void MainMenuListener::RateUsButtonClicked() {
    // The rating is recorded on the press, before the store is tried. The thank-you appears only
    // if OpenURL reports success.
    ControllerScript::userHasRatedApp();
    // A thank-you that holds the game until the player is back from the store.
    if (Application::OpenURL(AndroidNativeConstants::ratepopubUrl())) open(IOSRateMenuSupportManager::kTemplate);
}

void MainMenuListener::RateUsDialog() {
    TallyManager::SendCustomEvent("mainmenu:rateusdialog");
    open(ScreenPaths::kRateUsDialog);
}

void MainMenuListener::LeaderboardButtonClicked() {
    TallyManager::SendCustomEvent("mainmenu:leaderboardButton");
    MenuManager::previousState = MS::MAIN_MENU;
    // Like the upgrades, the records open under MAIN_MENU, and their back button goes to that same
    // state.
    goTo(MS::MAIN_MENU, ScreenPaths::kLeadersMenu);
}

void MainMenuListener::youtubeChannelButtonClicked() { Application::OpenURL(kVideoChannel); }

void MainMenuListener::deleteTutorialKey() {
    // Only this key is removed, so coins, unlocks and other progress stay. The change is saved
    // before the scene is loaded again.
    PlayerPrefs::DeleteKey(PrefKeys::kTutorialGuide);
    PlayerPrefs::Save();
    // The tutorial starts on the main menu, whatever state an earlier screen left.
    MenuManager::state = MS::MAIN_MENU;
    ControllerScript::LoadMenuScene();
}

void MainMenuListener::clearPreferences() {
    // Everything the player has goes: ask first.
    AlertDialogManager::open(this, {.text = "All your data will be deleted ?", .closeButton = true}, [] {
        // Runs only on OK; closing the dialog leaves the data as it was. The handler captures
        // nothing, so it does not depend on this screen's members.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
        // Deleting the preferences clears only what is stored. Static variables outlive a scene
        // load, so the competitions are reset one by one before the menu scene starts again.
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

// Replaces the main menu's Start without calling it, so the ad moment, the team load and the
// tutorial check do not run on this screen. The locks are checked only here, once per opening.
void SelectionMenuListener::Start() {
    if (GameConstants::isTournamentUnlock() && lockIconTournament) Destroy(lockIconTournament.get());
    if (GameConstants::isWorldcupUnlocked() && lockIconWorldcup) Destroy(lockIconWorldcup.get());
}

void SelectionMenuListener::OnDestroy() {
    // The fee dialog's handlers capture this object, so they have to be dropped before it is gone.
    AlertDialogManager::unsubscribe(this);
    MainMenuListener::OnDestroy();
}

// Goes to the stadium selection, while the main menu's quick game goes to the versus menu. Both
// set the same game mode.
void SelectionMenuListener::OpenQucikGame() {
    GameModeManager::mode = GameMode::QUICK_MATCH;
    MenuManager::previousState = MS::SELECTION_MENU;
    goTo(MS::STADIUM_SELECTION_MENU, ScreenPaths::kStadiumSelectMenu);
}

void SelectionMenuListener::OpenKnockout() {
    GameModeManager::mode = GameMode::KNOCKOUT;
    // The cup has no fee: opening it the first time is what earns its unlock.
    if (goTo(MS::KNOCKOUT_MENU, ScreenPaths::kSuddenDeathTournament))
        AchievementManager::reportAchievement(AchievementManager::AchievementNames::UNLOCKKNOCKOUT);
}

void SelectionMenuListener::OpenKnockoutLadder() {
    GameModeManager::mode = GameMode::KNOCKOUT;
    // Its matches come back to it: the knockout mode in the versus state opens the ladder.
    goTo(MS::VERSUS_MENU, ScreenPaths::kKnockoutLevelsMenu);
}

void SelectionMenuListener::openTournament() {
    GameModeManager::mode = GameMode::TOURNAMENT;
    goTo(MS::TOURNAMENT_MENU, ScreenPaths::kTournamentLevelsMenu);
}

void SelectionMenuListener::openWorldCup() {
    GameModeManager::mode = GameMode::WORLDMAP;
    // Passes the current state back in, so opening the map leaves it unchanged; the game mode
    // alone marks the world cup.
    goTo(MenuManager::state, ScreenPaths::kWorldMapMenu);
}

// There are three ways out: an unlocked mode opens at once, too few coins lead to the coins alert,
// and otherwise the fee dialog asks. For a fee of 500, a player with 499 coins gets the alert and
// one with exactly 500 gets the question.
void SelectionMenuListener::paidEntry(bool tournament) {
    if (tournament ? GameConstants::isTournamentUnlock() : GameConstants::isWorldcupUnlocked())
        return tournament ? openTournament() : openWorldCup();
    const int fee = tournament ? GameConstants::coinsToUnlockTournament : GameConstants::coinsToUnlockWorldCup;
    if (GameConstants::getCoins() < fee) {
        // Returns before either unlock is armed, so the coins alert cannot lead to a purchase
        // through these flags.
        CoinsAlertMenuListener::open({.itemName = tournament ? "Tournament Mode" : "WorldCup Mode", .itemCost = fee});
        return;
    }
    // Exactly one flag is set, and it has to be set before the dialog opens: the confirm handler
    // takes no argument and learns from the flags which mode is being bought.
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

// Runs on the fee dialog's OK, while one flag is still armed. An early return below leaves that
// flag set, and the dialog's closing handler, which comes after the confirm handler, clears it.
void SelectionMenuListener::AlertDialogConfirmButtonClicked() {
    // The fee and the entry it buys in one commit: a crash between them kept the coins' loss only.
    if (isTournmaentGoingToUnlock) {
        Debug::Log("isTournmaentGoingToUnlock");
        PrefsBatch purchase;
        // A refused payment leaves before the unlock, so the mode stays locked and the batch is
        // not committed.
        if (!GameConstants::spendCoins(GameConstants::coinsToUnlockTournament)) return;
        AchievementManager::reportAchievement(AchievementManager::AchievementNames::UNLOCKTOURNAMENT);
        TallyManager::SendCustomEvent("Unlock:tournament");
        GameConstants::unLockTournament();
        // The tournament opens only after the commit succeeds, so the player does not enter on a
        // purchase that was not stored.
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
    // Reached after a completed purchase, when the coin count in the header is out of date.
    kit::refreshHeaderBar();
}

void SelectionMenuListener::OpenRateUsDialog() {
    Debug::Log(" open rate us dialog. ");
    // Despite its name this takes the direct route to the store that it shares with the main menu;
    // the separate rating dialog belongs to RateUsDialog.
    RateUsButtonClicked();
}

void SelectionMenuListener::BackButtonClicked() {
    // Sent before the main menu is created, whose Start asks whether the moment was already taken
    // and would otherwise raise its own.
    adMoment(AdConstants::States::OnMainMenu);
    MenuManager::previousState = MS::SELECTION_MENU;
    goTo(MS::MAIN_MENU, MainMenuListener::kPath);
}

namespace {
constexpr Vector2 kBack{-780, 330};
constexpr Vector2 kSmall{200, 90};
}  // namespace

void buildMainMenu(GameObject& root) {
    using M = MainMenuListener;
    root.tag = Tags::kMainMenu;
    auto s = ScreenBuilder<M>::screen(root);
    kit::addBackdrop(root);
    // The arena shows through behind the buttons.
    if (Transform* back = root.transform().Find("Backdrop"))
        if (auto* sp = back->gameObject()->GetComponent<UISprite>()) sp->setColor({0.55f, 0.62f, 0.8f, 0.45f});
    M* m = s.listener();
    s.label("Title", Captions::kCourtvale, 96, {0, 330});
    // Fades in once a team is chosen; without one the settings button pulses instead.
    UISprite* group = s.sprite("MainButtons", "", {1200, 560}, {0, 20});
    auto* fade = group->gameObject()->AddComponent<TweenAlpha>();
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = 0.5f;
    // Left off until Start finds a team and enables it.
    fade->setEnabled(false);
    m->mainButtons = group->gameObject();
    auto b = s.inside(group);
    // The step is larger than the button by 40 across and 16 down, which leaves those gaps between
    // neighbours. Change both values together.
    const Vector2 big{540, 100}, step{580, 116}, top{0, 185};
    // Each button with its icon at its left end, all in one style.
    auto withIcon = [&](UIButton* button, const char* icon) {
        // Measured from the button's centre: half of 540 is 270, so the icon's centre lies at -270
        // + 52 = -218. Being 72 wide it covers -254 to -182, which leaves 16 to the button's left
        // edge.
        b.inside(button).sprite("Icon", icon, {72, 72}, {-big.x * 0.5f + 52.0f, 2.0f}, Depth::Caption);
    };
    withIcon(b.button("CareerButton", Captions::kCareer, &M::OpenCareerModeClicked, kit::cell(0, 0, 2, step, top), big, "ButtonGreen"), "IconCareer");
    withIcon(b.button("Quick Mode", Captions::kQuickGame, &M::OpenQuickGame, kit::cell(1, 0, 2, step, top), big, "ButtonGreen"), "IconQuick");
    withIcon(b.button("StoryButton", Captions::kStory, &M::StoryModeButtonClicked, kit::cell(0, 1, 2, step, top), big), "IconStory");
    withIcon(b.button("MapButton", Captions::kLevelMap, &M::MapModeButtonClicked, kit::cell(1, 1, 2, step, top), big), "IconMap");
    withIcon(b.button("TrainingButton", Captions::kTraining, &M::OpenTraningMatch, kit::cell(0, 2, 2, step, top), big), "IconTraining");
    withIcon(b.button("KitButton", Captions::kTeamKit, &M::kitSelectionMenu, kit::cell(1, 2, 2, step, top), big), "IconKit");
    withIcon(b.button("StadiumButton", Captions::kStadium, &M::openStadiumSelectionMenu, kit::cell(0, 3, 2, step, top), big), "IconStadium");
    withIcon(b.button("AchievementsButton", Captions::kAchievements, &M::openPlayersAchievementMenu, kit::cell(1, 3, 2, step, top), big), "IconAchievements");
    withIcon(b.button("TeamButton", Captions::kTeam, &M::openTeamUpgrades, kit::cell(0, 4, 2, step, top), big), "IconTeam");
    auto row = s.inside(s.group("SmallButtons", {0, -400}));
    const Vector2 small{205, 80};
    // Eight places in one row. A step of 218 for buttons 205 wide leaves gaps of 13, and the row
    // takes 7 * 218 + 205 = 1731 in all, so a ninth button needs new sizes.
    auto slot = [](int i) { return kit::cell(i, 0, 8, {218, 0}, {0, 0}); };
    UIButton* settings = row.button("SettingsButton", Captions::kSettings, &M::SettingsButtonClicked, slot(0), small);
    auto* pulse = settings->gameObject()->AddComponent<TweenScale>();
    pulse->from = Vec3::one;
    pulse->to = Vector3(1.15f);
    pulse->duration = 0.6f;
    // PingPong runs the scale from 1 to 1.15 and back without end, so the pulse goes on for as
    // long as Start leaves it enabled.
    pulse->style = TweenStyle::PingPong;
    pulse->setEnabled(false);
    m->settingButton = settings->gameObject();
    UIButton* more = row.button("MoreGamesButton", Captions::kMoreGames, &M::MoreGamesButtonClicked, slot(1), small);
    kit::onlineOnly(more);
    m->moreGamesButton = more->gameObject();
    kit::onlineOnly(row.button("SocialButton", Captions::kSocial, &M::SocialButtonClicked, slot(2), small));
    kit::onlineOnly(row.button("RateUsButton", Captions::kRateUs, &M::RateUsButtonClicked, slot(3), small));
    row.button("RateUsDialogButton", Captions::kFeedback, &M::RateUsDialog, slot(4), small);
    row.button("LeaderboardButton", Captions::kLeaders, &M::LeaderboardButtonClicked, slot(5), small);
    kit::onlineOnly(row.button("VideosButton", Captions::kVideos, &M::youtubeChannelButtonClicked, slot(6), small));
    // "ButtonDisabled" sets only the look here. The button works, and its handler asks before it
    // deletes anything.
    row.button("ClearDataButton", Captions::kClearData, &M::clearPreferences, slot(7), small, "ButtonDisabled");
    // The hand is a child of the screen, not of the row at y -400, so its offset is measured from
    // the screen's centre. At -320 it sits 80 above the centre of the settings button, and 90 to
    // its right.
    m->hand = s.sprite("Hand", "Hand", {110, 110}, slot(0) + Vector2(90, -320), Depth::Caption)->gameObject();
    s.button("ResetTutorialButton", Captions::kResetTutorial, &M::deleteTutorialKey, {780, 330}, {300, 70}, "ButtonDisabled");
    // Under the small buttons, at the bottom edge.
    HouseBanner::build(&root, {0, -492}, static_cast<int>(Depth::Widget));
}

void buildSelectionMenu(GameObject& root) {
    using S = SelectionMenuListener;
    auto s = ScreenBuilder<S>::screen(root);
    kit::addBackdrop(root);
    S* m = s.listener();
    s.button("BackButton", Captions::kBack, &S::BackButtonClicked, kBack, kSmall);
    UISprite* items = s.sprite("MenuItems", "Panel", {1300, 640}, {0, -20});
    m->menuItemsWidget = items->gameObject();
    auto p = s.inside(items);
    p.label("Title", Captions::kChooseAMode, 72, {0, 250});
    // As on the main menu, the step exceeds the size, here by 40 across and 20 down.
    const Vector2 size{560, 105}, step{600, 125}, top{0, 140};
    p.button("QuickMatchButton", Captions::kQuickMatch, &S::OpenQucikGame, kit::cell(0, 0, 2, step, top), size, "ButtonGreen");
    p.button("KnockoutButton", Captions::kKnockoutCup, &S::OpenKnockout, kit::cell(1, 0, 2, step, top), size, "ButtonGreen");
    // This button and the world cup's are kept in variables because the lock icons are added
    // inside them further down.
    UIButton* t = p.button("TournamentButton", Captions::kTournament, &S::Opentournament, kit::cell(0, 1, 2, step, top), size, "ButtonBlue");
    UIButton* w = p.button("WorldCupButton", Captions::kWorldCup, &S::OpenWorldCup, kit::cell(1, 1, 2, step, top), size, "ButtonBlue");
    // The three-round ladder of league clubs.
    p.button("LadderButton", Captions::kClubLadder, &S::OpenKnockoutLadder, kit::cell(0, 2, 2, step, top), size, "ButtonGreen");
    p.button("TrainingButton", Captions::kTraining, &S::OpenTraningMatch, kit::cell(1, 2, 2, step, top), size);
    // One column instead of two puts this button alone in the middle of the fourth row.
    kit::onlineOnly(p.button("RateUsButton", Captions::kRateUs, &S::OpenRateUsDialog, kit::cell(0, 3, 1, step, top), size));
    // A lock at 230 and 70 wide ends at 265, 15 short of the button's right edge at 280. Start
    // destroys the icon once its mode is unlocked, and the button underneath stays.
    m->lockIconTournament = p.inside(t).sprite("Lock", "Lock", {70, 70}, {230, 0}, Depth::Caption)->gameObject();
    m->lockIconWorldcup = p.inside(w).sprite("Lock", "Lock", {70, 70}, {230, 0}, Depth::Caption)->gameObject();
}
