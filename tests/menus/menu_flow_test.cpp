// The menus as a player goes through them: the panel the menu scene opens, the paid entries, the
// settings' resets, the header bar, the stadium choice and rating the game.
#include <gtest/gtest.h>

#include "achievements/achievement_manager.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "game_state/ko_game_constants.h"
#include "game_state/menu_manager.h"
#include "menu_kit/alert_dialog_manager.h"
#include "menu_kit/coins_alert_menu_listener.h"
#include "match/state/in_game_state.h"
#include "support/menu_fixture.h"
#include "platform/device/android_native_constants.h"
#include "platform/device/application.h"
#include "platform/graphics/graphics_settings.h"
#include "platform/graphics/material.h"
#include "platform/net/web_request.h"
#include "support/recording_ad_controller.h"

namespace {
using MS = MenuManager::MenuState;

// The tests drive the menus through their buttons and check three things: which panel is open,
// what its labels show, and what was stored. Much of the state they set, such as
// MenuManager::state and GameModeManager::mode, is static, so a test sets what it relies on before
// it opens a scene or panel.
class MenuFlowTest : public MenuFixture {
protected:
    // Starts the menu scene as the game does, and lets its first panel grow in.
    void startMenuScene() {
        // The scene chooses its panel from the state it finds, so a test has to set the menu
        // state, the mode and the stored values before this call.
        SceneManager::LoadSceneNow(SceneManager::buildIndexOf("MainMenuScene"));
        // The music player's loading overlay goes after a second.
        stepSeconds(1.2f);
    }
    // The one full-screen panel open now ("MainMenu(Clone)", ...), or "".
    static std::string openScreen() {
        // Names of several open panels are joined with commas, so a panel left behind by mistake
        // makes a comparison with one name fail instead of going unseen.
        std::string found;
        // Roots marked for destruction do not count, so the answer is right even before the step
        // that removes them. The header bar and the tutor's guide are left out because they lie
        // beside a panel.
        for (GameObject* r : Engine::get().rootObjects())
            if (!r->destroyRequested() && r->name.find("(Clone)") != std::string::npos && r->name != "HeaderMenu(Clone)" &&
                r->name != "TutorGuide(Clone)")
                found += (found.empty() ? "" : ",") + r->name;
        return found;
    }
};

// Walks from an empty store through the first team choice, then starts the scene again on what
// that walk stored.
TEST_F(MenuFlowTest, TheFirstStartOpensTheRegionTeamChoiceAndLaterStartsTheMainMenu) {
    startMenuScene();
    EXPECT_EQ(openScreen(), "RegionTeamSelectionMenu(Clone)");
    // The first start still counts as running while the choice is open; merely showing the panel
    // must not end it.
    EXPECT_TRUE(ControllerScript::isPlayingFirstTime());
    EXPECT_TRUE(alive("HeaderMenu(Clone)"));
    ASSERT_TRUE(click("RegionTeamSelectionMenu(Clone)/BackButton"));
    step();
    // The first team choice leads through the welcome of the new team's manager.
    EXPECT_EQ(openScreen(), "BuildTeamMenu(Clone)");

    // playedFirstTime() is not called here, unlike in other tests: going through the choice has to
    // end the first start by itself.
    startMenuScene();
    EXPECT_EQ(openScreen(), "MainMenu(Clone)");
}

TEST_F(MenuFlowTest, TheMenuStateNamesThePanelTheSceneOpens) {
    struct Case {
        MS state;
        GameMode mode;
        const char* panel;
    };
    // The mode matters for VERSUS_MENU, which stands here with three modes and leads to three
    // different panels. States that cannot be resumed by themselves, such as
    // INSUFFICIENT_COINS_MENU, fall back to the main menu.
    const Case cases[] = {
        {MS::MAIN_MENU, GameMode::NONE, "MainMenu(Clone)"},
        {MS::INSUFFICIENT_COINS_MENU, GameMode::QUICK_MATCH, "MainMenu(Clone)"},
        {MS::MAP_MENU, GameMode::STORY, "MapMenu(Clone)"},
        {MS::KNOCKOUT_MENU, GameMode::KNOCKOUT, "SuddenDeathTournament(Clone)"},
        {MS::VERSUS_MENU, GameMode::KNOCKOUT, "KnockoutLevelsMenu(Clone)"},
        {MS::VERSUS_MENU, GameMode::QUICK_MATCH, "TeamSelectMenu(Clone)"},
        // A versus state left by another mode has no panel of its own: the main menu, never an
        // empty scene.
        {MS::VERSUS_MENU, GameMode::TOURNAMENT, "MainMenu(Clone)"},
        {MS::SELECTION_MENU, GameMode::NONE, "MainMenu(Clone)"},
        {MS::TOURNAMENT_MENU, GameMode::TOURNAMENT, "TournamentLevelsMenu(Clone)"},
        {MS::STADIUM_SELECTION_MENU, GameMode::QUICK_MATCH, "MainMenu(Clone)"},
        {MS::STORY_MENU, GameMode::STORY, "StoryModeMenu(Clone)"},
    };
    // Without this the cases would meet the first start's region choice instead of the panel their
    // state names.
    ControllerScript::playedFirstTime();
    for (const Case& c : cases) {
        // The trace shows the state's number, which the three VERSUS_MENU cases share; the
        // expected panel in the failure message tells them apart.
        SCOPED_TRACE(static_cast<int>(c.state));
        // Set again for each case, since the panel opened by the case before may have changed both
        // values.
        MenuManager::state = c.state;
        GameModeManager::mode = c.mode;
        startMenuScene();
        EXPECT_EQ(openScreen(), c.panel);
    }
}

// Tries the tournament's fee of 120 from both sides of the limit: 119 coins bring the dialog that
// names what is missing, 120 are just enough.
TEST_F(MenuFlowTest, PaidEntryNeedsTheFeeAndConfirmingPaysItOnce) {
    ControllerScript::playedFirstTime();
    GameConstants::updateCoins(119);
    MenuManager::state = MS::SELECTION_MENU;
    Resources::Instantiate("Menus/SelectionMenu");
    stepSeconds(1.0f);
    ASSERT_TRUE(click("SelectionMenu(Clone)/MenuItems/TournamentButton"));
    // The dialog needs time to grow in before its buttons are pressed.
    stepSeconds(0.7f);
    EXPECT_TRUE(alive("CoinsAlertDialog(Clone)"));
    EXPECT_EQ(text("CoinsAlertDialog(Clone)/AlertBox/ItemName"), "Tournament Mode");
    EXPECT_EQ(text("CoinsAlertDialog(Clone)/AlertBox/ItemCost"), "120");
    // 120 less the 119 in hand. The balance and the lock checked below must be untouched by a
    // refused entry.
    EXPECT_EQ(GameConstants::neededCoins, 1);
    EXPECT_EQ(GameConstants::getCoins(), 119);
    EXPECT_FALSE(GameConstants::isTournamentUnlock());
    ASSERT_TRUE(click("CoinsAlertDialog(Clone)/AlertBox/CancelButton"));

    // Sets the balance rather than adding to it: added to the 119 it would make 239 and leave 119
    // after the fee, not the 0 expected below.
    GameConstants::updateCoins(120);
    // Puts the menu state back, so the second press starts from the same place as the first
    // whatever the refused entry left.
    MenuManager::state = MS::SELECTION_MENU;
    ASSERT_TRUE(click("SelectionMenu(Clone)/MenuItems/TournamentButton"));
    stepSeconds(0.7f);
    // The fee dialog, not the one for missing coins, must open when the balance equals the fee.
    EXPECT_EQ(text("AlertDialog(Clone)/AlertBox/DescriptionLabel"), "ENTRY FEE FOR TOURNAMENT: \n120 coins");
    EXPECT_EQ(text("AlertDialog(Clone)/AlertBox/WinningAmount/TotalWinningAmount"), "200");
    ASSERT_TRUE(click("AlertDialog(Clone)/AlertBox/OkButton"));
    step();
    // The fee is taken once, on OK; 120 less 120 leaves nothing.
    EXPECT_EQ(GameConstants::getCoins(), 0);
    EXPECT_TRUE(GameConstants::isTournamentUnlock());
    EXPECT_TRUE(AchievementManager::IsAchievementUnlock(AchievementManager::AchievementNames::UNLOCKTOURNAMENT));
    EXPECT_EQ(GameModeManager::mode, GameMode::TOURNAMENT);
    EXPECT_EQ(MenuManager::state, MS::TOURNAMENT_MENU);
    // The unlock's notice shows over the tournament screen, and goes by itself.
    EXPECT_EQ(openScreen(), "AchievementDialog(Clone),TournamentLevelsMenu(Clone)");
    EXPECT_EQ(text("AchievementDialog(Clone)/Background/Title"), "Unlock the tournament");
    // Longer than the notice stays, so that just the tournament screen is left.
    stepSeconds(2.1f);
    EXPECT_EQ(openScreen(), "TournamentLevelsMenu(Clone)");
}

// The OK handler is shared by whatever asks through the alert dialog, so a question closed without
// an answer must take its own action with it.
TEST_F(MenuFlowTest, AClosedFeeDialogLeavesNoUnlockArmedForTheNextOne) {
    // Enough for both fees: if the closed tournament question were still armed, OK on the World
    // Cup's would also take 120 and leave 30 instead of 150.
    GameConstants::updateCoins(300);
    MenuManager::state = MS::SELECTION_MENU;
    Resources::Instantiate("Menus/SelectionMenu");
    stepSeconds(1.0f);
    ASSERT_TRUE(click("SelectionMenu(Clone)/MenuItems/TournamentButton"));
    stepSeconds(0.7f);
    ASSERT_TRUE(click("AlertDialog(Clone)/AlertBox/CloseButton"));
    // Closing the question costs nothing.
    EXPECT_EQ(GameConstants::getCoins(), 300);

    ASSERT_TRUE(click("SelectionMenu(Clone)/MenuItems/WorldCupButton"));
    stepSeconds(0.7f);
    // The prize of 250, against the tournament's 200, shows that the new question's texts replaced
    // the old ones.
    EXPECT_EQ(text("AlertDialog(Clone)/AlertBox/WinningAmount/TotalWinningAmount"), "250");
    ASSERT_TRUE(click("AlertDialog(Clone)/AlertBox/OkButton"));
    step();
    // 300 less the World Cup's fee of 150. The unlock flags below show that the right competition
    // was paid for and the other stayed locked.
    EXPECT_EQ(GameConstants::getCoins(), 150);
    EXPECT_TRUE(GameConstants::isWorldcupUnlocked());
    EXPECT_FALSE(GameConstants::isTournamentUnlock());
    EXPECT_EQ(GameModeManager::mode, GameMode::WORLDMAP);
    EXPECT_EQ(openScreen(), "WorldMapMenu(Clone)");
}

// Goes through the three ways a reset question can end: closed, confirmed, and confirmed after the
// panel that asked it has gone.
TEST_F(MenuFlowTest, OnlyOkResetsAndAClosedSettingsPanelNeverRunsALaterDialogsOk) {
    // Values a reset would change, so the checks can tell whether one ran, and which.
    PlayerPrefs::SetInt("SuddenDeathMatchNumber", 3);
    PlayerPrefs::SetInt("tournamentSave", 1);
    Resources::Instantiate("SubMenus/SettingsMenu");
    stepSeconds(0.8f);
    ASSERT_TRUE(click("SettingsMenu(Clone)/Panel/ResetKnockoutButton"));
    stepSeconds(0.7f);
    EXPECT_EQ(text("AlertDialog(Clone)/AlertBox/DescriptionLabel"), "All your progress will be lost ? ");
    ASSERT_TRUE(click("AlertDialog(Clone)/AlertBox/CloseButton"));
    // The default here is 1, the value after a reset, so a deleted entry would fail as well as a
    // reset one.
    EXPECT_EQ(PlayerPrefs::GetInt("SuddenDeathMatchNumber", 1), 3);

    ASSERT_TRUE(click("SettingsMenu(Clone)/Panel/ResetKnockoutButton"));
    stepSeconds(0.7f);
    ASSERT_TRUE(click("AlertDialog(Clone)/AlertBox/OkButton"));
    // Here the default is 0, so the 1 must really have been stored; a reset that just deleted the
    // entry would read 0.
    EXPECT_EQ(PlayerPrefs::GetInt("SuddenDeathMatchNumber", 0), 1);
    // Resetting the knockout leaves the tournament's save alone.
    EXPECT_EQ(PlayerPrefs::GetInt("tournamentSave", 0), 1);
    EXPECT_EQ(MenuManager::state, MS::SETTING_MENU);

    // The panel goes while its question is open: OK afterwards resets nothing.
    PlayerPrefs::SetInt("SuddenDeathMatchNumber", 5);
    ASSERT_TRUE(click("SettingsMenu(Clone)/Panel/ResetTournamentButton"));
    stepSeconds(0.7f);
    // The step lets the destruction run, and with it the panel's release of its handler, before OK
    // is pressed.
    Destroy(find("SettingsMenu(Clone)"));
    step();
    ASSERT_TRUE(click("AlertDialog(Clone)/AlertBox/OkButton"));
    EXPECT_EQ(PlayerPrefs::GetInt("tournamentSave", 0), 1);
    // The event is static and outlives the panel, so a handler left on it would run on the OK of
    // some later dialog.
    EXPECT_EQ(AlertDialogManager::AlertDialogConfirmButtonClicked.count(), 0);
}

// The two switches are tied together: automatic replay cannot stay on once replays as a whole are
// off.
TEST_F(MenuFlowTest, SwitchingReplaysOffSwitchesAutomaticReplayOff) {
    // Starts with automatic replay on, so that its going off below is the work of the other
    // switch.
    ControllerScript::AutoReplayOnOff(1);
    Resources::Instantiate("SubMenus/SettingsMenu");
    stepSeconds(0.8f);
    // Reads a row's state from the sprite the player sees, which must agree with the stored
    // setting.
    auto status = [&](const char* row) {
        return find(std::string("SettingsMenu(Clone)/Panel/") + row + "/Status")->GetComponent<UISprite>()->spriteName;
    };
    EXPECT_EQ(status("AutoReplayRow"), "BtnOn");
    // Presses the replay row alone; the automatic row has to follow without a press of its own.
    ASSERT_TRUE(click("SettingsMenu(Clone)/Panel/ReplayCastRow/Toggle"));
    EXPECT_FALSE(ControllerScript::isReplayCastOn());
    EXPECT_FALSE(ControllerScript::isAutoReplayEnabled());
    EXPECT_EQ(status("ReplayCastRow"), "BtnOff");
    EXPECT_EQ(status("AutoReplayRow"), "BtnOff");
}

TEST_F(MenuFlowTest, TheGraphicsToggleSwitchesTheSettingAndKeepsItForTheNextStart) {
    // Set by hand because the quality is static and may come from an earlier test; the loop below
    // counts on starting from high.
    GraphicsSettings::quality = GraphicsSettings::Quality::High;
    Resources::Instantiate("SubMenus/SettingsMenu");
    stepSeconds(0.8f);
    auto status = [&] { return find("SettingsMenu(Clone)/Panel/GraphicsRow/Status")->GetComponent<UISprite>()->spriteName; };
    EXPECT_EQ(status(), "BtnOn");
    // Two presses, off and on again, so both directions are checked against the setting, the
    // sprite and the store.
    for (bool high : {false, true}) {
        ASSERT_TRUE(click("SettingsMenu(Clone)/Panel/GraphicsRow/Toggle"));
        EXPECT_EQ(GraphicsSettings::high(), high);
        EXPECT_EQ(status(), high ? "BtnOn" : "BtnOff");
        // The default of -1 is neither value, so a press that stored nothing fails in both rounds.
        EXPECT_EQ(PlayerPrefs::GetInt(GraphicsSettings::kPrefKey, -1), high ? 1 : 0);
    }
}

TEST_F(MenuFlowTest, HeaderShowsTheUserAndStoresTheTypedName) {
    // The store is filled before the scene starts, since the header bar is expected to show these
    // values as soon as it opens.
    GameConstants::updateCoins(340);
    PlayerPrefs::SetString("playerName", "Ana");
    AchievementManager::reportAchievement(AchievementManager::AchievementNames::DRAWAMATCH);
    ControllerScript::playedFirstTime();
    startMenuScene();
    const std::string bar = "HeaderMenu(Clone)/Bar/";
    EXPECT_EQ(text(bar + "CoinsLabel"), "340");
    EXPECT_EQ(text(bar + "LevelLabel"), "2");
    // One achievement was reported above, hence 1 of the 10.
    EXPECT_EQ(text(bar + "AchievementsLabel"), "1 of 10");
    // No region was stored, so the flag is that of the default team.
    EXPECT_EQ(find(bar + "TeamFlag")->GetComponent<UISprite>()->spriteName, "Brazil");
    EXPECT_EQ(find(bar + "NameLabel")->GetComponent<UIInput>()->value(), "Ana");

    // Pressing the name starts the editing, and the button beside it turns into a tick.
    ASSERT_TRUE(click(bar + "NameLabel"));
    EXPECT_EQ(find(bar + "SaveName")->GetComponent<UISprite>()->spriteName, "Tick");
    // The text is added to the end of the name already there: "Ana" and "bel" give "Anabel".
    UICamera::inputText("bel");
    step();
    // Return ends the editing; the name must then be in the store and the button must have its
    // first sprite again.
    tapKey(KeyCode::Return);
    EXPECT_EQ(PlayerPrefs::GetString("playerName", ""), "Anabel");
    EXPECT_EQ(find(bar + "SaveName")->GetComponent<UISprite>()->spriteName, "MOre");

    // Home does nothing on the main menu itself.
    MenuManager::state = MS::MAIN_MENU;
    // Kept to compare the object itself, since a main menu closed and opened again would have the
    // same name.
    GameObject* mainMenu = find("MainMenu(Clone)");
    ASSERT_TRUE(click(bar + "HomeButton"));
    step();
    EXPECT_EQ(find("MainMenu(Clone)"), mainMenu);
}

// Bad stored values are replaced for use and noted in the log; they must not keep a menu from
// opening.
TEST_F(MenuFlowTest, DamagedStoredValuesStillOpenTheMenusWithDefaults) {
    ControllerScript::playedFirstTime();
    // Puts a balance below zero into the store, which the header bar has to show as 0.
    GameConstants::updateCoins(-50);
    PlayerPrefs::SetString("myRegion", "Atlantis");
    PlayerPrefs::SetString("playerName", "A name far too long for the bar");
    startMenuScene();
    EXPECT_EQ(openScreen(), "MainMenu(Clone)");
    EXPECT_TRUE(Debug::contains("Stored coin balance -50 is below zero; using 0"));
    EXPECT_TRUE(Debug::contains("Stored region Atlantis is not one of the regions; using the default team"));
    const std::string bar = "HeaderMenu(Clone)/Bar/";
    EXPECT_EQ(text(bar + "CoinsLabel"), "0");
    // A region that no longer exists reads as the default team, as a bad index does: no hand, and
    // the career leads to the mode selection.
    EXPECT_EQ(GameConstants::mySelectedTeam, "Brazil");
    EXPECT_FALSE(find("MainMenu(Clone)/Hand")->activeSelf());
    // Shows that the career button also copes with the unknown region, leading on to the mode
    // selection instead of the team choice.
    ASSERT_TRUE(click("MainMenu(Clone)/MainButtons/CareerButton"));
    EXPECT_EQ(openScreen(), "SelectionMenu(Clone)");
    EXPECT_EQ(MenuManager::state, MS::SELECTION_MENU);

    // A name longer than the bar shows its start; nothing is overwritten until the user edits it.
    PlayerPrefs::SetString("myRegion", "Europe");
    // Started again so that the bar reads the name anew, now with a region that exists.
    startMenuScene();
    // The first 14 characters of the stored name, spaces counted.
    EXPECT_EQ(find(bar + "NameLabel")->GetComponent<UIInput>()->value(), "A name far too");
    EXPECT_TRUE(Debug::contains("The stored player name has more than 14 characters"));
    // Showing the shortened name must not write it back, or the user would lose the rest without
    // having edited anything.
    EXPECT_EQ(PlayerPrefs::GetString("playerName", ""), "A name far too long for the bar");
}

// Follows the choice from the button through the store to the material of the match's floor.
TEST_F(MenuFlowTest, TheChosenCourtIsStoredAndGoesOnToTheMatch) {
    MenuManager::previousState = MS::SELECTION_MENU;
    Resources::Instantiate("Menus/StadiumSelectMenu");
    stepSeconds(0.8f);
    // The number has to stay the same all the way: Floor4 stores 4, and the match lays
    // Textures/ground_4.
    ASSERT_TRUE(click("StadiumSelectMenu(Clone)/Floors/Floor4"));
    EXPECT_EQ(GameConstants::getStadiumFloor(), 4);
    step(2);
    EXPECT_FALSE(alive("StadiumSelectMenu(Clone)"));

    // The match scene lays the chosen floor, whatever its own draw.
    GameModeManager::mode = GameMode::QUICK_MATCH;
    // The choice must survive a change of scene, so the match is loaded for real and not just
    // asked for its setting.
    SceneManager::LoadSceneNow(SceneManager::buildIndexOf("Basket_Match"));
    step(2);
    auto* game = FindObjectOfType<InGameState>();
    // Both pointers are checked before use, so a scene without the game state or the floor fails
    // the test instead of crashing it.
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->courtFloorMaterial, nullptr);
    EXPECT_EQ(game->courtFloorMaterial->mainTexturePath(), "Textures/ground_4");
}
}  // namespace

namespace {
// The buttons that open web pages show only online; rating in the store stores the rated flag,
// opens the game's own store page and pauses behind a thank-you until OK.
TEST_F(MenuFlowTest, RatingGoesToTheGamesStorePageOnlineAndThanksWhileTheGameWaits) {
    ControllerScript::playedFirstTime();
    const char* onlineOnly[] = {"MainMenu(Clone)/SmallButtons/SocialButton", "MainMenu(Clone)/SmallButtons/RateUsButton",
                                "MainMenu(Clone)/SmallButtons/VideosButton", "HeaderMenu(Clone)/Bar/SocialButton"};
    // Set before the scene starts, as the buttons are checked right after it; the second start
    // below repeats this online.
    Network::setReachable(false);
    startMenuScene();
    for (const char* path : onlineOnly) {
        ASSERT_NE(find(path), nullptr) << path;
        EXPECT_FALSE(find(path)->activeSelf()) << path;
    }
    // The button that opens the rating dialog stays offline too, because the dialog itself is no
    // web page.
    EXPECT_TRUE(find("MainMenu(Clone)/SmallButtons/RateUsDialogButton")->activeSelf());

    Network::setReachable(true);
    startMenuScene();
    for (const char* path : onlineOnly) EXPECT_TRUE(find(path)->activeSelf()) << path;
    const std::string store = AndroidNativeConstants::storePage(Application::identifier());
    // An empty address would make the comparison with the last opened page worth little.
    ASSERT_FALSE(store.empty());

    struct Case {
        const char* name;
        std::vector<const char*> clicks;
    };
    // Two ways to the same store page: directly, and through the dialog. Both must end in the same
    // state.
    for (const Case& c : {Case{"rate us", {"MainMenu(Clone)/SmallButtons/RateUsButton"}},
                          Case{"feedback", {"MainMenu(Clone)/SmallButtons/RateUsDialogButton",
                                            "RateUsDialog(Clone)/Panel/RateInStoreButton"}}}) {
        SCOPED_TRACE(c.name);
        // The first round stores the rated flag; without removing it the second could pass the
        // check of hasUserRatedApp() without setting it.
        PlayerPrefs::DeleteKey("isRatesUS");
        startMenuScene();
        // The list keeps the pages opened in earlier rounds, so the check compares with its length
        // now and expects exactly one more.
        const size_t opened = Application::openedURLs().size();
        for (const char* path : c.clicks) ASSERT_TRUE(click(path)) << path;
        step();
        ASSERT_EQ(Application::openedURLs().size(), opened + 1);
        EXPECT_EQ(Application::lastOpenedURL(), store);
        EXPECT_TRUE(ControllerScript::hasUserRatedApp());
        EXPECT_FALSE(alive("RateUsDialog(Clone)"));
        ASSERT_TRUE(alive("RateNotice(Clone)"));
        // The game stands still behind the notice, yet the steps below must still handle touches,
        // or OK could not end the pause.
        EXPECT_EQ(Time::timeScale, 0.0f);
        // A touch on the menu behind the notice reaches nothing there.
        auto career = UICamera::screenPointOf(find("MainMenu(Clone)/MainButtons/CareerButton"));
        ASSERT_TRUE(career.has_value());
        // Pressed as raw input at the career button's place on the screen, so that whatever lies
        // on top there takes it, as with a real touch. Press and release fall in separate steps.
        InputSource::mouseMove(*career);
        InputSource::mouseDown(0);
        step();
        InputSource::mouseUp(0);
        step();
        // Had the touch gone through, the career button would have replaced the main menu with
        // another panel.
        EXPECT_TRUE(alive("MainMenu(Clone)")) << "the career button took the touch";
        EXPECT_TRUE(alive("RateNotice(Clone)"));
        ASSERT_TRUE(click("RateNotice(Clone)/OkButton"));
        step();
        EXPECT_FALSE(alive("RateNotice(Clone)"));
        // OK must bring the time back as well as close the notice, or the menus would stay frozen.
        EXPECT_EQ(Time::timeScale, 1.0f);
    }
}
}  // namespace

namespace {
// One return to the main menu is one main-menu ad request, whether a way back sends it or the
// main menu's own start does: a count of 2 shows an ad on every second return, not on each.
TEST_F(MenuFlowTest, EveryReturnToTheMainMenuIsOneAdRequest) {
    ControllerScript::playedFirstTime();
    AdConstants::isfirstTime = false;
    {
        Engine::BuildScope scope;
        GameObject* ui = GameObject::Create("UI");
        ui->tag = "UI";
        // Records the ad calls for the counts below, so it has to exist before the first main menu
        // opens.
        ui->AddComponent<RecordingAdController>();
    }
    // Counts the main menu's state changes alone; calls for other screens are recorded too and
    // must not add to the number.
    auto mainMenuRequests = [] {
        int n = 0;
        for (const auto& c : RecordingAdController::onUi()->calls)
            if (c.op == "ChangeState" && c.value == static_cast<int>(AdConstants::States::OnMainMenu)) ++n;
        return n;
    };
    Resources::Instantiate("Menus/MainMenu");
    stepSeconds(0.8f);
    // Opening the main menu for the first time already makes one request, the base for the counts
    // that follow.
    EXPECT_EQ(mainMenuRequests(), 1);
    for (int round = 1; round <= 3; ++round) {
        ASSERT_TRUE(click("MainMenu(Clone)/MainButtons/CareerButton"));
        stepSeconds(0.8f);
        ASSERT_TRUE(click("SelectionMenu(Clone)/BackButton"));
        stepSeconds(0.8f);
        ASSERT_TRUE(alive("MainMenu(Clone)"));
        // After the three rounds the count is 2, 3 and 4. If both the way back and the menu's
        // start sent a request, the first round would already give 3.
        EXPECT_EQ(mainMenuRequests(), 1 + round);
    }
    // A way back without a moment of its own (the kit screen's) leaves it to the main menu.
    ASSERT_TRUE(click("MainMenu(Clone)/MainButtons/KitButton"));
    stepSeconds(0.8f);
    ASSERT_TRUE(click("TeamKitMenu(Clone)/BackButton"));
    stepSeconds(0.8f);
    // The 4 from before and one for the return from the kit screen.
    EXPECT_EQ(mainMenuRequests(), 5);
}
}  // namespace
