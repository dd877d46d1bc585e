// The team screens as a player uses them: the region map, the kit and team screens, the pickers and
// the upgrades, each through touches on the real widgets.
#include <gtest/gtest.h>

#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/menu_manager.h"
#include "game_state/team_management_script.h"
#include "game_state/tutor_guide_hooks.h"
#include "menu_kit/coins_alert_menu_listener.h"
#include "support/menu_fixture.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/skinned_mesh_renderer.h"
#include "team/first_run/build_team_script.h"
#include "team/team_selection_menu_listener.h"

namespace {
using MS = MenuManager::MenuState;

// Plays the team screens by clicking their widgets and then reads labels, sprites and preferences
// to see what was shown and what was stored. A test either loads the whole menu scene, which
// decides for itself between region map and main menu, or opens a single screen on its own.
// Several tests start fake competitions first, since confirming another team must erase them and
// anything less must not. Both openers let time pass before returning, so clicks come after the
// screen has had time to appear.
class TeamScreensTest : public MenuFixture {
protected:
    void startMenuScene() {
        SceneManager::LoadSceneNow(SceneManager::buildIndexOf("MainMenuScene"));
        stepSeconds(1.2f);
    }
    // Gives the new root, or null if the path cannot be instantiated; most callers find the screen
    // by its name with (Clone) added instead.
    GameObject* openScreen(const char* path) {
        GameObject* root = Resources::Instantiate(path);
        stepSeconds(0.8f);
        return root;
    }
    // Progress of the old team that a team change must clear.
    static void startCompetitions() {
        PlayerPrefs::SetInt("tournamentSave", 1);
        PlayerPrefs::SetInt("tournamentMatchNumber", 4);
        PlayerPrefs::SetInt("knockoutSave", 1);
        PlayerPrefs::SetInt("TOURNAMENT", 1);
        PlayerPrefs::SetInt("WORLDCUP", 1);
        PlayerPrefs::Save();
    }
    // True only when all five values are back at 0. A deleted key reads as 0 too, so it does not
    // matter whether the team change deletes or resets them.
    static bool competitionsCleared() {
        return PlayerPrefs::GetInt("tournamentSave", 0) == 0 && PlayerPrefs::GetInt("tournamentMatchNumber", 0) == 0 &&
               PlayerPrefs::GetInt("knockoutSave", 0) == 0 && PlayerPrefs::GetInt("TOURNAMENT", 0) == 0 &&
               PlayerPrefs::GetInt("WORLDCUP", 0) == 0;
    }
};

constexpr const char* kMap = "RegionTeamSelectionMenu(Clone)";

TEST_F(TeamScreensTest, FirstStartPicksATeamOnTheRegionMapAndLaterStartsOpenTheMainMenu) {
    // The first-run welcome that follows the first pick has tests of its own.
    PlayerPrefs::SetInt(BuildTeamScript::kSeenPreference, 1);
    startMenuScene();
    ASSERT_TRUE(alive(kMap));
    // The stored region is shown first: the nine American teams.
    EXPECT_TRUE(shown(std::string(kMap) + "/CountryList/9"));
    // Entries count from 1 and only as many are shown as the region has teams, so the tenth stays
    // hidden.
    EXPECT_FALSE(shown(std::string(kMap) + "/CountryList/10"));
    EXPECT_EQ(text(std::string(kMap) + "/CountryList/8/Label"), "Brazil");
    EXPECT_TRUE(shown(std::string(kMap) + "/CountryList/8/Current"));

    ASSERT_TRUE(click(std::string(kMap) + "/ContinentParent/Europe"));
    EXPECT_TRUE(shown(std::string(kMap) + "/CountryList/12"));
    EXPECT_EQ(sprite(std::string(kMap) + "/CountryList/3"), "Russia");
    EXPECT_TRUE(shown(std::string(kMap) + "/ContinentParent/Europe/CurrentContinentIndicator"));
    ASSERT_TRUE(click(std::string(kMap) + "/CountryList/3"));
    EXPECT_EQ(PlayerPrefs::GetString("myRegion", ""), "Europe");
    // The list counts from 1 but the stored index from 0, so entry 3 is saved as 2.
    EXPECT_EQ(PlayerPrefs::GetInt("mySelectedTeam", -1), 2);
    EXPECT_EQ(GameConstants::mySelectedTeam, "Russia");
    // A second touch while it leaves picks nothing else.
    ASSERT_TRUE(click(std::string(kMap) + "/CountryList/4"));
    // The map stays up for a moment after the pick. The second click above still lands on a widget
    // in that time, and the index checked below must remain 2.
    stepSeconds(0.6f);
    EXPECT_FALSE(alive(kMap));
    EXPECT_TRUE(alive("MainMenu(Clone)"));
    EXPECT_EQ(PlayerPrefs::GetInt("mySelectedTeam", -1), 2);
    EXPECT_EQ(sprite("HeaderMenu(Clone)/Bar/TeamFlag"), "Russia");
    // Choosing a team does not by itself end the first-time state.
    EXPECT_TRUE(ControllerScript::isPlayingFirstTime());

    // Loading the scene again acts as a restart: the stored team now leads past the map.
    startMenuScene();
    EXPECT_FALSE(alive(kMap));
    EXPECT_TRUE(alive("MainMenu(Clone)"));
    EXPECT_EQ(GameConstants::mySelectedTeam, "Russia");
}

TEST_F(TeamScreensTest, RegionsFillOnlyTheirTeamsAndAnotherTeamEndsTheOldTeamsCompetitions) {
    ControllerScript::playedFirstTime();
    startCompetitions();
    openScreen("Menus/RegionTeamSelectionMenu");
    ASSERT_TRUE(click(std::string(kMap) + "/ContinentParent/Oceania"));
    EXPECT_TRUE(shown(std::string(kMap) + "/CountryList/5"));
    EXPECT_FALSE(shown(std::string(kMap) + "/CountryList/6"));
    // The user's Brazil marker belongs to another region.
    EXPECT_FALSE(shown(std::string(kMap) + "/CountryList/8/Current"));

    // Picking the team the user already has keeps the competitions.
    ASSERT_TRUE(click(std::string(kMap) + "/ContinentParent/America"));
    ASSERT_TRUE(click(std::string(kMap) + "/CountryList/8"));
    stepSeconds(0.6f);
    // Brazil is already the user's team, so picking it changes nothing and the competitions stay.
    EXPECT_FALSE(competitionsCleared());

    // A pick closes the map, so it has to be opened again for the next one.
    openScreen("Menus/RegionTeamSelectionMenu");
    ASSERT_TRUE(click(std::string(kMap) + "/ContinentParent/League2"));
    ASSERT_TRUE(click(std::string(kMap) + "/CountryList/2"));
    EXPECT_EQ(GameConstants::mySelectedTeam, "LAK");
    EXPECT_TRUE(competitionsCleared());
}

constexpr const char* kKit = "TeamKitMenu(Clone)";

TEST_F(TeamScreensTest, KitArrowsWrapAndTheStoredShownAndWornKitAlwaysAgree) {
    // Kits run from 1 to 12. A stored 40 is outside that range, and the screen falls back to kit
    // 1.
    PlayerPrefs::SetInt("MyUniform", 40);  // a damaged save
    openScreen("Menus/TeamKitMenu");
    auto* screen = find(kKit)->GetComponent<TeamSelectionMenuListener>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(text(std::string(kKit) + "/UniformNo"), "1");
    // The turning player wears the kit material.
    ASSERT_TRUE(alive("KitPreview"));
    ASSERT_NE(screen->myUniform, nullptr);
    bool worn = false;
    // Inactive children are searched too. Comparing the material pointer shows that the model uses
    // the very material the screen repaints, so a texture change further down appears on the
    // player.
    for (SkinnedMeshRenderer* r : find("KitPreview")->GetComponentsInChildren<SkinnedMeshRenderer>(true))
        worn = worn || r->sharedMaterial == screen->myUniform;
    EXPECT_TRUE(worn);

    // The presses build on each other from kit 1: down wraps to 12, up wraps back to 1, then 2. A
    // direct pick of 12 followed by up gives 1 again, and 5 followed by down gives 4. After every
    // press the label, the stored number and the texture must agree.
    struct Press {
        const char* button;
        int kit;
    } presses[] = {{"UniformDown", 12}, {"UniformUp", 1}, {"UniformUp", 2}, {"Kits/12", 12}, {"UniformUp", 1},
                   {"Kits/5", 5}, {"UniformDown", 4}};
    for (const Press& p : presses) {
        SCOPED_TRACE(p.button);
        ASSERT_TRUE(click(std::string(kKit) + "/" + p.button));
        EXPECT_EQ(text(std::string(kKit) + "/UniformNo"), std::to_string(p.kit));
        EXPECT_EQ(PlayerPrefs::GetInt("MyUniform", 0), p.kit);
        EXPECT_EQ(screen->myUniform->mainTexturePath(), "Textures/Uniform/" + std::to_string(p.kit));
    }
    ASSERT_TRUE(click(std::string(kKit) + "/BackButton"));
    // The preview is an object of its own outside the menu, so its removal is checked separately.
    EXPECT_FALSE(alive("KitPreview"));
    EXPECT_TRUE(alive("MainMenu(Clone)"));
}

TEST_F(TeamScreensTest, ASliderPickIsStoredAsThatTeamOnlyWhenConfirmed) {
    startCompetitions();
    openScreen("Menus/TeamKitMenu");
    // A slider pick changes only what the screen shows. The region still reads as the default
    // "none" below, so nothing has been stored yet.
    ASSERT_TRUE(click(std::string(kKit) + "/SliderBG/CAV"));
    EXPECT_EQ(text(std::string(kKit) + "/TeamName"), "CAV");
    EXPECT_EQ(sprite(std::string(kKit) + "/Team1Logo"), "CAV");
    EXPECT_EQ(PlayerPrefs::GetString("myRegion", "none"), "none");

    // Closing the question keeps the old team and the competitions.
    ASSERT_TRUE(click(std::string(kKit) + "/NextButton"));
    ASSERT_TRUE(alive("AlertDialog(Clone)"));
    // The dialog gets time to open fully before its buttons are pressed.
    stepSeconds(0.8f);
    ASSERT_TRUE(click("AlertDialog(Clone)/AlertBox/CloseButton"));
    EXPECT_TRUE(alive(kKit));
    EXPECT_FALSE(competitionsCleared());

    ASSERT_TRUE(click(std::string(kKit) + "/NextButton"));
    stepSeconds(0.8f);
    ASSERT_TRUE(click("AlertDialog(Clone)/AlertBox/OkButton"));
    step(2);
    // The club's own region and index, so the loaded team is the one picked.
    EXPECT_EQ(PlayerPrefs::GetString("myRegion", ""), "League");
    EXPECT_EQ(PlayerPrefs::GetInt("mySelectedTeam", -1), 4);
    // Loading from the preferences shows that region and index lead back to the same club, which
    // the label alone would not prove.
    GameConstants::loadMySelectedTeam();
    EXPECT_EQ(GameConstants::mySelectedTeam, "CAV");
    EXPECT_TRUE(competitionsCleared());
    EXPECT_FALSE(alive(kKit));
    EXPECT_TRUE(alive("MainMenu(Clone)"));
    EXPECT_EQ(MenuManager::state, MS::MAIN_MENU);

    // A pick left by the back button is never stored.
    openScreen("Menus/TeamKitMenu");
    ASSERT_TRUE(click(std::string(kKit) + "/SliderBG/SUN"));
    ASSERT_TRUE(click(std::string(kKit) + "/BackButton"));
    // Still 4, the index of CAV: leaving by the back button discarded the later pick.
    EXPECT_EQ(PlayerPrefs::GetInt("mySelectedTeam", -1), 4);
}

// Runs the picker without a screen. A step moves one side's index by one, wraps at both ends of
// the four logos and moves once more if it lands on the rival. With sides at 0 and 3, stepping
// side 1 back goes to 3, which is taken, and so on to 2.
TEST_F(TeamScreensTest, TheLogoPickerNeverShowsOneTeamOnBothSides) {
    TeamSelectionManager picker;
    picker.arrayOfTeamLogo = {"A", "B", "C", "D"};
    struct Case {
        int first, second;
        int team;
        bool next;
        int expectFirst, expectSecond;
    } cases[] = {
        {0, 1, 1, true, 2, 1},   // skips the rival's entry
        {0, 1, 2, true, 0, 2},
        {0, 3, 1, false, 2, 3},  // wraps below 0 onto the rival, then one more
        {2, 0, 2, false, 2, 3},
        {3, 1, 1, true, 0, 1},   // wraps past the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << "," << c.second << " team " << c.team << (c.next ? " next" : " previous"));
        picker.indexOfTeam1 = c.first;
        picker.indexOfTeam2 = c.second;
        // Both names are blanked, so the name checked below must have been set by this call.
        GameConstants::mySelectedTeam = ControllerScript::team2Name = "";
        if (c.next) picker.selectNextTeam(c.team);
        else picker.selectPreviousTeam(c.team);
        EXPECT_EQ(picker.indexOfTeam1, c.expectFirst);
        // Both indices are checked each time, because the side that was not stepped must stay
        // where it was.
        EXPECT_EQ(picker.indexOfTeam2, c.expectSecond);
        const std::string& moved = picker.arrayOfTeamLogo[static_cast<size_t>(c.team == 1 ? c.expectFirst : c.expectSecond)];
        // Side 1 sets the user's team and side 2 the opponent's, each to the logo name at its new
        // index.
        EXPECT_EQ(c.team == 1 ? GameConstants::mySelectedTeam : ControllerScript::team2Name, moved);
    }
}

constexpr const char* kSelect = "TeamSelectMenu(Clone)";

TEST_F(TeamScreensTest, ShieldsOfTheTwoSidesDifferAndPlayStoresThem) {
    openScreen("Menus/TeamSelectMenu");
    const std::string home = std::string(kSelect) + "/ShieldsLocal/", away = std::string(kSelect) + "/ShieldsVisiting/";
    EXPECT_TRUE(shown(home + "Blue/Selected"));
    EXPECT_TRUE(shown(away + "Green/Selected"));
    // The home side's shield cannot be the visitors' too.
    ASSERT_TRUE(click(away + "Blue"));
    EXPECT_TRUE(shown(away + "Green/Selected"));
    // Moving the home side to red frees blue for the visitors; after that blue is refused to the
    // home side in turn.
    ASSERT_TRUE(click(home + "Red"));
    ASSERT_TRUE(click(away + "Blue"));
    EXPECT_TRUE(shown(away + "Blue/Selected"));
    EXPECT_FALSE(shown(away + "Green/Selected"));
    ASSERT_TRUE(click(home + "Blue"));
    EXPECT_TRUE(shown(home + "Red/Selected"));
    // Choices live in the screen until play is pressed, which stores both sides.
    EXPECT_EQ(PlayerPrefs::GetString("Local", ""), "");

    EXPECT_EQ(find(std::string(kSelect) + "/btnPlay")->tag, "playbutton");
    ASSERT_TRUE(click(std::string(kSelect) + "/btnPlay"));
    EXPECT_EQ(PlayerPrefs::GetString("Local", ""), "Red");
    EXPECT_EQ(PlayerPrefs::GetString("Visiting", ""), "Blue");
    // Play goes on to the versus screen.
    step();
    EXPECT_TRUE(alive("VersusMenu(Clone)"));
}

constexpr const char* kUp = "TeamUpgradationMenu(Clone)";

TEST_F(TeamScreensTest, UpgradesShowTheDefaultsTheirPricesAndTheirLimits) {
    // Enough coins for every purchase in this test, so that only the limits can stop a sale.
    PlayerPrefs::SetInt("COINS_KEY", 5000);
    openScreen("Menus/TeamUpgradationMenu");
    const std::string a = std::string(kUp) + "/AccuracyRow/", q = std::string(kUp) + "/QuicknessRow/",
                      d = std::string(kUp) + "/DunksRow/";
    EXPECT_EQ(text(a + "Value"), "50%");
    EXPECT_EQ(text(a + "BuyWidget/Cost"), "50");
    EXPECT_EQ(text(q + "Value"), "64%");
    EXPECT_EQ(text(q + "BuyWidget/Cost"), "64");
    EXPECT_EQ(text(d + "Value"), "3");
    EXPECT_EQ(text(d + "BuyWidget/Cost"), "60");

    int spent = 0;
    for (int i = 0; i < 9; ++i) {
        // Each step of 5 points costs as many coins as the current percentage: 50, 55 and so on up
        // to 90. Nine steps cost 630 and leave 4370.
        spent += 50 + 5 * i;
        ASSERT_TRUE(click(a + "BuyWidget/AddAccuracy"));
    }
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Accuracy", 0), 95.0f);
    // At the limit the buy widget disappears, so there is nothing left to press.
    EXPECT_FALSE(shown(a + "BuyWidget"));
    EXPECT_EQ(GameConstants::getCoins(), 5000 - spent);

    // Ten steps of 0.2 from 5 reach 7 and no more are sold.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(click(q + "BuyWidget/AddQuickness"));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Quickness", 0), 7.0f);
    EXPECT_FALSE(shown(q + "BuyWidget"));
    // The label is not the stored value: 5 is shown as 64% and 7 as 90%.
    EXPECT_EQ(text(q + "Value"), "90%");

    // Eight purchases, for n from 3 to 10, raise the count from 3 to 11.
    for (int n = 3; n <= 10; ++n) ASSERT_TRUE(click(d + "BuyWidget/AddDunks"));
    EXPECT_EQ(PlayerPrefs::GetInt("MyDunks", 0), 11);
    EXPECT_FALSE(shown(d + "BuyWidget"));
}

TEST_F(TeamScreensTest, AShortfallOpensTheCoinsDialogWithTheFullPriceAndBuysNothing) {
    // The header is opened as well because the first purchase must also update its coin label.
    GameObject* header = Resources::Instantiate("Menus/HeaderMenu");
    ASSERT_NE(header, nullptr);
    PlayerPrefs::SetInt("COINS_KEY", 70);
    openScreen("Menus/TeamUpgradationMenu");
    const std::string a = std::string(kUp) + "/AccuracyRow/BuyWidget/AddAccuracy";
    ASSERT_TRUE(click(a));
    EXPECT_EQ(GameConstants::getCoins(), 20);
    EXPECT_EQ(text("HeaderMenu(Clone)/Bar/CoinsLabel"), "20");
    ASSERT_TRUE(click(a));
    ASSERT_TRUE(alive("CoinsAlertDialog(Clone)"));
    EXPECT_EQ(text("CoinsAlertDialog(Clone)/AlertBox/ItemName"), "Gain Accuracy");
    // The dialog shows the whole price of 55, not the 35 missing from a balance of 20.
    EXPECT_EQ(text("CoinsAlertDialog(Clone)/AlertBox/ItemCost"), "55");
    EXPECT_EQ(GameConstants::getCoins(), 20);
    // 55 comes from the first purchase; the refused one added nothing.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Accuracy", 0), 55.0f);
}

// A balance of exactly the price buys the upgrade and leaves nothing.
TEST_F(TeamScreensTest, ABalanceOfExactlyThePriceBuysTheUpgrade) {
    openScreen("Menus/TeamUpgradationMenu");
    const std::string up = std::string(kUp) + "/";
    // The balance is set after the screen has opened, so the purchase has to read it at the moment
    // of the click.
    PlayerPrefs::SetInt("COINS_KEY", 50);
    ASSERT_TRUE(click(up + "AccuracyRow/BuyWidget/AddAccuracy"));
    EXPECT_EQ(GameConstants::getCoins(), 0);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Accuracy", 0), 55.0f);
    PlayerPrefs::SetInt("COINS_KEY", 64);
    ASSERT_TRUE(click(up + "QuicknessRow/BuyWidget/AddQuickness"));
    EXPECT_EQ(GameConstants::getCoins(), 0);
    // One quickness step adds 0.2 to the default 5.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Quickness", 0), 5.2f);
    PlayerPrefs::SetInt("COINS_KEY", 60);
    ASSERT_TRUE(click(up + "DunksRow/BuyWidget/AddDunks"));
    EXPECT_EQ(GameConstants::getCoins(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("MyDunks", 0), 4);
    EXPECT_FALSE(alive("CoinsAlertDialog(Clone)"));
}

TEST_F(TeamScreensTest, OkLeadsBackWhereTheScreenWasOpenedFrom) {
    startMenuScene();  // the first start: the region map
    // The second start reaches the main menu although no team was picked on the map, and its team
    // button is needed next.
    startMenuScene();
    ASSERT_TRUE(click("MainMenu(Clone)/MainButtons/TeamButton"));
    ASSERT_TRUE(alive(kUp));
    ASSERT_TRUE(click(std::string(kUp) + "/Ok"));
    EXPECT_TRUE(alive("MainMenu(Clone)"));
    EXPECT_FALSE(alive(kUp));
}

// A guide overlay that records the steps it is given, as the guided tutorial would take them.
struct GuideProbe {
    // The members are static so that the hook lambdas, which capture nothing, can reach them.
    static inline std::vector<TutorGuideHooks::TutorGuideState> steps;
    static inline int finished = 0;
};

TEST_F(TeamScreensTest, TheUpgradesMoveTheGuideAndItsLastOkEndsIt) {
    using S = TutorGuideHooks::TutorGuideState;
    // Static members outlive a test, so they are reset before use.
    GuideProbe::steps.clear();
    GuideProbe::finished = 0;
    TutorGuideHooks::setStep = [](S s, bool) { GuideProbe::steps.push_back(s); };
    // Reports the last recorded step, as a real guide would, and SETTINGS while none has been
    // recorded.
    TutorGuideHooks::currentStep = [] { return GuideProbe::steps.empty() ? S::SETTINGS : GuideProbe::steps.back(); };
    TutorGuideHooks::finish = [] { ++GuideProbe::finished; };
    GameObject* guide = GameObject::Create("Guide");
    // This tagged object stands for the guide overlay on the screen.
    guide->tag = "TutorGuide";
    openScreen("Menus/TeamUpgradationMenu");
    ASSERT_TRUE(click(std::string(kUp) + "/AccuracyRow/BuyWidget/AddAccuracy"));
    stepSeconds(1.1f);
    ASSERT_TRUE(click(std::string(kUp) + "/QuicknessRow/BuyWidget/AddQuickness"));
    // Checked before any time passes, because FINISHED follows during the next 1.1 seconds and
    // would then be the last step.
    EXPECT_EQ(GuideProbe::steps.back(), S::QUICKNESS);
    stepSeconds(1.1f);
    EXPECT_EQ(GuideProbe::steps, (std::vector<S>{S::ACCURACY, S::QUICKNESS, S::FINISHED}));
    ASSERT_TRUE(click(std::string(kUp) + "/Ok"));
    // Ok at the last step ends the guide exactly once and stores that the tutorial is done.
    EXPECT_EQ(GuideProbe::finished, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialGuide", 0), 1);
    // The hooks are global, so they are cleared to keep later tests from reporting to this probe.
    TutorGuideHooks::setStep = nullptr;
    TutorGuideHooks::currentStep = nullptr;
    TutorGuideHooks::finish = nullptr;
}
}  // namespace
