// The pause menu opened from the running HUD: what it stops, shows and does with each button.
#include "match/panels/pause_menu_listener.h"

#include "analytics/tally_manager.h"
#include "app/game_setup.h"
#include "game_state/controller_script.h"
#include "match/hud/hud_script.h"
#include "match/hud_template_fixture.h"
#include "game_state/menu_manager.h"

namespace {
// Each test builds a scene for a mode, steps once so the HUD is running, opens the menu through
// the HUD's own pause button, then clicks parts of the menu and checks the clock, the settings or
// the scene.
class PauseMenuListenerTest : public MatchHudFixture {
protected:
    void SetUp() override {
        MatchHudFixture::SetUp();
        registerGame();  // the menu scene the end-match button goes to
    }
    // Needs a built and stepped scene. Returns null if no menu came up, so callers that depend on
    // it assert first.
    GameObject* openPause() {
        click(hudPart("PauseButton"));
        step();  // the menu starts on the next frame
        return GameObject::Find("PauseMenu(Clone)");
    }
    // Gives null for a missing part, which lets a test check that a row was removed. Inactive
    // parts are still found.
    GameObject* part(GameObject* menu, const std::string& name) {
        Transform* t = menu->transform().FindDeep(name);
        return t ? t->gameObject() : nullptr;
    }
    // A menu already marked for destruction can still be among the roots, so it is left out; that
    // allows a count of 0 right after the resume click, without another step.
    int openMenus() {
        int n = 0;
        for (GameObject* r : Engine::get().rootObjects())
            if (r->name == "PauseMenu(Clone)" && !r->destroyRequested()) ++n;
        return n;
    }
};
}  // namespace

TEST_F(PauseMenuListenerTest, RestartShownOnlyInQuickMatch) {
    for (GameMode mode : {GameMode::QUICK_MATCH, GameMode::KNOCKOUT, GameMode::TOURNAMENT, GameMode::TRAINING}) {
        SCOPED_TRACE(GameModeManager::modeName(mode));
        // Opening the menu stops the clock, so each mode starts from a fresh engine with time
        // running.
        Engine::get().reset();
        Time::timeScale = 1.0f;
        buildScene(mode);
        step();
        GameObject* menu = openPause();
        ASSERT_NE(menu, nullptr);
        // The button exists in all four modes; outside quick match it is only switched off.
        EXPECT_EQ(part(menu, "RestartButton")->activeSelf(), mode == GameMode::QUICK_MATCH);
        EXPECT_EQ(Time::timeScale, 0.0f);
        EXPECT_FALSE(hudPart("MobileJoystick")->activeSelf());
    }
}

TEST_F(PauseMenuListenerTest, PauseButtonDoesNothingWhilePausedAndResumeRestoresPlay) {
    buildScene(GameMode::QUICK_MATCH);
    step();
    GameObject* menu = openPause();
    ASSERT_NE(menu, nullptr);
    // The pause menu's shade covers the HUD, so go through the handler as a stray second tap would.
    hudPart("PauseButton")->GetComponent<HudScript>()->OnClick();
    // Gives a second menu a frame to show up before the count.
    step();
    EXPECT_EQ(openMenus(), 1);

    click(part(menu, "ResumeButton"));
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(openMenus(), 0);
    EXPECT_TRUE(hudPart("MobileJoystick")->activeSelf());
}

TEST_F(PauseMenuListenerTest, TogglesFlipTheirSpriteAndTheSetting) {
    // Set before the menu opens, because the row's first sprite is expected to show the stored
    // setting.
    ControllerScript::AutoReplayOnOff(0);
    buildScene(GameMode::QUICK_MATCH);
    step();
    GameObject* menu = openPause();
    GameObject* soundRow = part(menu, "SoundRow");
    GameObject* replayRow = part(menu, "AutoReplayRow");
    // Both rows have children called Status and Toggle, so the search starts at the row and not at
    // the menu. The sprite is read afresh on each call.
    auto status = [&](GameObject* row) { return part(row, "Status")->GetComponent<UISprite>()->spriteName; };
    EXPECT_EQ(status(soundRow), "BtnOn");
    EXPECT_EQ(status(replayRow), "BtnOff");

    click(part(soundRow, "Toggle"));
    EXPECT_EQ(status(soundRow), "BtnOff");
    EXPECT_FALSE(ControllerScript::isSoundOn());
    click(part(replayRow, "Toggle"));
    EXPECT_EQ(status(replayRow), "BtnOn");
    EXPECT_TRUE(ControllerScript::isAutoReplayEnabled());
    // A second click on the same toggle shows that it flips back as well; the replay setting stays
    // on meanwhile.
    click(part(soundRow, "Toggle"));
    EXPECT_EQ(status(soundRow), "BtnOn");
    EXPECT_TRUE(ControllerScript::isSoundOn());
}

TEST_F(PauseMenuListenerTest, AutoReplayRowGoneWhenReplaysAreOff) {
    ControllerScript::ReplayCastOnOff(0);
    buildScene(GameMode::QUICK_MATCH);
    step();
    GameObject* menu = openPause();
    step();
    // Null means the row was removed, since a row merely switched off would still be found.
    EXPECT_EQ(part(menu, "AutoReplayRow"), nullptr);
    EXPECT_NE(part(menu, "SoundRow"), nullptr);
}

TEST_F(PauseMenuListenerTest, EndMatchActsByMode) {
    struct Case {
        GameMode mode;
        bool leaves;
        // The open menu holds the clock at 0, so 1 means the button set it running again. Knockout
        // and tournament leave for the menu scene with the clock still at 0.
        float timeScaleAfter;
        bool saveLine;
    };
    const Case cases[] = {
        {GameMode::QUICK_MATCH, true, 1.0f, false}, {GameMode::STORY, true, 1.0f, false},
        {GameMode::KNOCKOUT, true, 0.0f, true},     {GameMode::TOURNAMENT, true, 0.0f, true},
        {GameMode::LEAGUE, false, 0.0f, false},
    };
    // The sink below writes here by reference, so it is taken off at the end, before this vector
    // goes away.
    std::vector<std::string> events;
    for (const Case& c : cases) {
        SCOPED_TRACE(GameModeManager::modeName(c.mode));
        Engine::get().reset();
        // Starts every case away from MainMenuScene, so finding that scene active afterwards is
        // the work of this case's click.
        SceneManager::LoadSceneNow(SceneManager::buildIndexOf("LoadingScene"));
        // Without this, the line logged by the tournament case would still be found in the league
        // case, which expects none.
        Debug::clear();
        events.clear();
        TallyManager::sink = [&](const std::string& name, const std::string&) { events.push_back(name); };
        Time::timeScale = 1.0f;
        // Any state but MAIN_MENU would do; the check after the click needs a change to see.
        MenuManager::state = MenuManager::MenuState::VERSUS_MENU;
        buildScene(c.mode);
        step();
        GameObject* menu = openPause();
        click(part(menu, "EndMatchButton"));
        EXPECT_TRUE(Debug::contains(std::string("mode: ") + GameModeManager::modeName(c.mode)));
        ASSERT_FALSE(events.empty());
        // Only the last event is compared, so others sent while the scene and menu came up do not
        // matter.
        EXPECT_EQ(events.back(), "ManuallyEndMatch:firstTime");
        EXPECT_EQ(Debug::contains("onclick Event recieved in button listener"), c.saveLine);
        EXPECT_FALSE(Debug::contains("Competition progress not changed"));
        EXPECT_EQ(Time::timeScale, c.timeScaleAfter);
        EXPECT_EQ(SceneManager::activeSceneName() == "MainMenuScene", c.leaves);
        EXPECT_EQ(MenuManager::state == MenuManager::MenuState::MAIN_MENU, c.leaves);
        // In league mode the click reports its event but the pause menu stays open over the
        // stopped match.
        if (!c.leaves) {
            EXPECT_EQ(openMenus(), 1);
        }
    }
    TallyManager::sink = nullptr;
}
