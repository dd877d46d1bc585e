// The tutor guide over the real menus: its path from the settings to a quick match, the touch filter
// of each step, the way out, and the controls slideshow.
#include <gtest/gtest.h>

#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/tags.h"
#include "menu_kit/screen_kit.h"
#include "menu_kit/skip_menu_listener.h"
#include "support/menu_fixture.h"
#include "menu_kit/tutorial/tutor_guide_menu_manager.h"
#include "menu_kit/tutorial/tutorial_manager.h"
#include "team/first_run/build_team_script.h"

namespace {
using TS = TutorGuideMenuManager::TutorGuideState;

// Runs the tutor guide over real menus and over a small scene of plain buttons, checking which
// controls answer at each step. A tap or a newly opened menu moves the guide to its next state,
// and the guide then updates its message and switches touch targets on or off. Tests read this
// through guide(), message() and responds(), after waiting for menus and messages to change.
// Stored preferences decide whether a loaded main menu places the guide at all, so they are set
// before the scene loads.
class TutorGuideTest : public MenuFixture {
protected:
    // A player who has seen the welcome and picked a team: the menu scene opens the main menu.
    void startAfterWelcome() {
        PlayerPrefs::SetInt(BuildTeamScript::kSeenPreference, 1);
        ControllerScript::playedFirstTime();
        SceneManager::LoadSceneNow(SceneManager::buildIndexOf("MainMenuScene"));
        stepSeconds(1.2f);
    }
    static TutorGuideMenuManager* guide() { return TutorGuideMenuManager::instance(); }
    // A path that finds nothing records a failure of its own. EXPECT_FALSE(responds(...))
    // therefore cannot pass just because the control is missing or misspelt.
    static bool responds(const std::string& path) {
        GameObject* go = find(path);
        EXPECT_NE(go, nullptr) << path;
        return go && UICamera::responds(go);
    }
    static std::string message() {
        GameObject* go = find("TutorGuide(Clone)/MessageWidget/Message");
        return go ? go->GetComponent<UILabel>()->text() : "<no message>";
    }
    // Counts by tag, so a second guide placed beside the first would show as 2.
    static int guides() { return static_cast<int>(GameObject::FindGameObjectsWithTag(Tags::kTutorGuide).size()); }
};

TEST_F(TutorGuideTest, ThePathFromTheSettingsToAQuickMatchLeavesOnlyEachStepsControlResponding) {
    startAfterWelcome();
    ASSERT_EQ(guides(), 1);
    EXPECT_EQ(guide()->state, TS::SETTINGS);
    EXPECT_EQ(message(), "Go To Settings");
    // Both settings buttons lead on; nothing else on the main menu answers, the SKIP always does.
    EXPECT_TRUE(responds("MainMenu(Clone)/SmallButtons/SettingsButton"));
    EXPECT_TRUE(responds("HeaderMenu(Clone)/Bar/SettingsButton"));
    EXPECT_FALSE(responds("MainMenu(Clone)/MainButtons/Quick Mode"));
    EXPECT_FALSE(responds("MainMenu(Clone)/MainButtons/CareerButton"));
    EXPECT_FALSE(responds("HeaderMenu(Clone)/Bar/HomeButton"));
    EXPECT_TRUE(responds("TutorGuide(Clone)/btnSkip"));

    ASSERT_TRUE(click("MainMenu(Clone)/SmallButtons/SettingsButton"));
    stepSeconds(0.8f);
    EXPECT_EQ(guide()->state, TS::CHANGE_TEAM);
    EXPECT_EQ(message(), "Change your team");
    EXPECT_TRUE(responds("SettingsMenu(Clone)/Panel/ChangeTeam"));
    // The way back out of the settings is shut as well, so the player cannot leave the step half
    // way.
    EXPECT_FALSE(responds("SettingsMenu(Clone)/Panel/CloseButton"));
    EXPECT_FALSE(responds("SettingsMenu(Clone)/Panel/SoundRow/Toggle"));
    // The main menu is still there behind the settings, and the button that led here no longer
    // answers.
    EXPECT_FALSE(responds("MainMenu(Clone)/SmallButtons/SettingsButton"));

    ASSERT_TRUE(click("SettingsMenu(Clone)/Panel/ChangeTeam"));
    stepSeconds(0.5f);
    EXPECT_EQ(guide()->state, TS::SELECT_COUNTRY);
    EXPECT_EQ(message(), "Slide country bar to select your desired team.");
    // The team choice stays fully usable; the header bar stays off.
    EXPECT_TRUE(responds("RegionTeamSelectionMenu(Clone)/BackButton"));
    EXPECT_FALSE(responds("HeaderMenu(Clone)/Bar/SettingsButton"));

    // Empties the log so that the DESTROY found below belongs to the overlay placed by the new
    // main menu.
    Debug::clear();
    ASSERT_TRUE(click("RegionTeamSelectionMenu(Clone)/BackButton"));
    stepSeconds(0.8f);
    // The new main menu places a second overlay, which gives way to the running one.
    EXPECT_TRUE(Debug::contains("DESTROY"));
    EXPECT_EQ(guides(), 1);
    // Leaving the team choice by its back button is enough to move on; no team has to be picked.
    EXPECT_EQ(guide()->state, TS::QUICK_MATCH);
    EXPECT_EQ(message(), "Play Quick match");
    EXPECT_TRUE(find("TutorGuide(Clone)/Arrow")->activeInHierarchy());
    EXPECT_TRUE(responds("MainMenu(Clone)/MainButtons/Quick Mode"));
    EXPECT_FALSE(responds("MainMenu(Clone)/SmallButtons/SettingsButton"));
    EXPECT_FALSE(responds("MainMenu(Clone)/MainButtons/TrainingButton"));
}

TEST_F(TutorGuideTest, TheUpgradesLeadToTheLastStepWhoseOkEndsTheGuide) {
    startAfterWelcome();
    // Coins to pay for the two upgrades bought below.
    PlayerPrefs::SetInt("COINS_KEY", 500);
    MenuManager::state = MenuManager::MenuState::VERSUS_MENU;
    // Opens the upgrades directly while the guide still stands at its first step. The menu brings
    // the guide to ACCURACY by itself, without the steps between.
    Resources::Instantiate("Menus/TeamUpgradationMenu");
    step(3);
    const std::string up = "TeamUpgradationMenu(Clone)";
    EXPECT_EQ(guide()->state, TS::ACCURACY);
    EXPECT_EQ(message(), "Upgrade Team Accuracy");
    EXPECT_FALSE(responds(up + "/Ok"));
    EXPECT_FALSE(responds(up + "/QuicknessRow/BuyWidget/AddQuickness"));
    // OK before the last step leaves the guide in place.
    ASSERT_TRUE(click(up + "/AccuracyRow/BuyWidget/AddAccuracy"));
    // The message follows the purchase with a delay: unchanged after 0.5 s, replaced by 1.1 s.
    stepSeconds(0.5f);
    EXPECT_EQ(message(), "Upgrade Team Accuracy");
    stepSeconds(0.6f);
    EXPECT_EQ(message(), "Upgrade Team Quickness");
    EXPECT_TRUE(responds(up + "/QuicknessRow/BuyWidget/AddQuickness"));
    EXPECT_FALSE(responds(up + "/AccuracyRow/BuyWidget/AddAccuracy"));
    ASSERT_TRUE(click(up + "/QuicknessRow/BuyWidget/AddQuickness"));
    stepSeconds(1.1f);
    EXPECT_EQ(guide()->state, TS::FINISHED);
    EXPECT_EQ(message(), "Thats Great. Play your first quick match & register your first victory.\nGood Luck");
    EXPECT_FALSE(find("TutorGuide(Clone)/Arrow")->activeSelf());
    EXPECT_FALSE(responds(up + "/QuicknessRow/BuyWidget/AddQuickness"));
    ASSERT_TRUE(click(up + "/Ok"));
    step(2);
    // The guide has to remove itself, store that it is done and hand back the header bar it had
    // switched off.
    EXPECT_EQ(guides(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(TutorGuideMenuManager::kPreference, 0), 1);
    EXPECT_TRUE(responds("HeaderMenu(Clone)/Bar/HomeButton"));
}

// Skips from the middle of the path, in the settings step, where the close button, the main menu
// and the header are all switched off.
TEST_F(TutorGuideTest, SkipEndsTheGuideAsFinishingItWouldAndNoLaterMainMenuPlacesItAgain) {
    startAfterWelcome();
    ASSERT_TRUE(click("MainMenu(Clone)/SmallButtons/SettingsButton"));
    stepSeconds(0.8f);
    ASSERT_FALSE(responds("SettingsMenu(Clone)/Panel/CloseButton"));
    ASSERT_TRUE(click("TutorGuide(Clone)/btnSkip"));
    step(2);
    EXPECT_EQ(guides(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(TutorGuideMenuManager::kPreference, 0), 1);
    EXPECT_TRUE(responds("SettingsMenu(Clone)/Panel/CloseButton"));
    EXPECT_TRUE(responds("MainMenu(Clone)/MainButtons/Quick Mode"));
    EXPECT_TRUE(responds("HeaderMenu(Clone)/Bar/HomeButton"));

    // Loads the menu scene again with the preference stored, which has to keep the guide from
    // being placed.
    startAfterWelcome();
    EXPECT_EQ(guides(), 0);
}

class SkipProbe : public MenuScreen {
public:
    // Does nothing, so a button that hides after its tap was hidden by the SkipMenuListener added
    // to it.
    void clicked() {}
};

// The skip listener answers a real tap, and only a button of the skip button's name hides.
TEST_F(TutorGuideTest, ASkipButtonHidesItselfOnItsTapAndOnlyUnderItsOwnName) {
    Resources::registerTemplate("Menus/SkipProbe", [](GameObject& root) {
        // Both buttons get the same listener. The fourth letter of the name sets them apart, 'S'
        // in btnSkip at x = -300 and 'O' in btnOther at x = 300, so neither covers the other from
        // a tap.
        auto s = ScreenBuilder<SkipProbe>::screen(root);
        for (const char* name : {"btnSkip", "btnOther"})
            s.button(name, "SKIP", &SkipProbe::clicked, {name[3] == 'S' ? -300.0f : 300.0f, 0})
                ->gameObject()
                ->AddComponent<SkipMenuListener>();
    });
    ASSERT_NE(Resources::Instantiate("Menus/SkipProbe"), nullptr);
    step();
    ASSERT_TRUE(click("SkipProbe(Clone)/btnSkip"));
    ASSERT_TRUE(click("SkipProbe(Clone)/btnOther"));
    EXPECT_FALSE(find("SkipProbe(Clone)/btnSkip")->activeSelf());
    EXPECT_TRUE(find("SkipProbe(Clone)/btnOther")->activeSelf());
}

TEST_F(TutorGuideTest, TheGuideStartsOnlyAfterTheWelcomeAndUntilItIsDone) {
    struct Case {
        bool welcomeSeen;
        bool guideDone;
        int guides;
    };
    // The guide needs the welcome seen and itself not yet done; the first and last cases each
    // break one of the two conditions.
    for (const Case& c : {Case{false, false, 0}, Case{true, false, 1}, Case{true, true, 0}}) {
        SCOPED_TRACE(testing::Message() << c.welcomeSeen << c.guideDone);
        // Has to come before the preferences below, which it would otherwise wipe, and it clears
        // what the previous case stored.
        PlayerPrefs::DeleteAll();
        if (c.guideDone) GameConstants::unlockTutorial(TutorGuideMenuManager::kPreference);
        ControllerScript::playedFirstTime();
        if (c.welcomeSeen) PlayerPrefs::SetInt(BuildTeamScript::kSeenPreference, 1);
        SceneManager::LoadSceneNow(SceneManager::buildIndexOf("MainMenuScene"));
        stepSeconds(1.2f);
        EXPECT_EQ(guides(), c.guides);
    }
}

// The filter on a small scene of its own: what each step leaves responding, and what comes back.
class TouchFilterTest : public TutorGuideTest {
protected:
    void SetUp() override {
        TutorGuideTest::SetUp();
        GameObject* screen = ui::makeRoot("Screen");
        // Includes the button names the steps look for, plus Other, which no step names, and
        // Locked.
        for (const char* n : {"ChangeTeam", "Quick Mode", "AddAccuracy", "btnPlay", "btnBack", "Other", "Locked"})
            ui::makeButton(screen, n, "Button", {100, 60}, {0, 0});
        // Switched off before the guide exists, so the guide has to tell this button from those it
        // switches off itself.
        find("Screen/Locked")->GetComponent<UIButton>()->setIsEnabled(false);
        // Carries the name an opened team selection would have. Its Flag answers in each step
        // below, although no step names it.
        GameObject* teams = ui::makeRoot("TeamSelectMenu(Clone)");
        for (const char* n : {"Flag", "btnPlay"}) ui::makeButton(teams, n, "Button", {100, 60}, {0, 0});
        // Placed last, when the buttons it filters are already there.
        Resources::Instantiate(TutorGuideMenuManager::kPath);
        step(3);
    }
};

TEST_F(TouchFilterTest, EachStepLeavesItsControlTheTeamChoiceAndSkipAndNeverPlayOrBackOutsideBack) {
    struct Case {
        TS state;
        std::vector<std::string> responding;  // of Screen/..., TeamSelectMenu(Clone)/... and the SKIP
    };
    // The order matters, since the cases share one guide: REPLAY expects exactly what BACK left.
    // In BACK the control that answers is btnPlay, on both screens, while btnBack is in none of
    // the lists.
    const Case cases[] = {
        {TS::CHANGE_TEAM, {"Screen/ChangeTeam", "TeamSelectMenu(Clone)/Flag"}},
        {TS::QUICK_MATCH, {"Screen/Quick Mode", "TeamSelectMenu(Clone)/Flag"}},
        {TS::ACCURACY, {"Screen/AddAccuracy", "TeamSelectMenu(Clone)/Flag"}},
        {TS::BACK, {"Screen/btnPlay", "TeamSelectMenu(Clone)/Flag", "TeamSelectMenu(Clone)/btnPlay"}},
        // A step without a named control leaves the last filter as it was.
        {TS::REPLAY, {"Screen/btnPlay", "TeamSelectMenu(Clone)/Flag", "TeamSelectMenu(Clone)/btnPlay"}},
        {TS::FINISHED, {"TeamSelectMenu(Clone)/Flag"}},
    };
    const char* all[] = {"Screen/ChangeTeam", "Screen/Quick Mode", "Screen/AddAccuracy", "Screen/btnPlay",
                         "Screen/btnBack",    "Screen/Other",      "Screen/Locked",      "TeamSelectMenu(Clone)/Flag",
                         "TeamSelectMenu(Clone)/btnPlay"};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        TutorGuideMenuManager::setStepIfRunning(c.state);
        step(3);
        // Goes through the whole list and not just the expected paths, so a control that wrongly
        // answers fails as surely as one that wrongly does not.
        for (const char* path : all) {
            const bool want = std::find(c.responding.begin(), c.responding.end(), path) != c.responding.end();
            EXPECT_EQ(responds(path), want) << path;
        }
        EXPECT_TRUE(responds("TutorGuide(Clone)/btnSkip"));
    }
    guide()->finish();
    step(2);
    EXPECT_EQ(guides(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(TutorGuideMenuManager::kPreference, 0), 1);
    // Everything the guide switched off answers again; what its own screen switched off stays off.
    for (const char* path : all) EXPECT_EQ(responds(path), std::string(path) != "Screen/Locked") << path;
}

// Destroying the guide is neither finishing nor skipping it. The controls come back all the same,
// but the preference stays 0, so it does not count as done.
TEST_F(TouchFilterTest, AGuideThatGoesAnyOtherWayGivesTheTouchTargetsBackToo) {
    TutorGuideMenuManager::setStepIfRunning(TS::QUICK_MATCH);
    step(3);
    ASSERT_FALSE(responds("Screen/Other"));
    Destroy(find("TutorGuide(Clone)"));
    step(2);
    EXPECT_TRUE(responds("Screen/Other"));
    EXPECT_EQ(PlayerPrefs::GetInt(TutorGuideMenuManager::kPreference, 0), 0);
}

TEST_F(TutorGuideTest, TheSlideshowStepsThroughItsPagesAndHidesOnTheLastPress) {
    ControllerScript::playedFirstTime();
    PlayerPrefs::SetInt(BuildTeamScript::kSeenPreference, 1);
    // Marks the guide as done, because a running one would leave the settings' TutorialButton
    // without response.
    GameConstants::unlockTutorial(TutorGuideMenuManager::kPreference);
    SceneManager::LoadSceneNow(SceneManager::buildIndexOf("MainMenuScene"));
    stepSeconds(1.2f);
    ASSERT_TRUE(click("MainMenu(Clone)/SmallButtons/SettingsButton"));
    stepSeconds(0.8f);
    ASSERT_TRUE(click("SettingsMenu(Clone)/Panel/TutorialButton"));
    step(2);
    auto* t = find("TutorialMenu(Clone)")->GetComponent<TutorialManager>();
    ASSERT_EQ(t->arrayOfTutorialItems.size(), 4u);
    // Pages are numbered from 0, so three presses lead from page 0 to page 3, with exactly one
    // page showing after each. The fourth press finds no further page and closes the slideshow.
    for (int press = 1; press <= 3; ++press) {
        ASSERT_TRUE(click("TutorialMenu(Clone)/Panel/NextButton"));
        EXPECT_EQ(t->indexOfTutorialItem, press);
        for (int page = 0; page < 4; ++page) EXPECT_EQ(t->arrayOfTutorialItems[page]->activeSelf(), page == press);
    }
    // Seeing the last page is not enough; the tutorial counts as viewed once the closing press is
    // made.
    EXPECT_FALSE(ControllerScript::hasUserViewedTutorial());
    ASSERT_TRUE(click("TutorialMenu(Clone)/Panel/NextButton"));
    EXPECT_FALSE(find("TutorialMenu(Clone)")->activeSelf());
    EXPECT_TRUE(ControllerScript::hasUserViewedTutorial());

    // A new slideshow starts at its first page; one of a single page closes on the first press.
    ASSERT_TRUE(click("SettingsMenu(Clone)/Panel/TutorialButton"));
    step(2);
    GameObject* again = nullptr;
    // The first slideshow was hidden and not destroyed, so two roots may share the name. Only the
    // active one is the new slideshow.
    for (GameObject* r : Engine::get().rootObjects())
        if (r->name == "TutorialMenu(Clone)" && r->activeSelf()) again = r;
    ASSERT_NE(again, nullptr);
    auto* t2 = again->GetComponent<TutorialManager>();
    EXPECT_EQ(t2->indexOfTutorialItem, 0);
    // The extra pages are destroyed while the list still refers to them; the list is then cut to
    // match. At index 0 of a single page the next press is already the last.
    for (size_t page = 1; page < t2->arrayOfTutorialItems.size(); ++page) Destroy(t2->arrayOfTutorialItems[page].get());
    t2->arrayOfTutorialItems.resize(1);
    t2->nextButtonClicked();
    EXPECT_FALSE(again->activeSelf());
}
}  // namespace
