// The match-result labels and the half-time panel, each acting by the name of its object.
#include "match/panels/match_summary_menu_listener.h"

#include "app/game_setup.h"
#include "game_state/game_constants.h"
#include "game_state/controller_script.h"
#include "match/panels/half_time_menu_listener.h"
#include "match/hud_template_fixture.h"

namespace {
// The tests set the match result in static fields, build a panel and step once. They then read the
// outcome from sprite names and from which objects are left.
class MatchSummaryMenuListenerTest : public MatchHudFixture {
protected:
    // A result panel with one labelled object per name, built like a menu resource.
    GameObject* buildPanel() {
        Engine::BuildScope scope;
        GameObject* root = ui::makeRoot("MatchResult");
        // Both result rows go in every time, so the listener has to take out the one that does not
        // fit.
        for (const char* n : {"WonLogo", "LostLogo", "WonOrLost", "MatchDraw", "TournamentSubTitle"})
            ui::makeSprite(root, n, "Panel", {100, 100})->gameObject()->AddComponent<MatchSummaryMenuListener>();
        return root;
    }
    // The named object must still be in the panel, since the lookup is used unchecked; ask has()
    // about rows that may be gone.
    std::string flag(GameObject* root, const char* n) {
        return root->transform().FindDeep(n)->gameObject()->GetComponent<UISprite>()->spriteName;
    }
    bool has(GameObject* root, const char* n) { return root->transform().FindDeep(n) != nullptr; }
};
}  // namespace

TEST_F(MatchSummaryMenuListenerTest, LogosAndRowsFollowTheResult) {
    GameConstants::mySelectedTeam = "Canada";
    ControllerScript::team2Name = "Brazil";
    struct Case {
        const char* what;
        std::string winner;
        bool draw;
        const char* won;
        const char* lost;
    };
    const Case cases[] = {
        {"user won", "Canada", false, "Canada", "Brazil"},
        {"user lost", "Brazil", false, "Brazil", "Canada"},
        {"draw", "", true, "Canada", "Brazil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case left the clock at 0, so it is set running again below; otherwise the
        // stop expected after the step would prove nothing.
        Engine::get().reset();
        Time::timeScale = 1.0f;
        ControllerScript::winningTeam = c.winner;
        ControllerScript::matchDraw = c.draw;
        GameObject* root = buildPanel();
        step();
        // A draw has no loser, so the user's team takes the won logo: Canada there, Brazil on the
        // other.
        EXPECT_EQ(flag(root, "WonLogo"), c.won);
        EXPECT_EQ(flag(root, "LostLogo"), c.lost);
        EXPECT_EQ(has(root, "WonOrLost"), !c.draw);
        EXPECT_EQ(has(root, "MatchDraw"), c.draw);
        EXPECT_EQ(Time::timeScale, 0.0f);  // the lost logo stops play
        // The subtitle is hidden by its alpha and stays in the panel, unlike the rows above.
        EXPECT_EQ(root->transform().FindDeep("TournamentSubTitle")->gameObject()->GetComponent<UISprite>()->alpha(), 0.0f);
        EXPECT_TRUE(Debug::contains("Instance is null"));
    }
}

TEST_F(MatchSummaryMenuListenerTest, MainMenuButtonLeavesForTheMenuScene) {
    registerGame();
    Time::timeScale = 1.0f;
    GameObject* root = buildPanel();
    UIButton* b = ui::makeButton(root, "MainMenuButton", "Button", {200, 80}, {0, -300});
    b->gameObject()->AddComponent<MatchSummaryMenuListener>();
    step();
    // The step started the lost logo, which stopped the clock, so play is set running again before
    // the click.
    Time::timeScale = 1.0f;
    click(b->gameObject());
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenuScene");
}

TEST_F(MatchSummaryMenuListenerTest, HalfTimeStartResumesAndCloses) {
    Time::timeScale = 0.0f;
    GameObject* panel = Resources::Instantiate("SubMenus/HalfTimeMenu");
    ASSERT_NE(panel, nullptr);
    step();
    click(panel->transform().FindDeep("StartMatchButton")->gameObject());
    EXPECT_EQ(Time::timeScale, 1.0f);
    // The panel has to be gone straight after the click, with no step between.
    EXPECT_EQ(GameObject::Find("HalfTimeMenu(Clone)"), nullptr);
}
