// The first-run welcome as a new player meets it: after the first team choice, once, with the header
// bar hidden, three taps, the build and the hand-over to the main menu.
#include <gtest/gtest.h>

#include "competitions/level_map/level_map.h"
#include "game_state/controller_script.h"
#include "support/menu_fixture.h"
#include "team/first_run/build_team_script.h"

namespace {
class BuildTeamScriptTest : public MenuFixture {
protected:
    // A fresh data folder: the menu scene opens the region team choice.
    void startFresh() {
        SceneManager::LoadSceneNow(SceneManager::buildIndexOf("MainMenuScene"));
        stepSeconds(1.2f);
    }
    UIProgressBar* bar() { return find("BuildTeamMenu(Clone)/BuildProgressBar")->GetComponent<UIProgressBar>(); }
    void tap() { ASSERT_TRUE(click("BuildTeamMenu(Clone)/TapArea")); }
};

constexpr const char* kAdvice = "BuildTeamMenu(Clone)/TeamManager/DialogBox/Advice";

TEST_F(BuildTeamScriptTest, TheFirstTeamChoiceLeadsThroughTheWelcomeToTheMainMenuOnce) {
    startFresh();
    ASSERT_TRUE(click("RegionTeamSelectionMenu(Clone)/BackButton"));
    step(2);
    ASSERT_TRUE(alive("BuildTeamMenu(Clone)"));
    EXPECT_FALSE(alive("MainMenu(Clone)"));
    EXPECT_FALSE(shown("HeaderMenu(Clone)"));
    EXPECT_EQ(LevelMap::stars(1), 1);
    EXPECT_EQ(LevelMap::reachedLevel(), 2);
    EXPECT_EQ(text("BuildTeamMenu(Clone)/Status"), "hiring team manager");
    EXPECT_EQ(text(kAdvice),
              "Hi, Welcome to Courtvale. I am your new team Manager and I hope a good time with our team.");
    // Every text is its own localisation key.
    EXPECT_EQ(find(kAdvice)->GetComponent<UILabel>()->localizationKey(), text(kAdvice));
    EXPECT_FALSE(shown("BuildTeamMenu(Clone)/BuildButton"));
    EXPECT_FALSE(shown("BuildTeamMenu(Clone)/BuildProgressBar"));

    stepSeconds(1.0f);
    tap();
    EXPECT_EQ(text(kAdvice), "Lets build our team");
    tap();
    EXPECT_FALSE(shown("BuildTeamMenu(Clone)/bg"));
    ASSERT_TRUE(click("BuildTeamMenu(Clone)/BuildButton"));
    EXPECT_TRUE(shown("BuildTeamMenu(Clone)/BuildProgressBar"));
    EXPECT_FALSE(shown("BuildTeamMenu(Clone)/TeamManager"));

    // A tap during the build only brings the button back; pressing it again does not fill twice.
    stepSeconds(1.0f);
    tap();
    EXPECT_TRUE(shown("BuildTeamMenu(Clone)/BuildButton"));
    ASSERT_TRUE(click("BuildTeamMenu(Clone)/BuildButton"));
    const float before = bar()->value();
    stepSeconds(2.0f);
    EXPECT_LE(bar()->value() - before, 10 * 0.04f + 1e-4f);

    stepSeconds(30.0f);
    EXPECT_EQ(text(kAdvice), "Congratulations,we have build team successfully. Lets start basketball journey");
    EXPECT_TRUE(shown("BuildTeamMenu(Clone)/TeamManager"));
    EXPECT_TRUE(shown("BuildTeamMenu(Clone)/bg"));
    EXPECT_FALSE(shown("BuildTeamMenu(Clone)/BuildProgressBar"));
    tap();
    step(2);
    EXPECT_TRUE(Debug::contains("destroy"));
    EXPECT_FALSE(alive("BuildTeamMenu(Clone)"));
    EXPECT_TRUE(alive("MainMenu(Clone)"));
    EXPECT_TRUE(shown("HeaderMenu(Clone)"));
    EXPECT_TRUE(BuildTeamScript::seen());

    // Once: the next team choice leads straight to the main menu.
    ASSERT_TRUE(click("MainMenu(Clone)/SmallButtons/SettingsButton"));
    stepSeconds(0.8f);
    ASSERT_TRUE(click("TutorGuide(Clone)/btnSkip"));
    ASSERT_TRUE(click("SettingsMenu(Clone)/Panel/ChangeTeam"));
    stepSeconds(0.8f);
    ASSERT_TRUE(click("RegionTeamSelectionMenu(Clone)/BackButton"));
    step(2);
    EXPECT_FALSE(alive("BuildTeamMenu(Clone)"));
    EXPECT_TRUE(alive("MainMenu(Clone)"));
}

TEST_F(BuildTeamScriptTest, TheStatusNamesTheStageOfTheValueBeforeEachStep) {
    struct Case {
        float value;
        const char* status;
    };
    const Case cases[] = {
        {0.0f, "hiring team manager"}, {0.399f, "hiring team manager"}, {0.4f, "building a team"},
        {0.75f, "building a team"},    {0.7501f, "finalizing team"},   {0.99f, "finalizing team"},
    };
    startFresh();
    ASSERT_TRUE(click("RegionTeamSelectionMenu(Clone)/BackButton"));
    step(2);
    stepSeconds(1.0f);
    tap();
    tap();
    ASSERT_TRUE(click("BuildTeamMenu(Clone)/BuildButton"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        bar()->setValue(c.value);
        // One step of the routine: after its wait of 0.2 s the status, then the increment.
        for (int f = 0; f < 30 && bar()->value() == c.value; ++f) step();
        EXPECT_EQ(text("BuildTeamMenu(Clone)/Status"), c.status);
        EXPECT_GE(bar()->value(), c.value + 0.001f - 1e-5f);
        EXPECT_LE(bar()->value(), c.value + 0.04f + 1e-5f);
    }
}
}  // namespace
