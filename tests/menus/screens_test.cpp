// Every menu screen built headless: each button takes a touch and reaches its handler, and the way
// back closes the panel by destroying its root.
#include <gtest/gtest.h>

#include "competitions/competitions_module.h"
#include "game_state/menu_manager.h"
#include "match/hud/hud_template.h"
#include "menu_kit/screen_kit.h"
#include "menus/menus_module.h"
#include "team/team_module.h"
#include "support/menu_fixture.h"
#include "platform/net/web_request.h"

namespace {
struct ScreenCase {
    const char* path;
    const char* back;  // the button that leaves the screen ("" for none)
    bool escapeQuits = false;
    // The match HUD's pads (pass, shoot, dunk, block) are held, not tapped: they have no click
    // handler, and tests/match presses them in a match.
    bool tapped = true;
};

const ScreenCase kScreens[] = {
    {"Menus/MainMenu", ""},
    {"Menus/HeaderMenu", ""},
    {"Menus/SelectionMenu", "BackButton", true},
    {"SubMenus/SettingsMenu", "CloseButton"},
    {"Menus/StadiumSelectMenu", "BackButton"},
    {"Menus/TeamSelectMenu", "BackButton"},
    {"Menus/TeamKitMenu", "BackButton"},
    {"Menus/RegionTeamSelectionMenu", "BackButton"},
    {"Menus/TeamUpgradationMenu", "Ok"},
    {"Menus/MapMenu", "BackButton"},
    {"Menus/WorldMapMenu", "BackButton"},
    {"Menus/SuddenDeathTournament", "BackButton"},
    {"Menus/KnockoutLevelsMenu", "BackButton"},
    {"Menus/TournamentLevelsMenu", "BackButton"},
    {"Menus/StoryModeMenu", "BackButton"},
    {"Menus/StoryModemenu", "BackButton"},
    {"Menus/SubStoryMenu", "BackButton"},
    {"Menus/PlayerAchievementsMenu", "BackButton"},
    {"SubMenus/TutorialMenu", "CloseButton"},
    {"SubMenus/TutorGuide", ""},
    {"SubMenus/RateUsDialog", "BackButton"},
    {"SubMenus/AlertDialog", "OkButton"},
    {"SubMenus/CoinsAlertDialog", "CancelButton"},
    {"Menus/VersusMenu", "BackButton"},
    {"SubMenus/MatchEndMenu_Quick", "QuitButton"},
    {"Menus/VictoryMenu", "CloseButton"},
    {"SubMenus/LostMenu", "QuitButton"},
    {"SubMenus/MatchEndMenu_Knockout", "QuitButton"},
    {"SubMenus/MatchEndMenu_Tournament", "QuitButton"},
    {"Menus/LeadersMenu", "BackButton"},
    {"SubMenus/AchievementDialog", ""},
    {"Menus/PlayerLineUpMenu", "BackButton"},
    {"Menus/BuildTeamMenu", ""},
    {"HUD/MatchHud", "", false, false},
    {"SubMenus/PauseMenu", ""},
    {"Menus/SummaryMenu", ""},
    {"SubMenus/HalfTimeMenu", ""},
};

// The cases above cover every screen of every subsystem's table: a screen added to a table is
// tested here as soon as it is built.
TEST(ScreenTables, EveryScreenOfEveryTableIsTested) {
    for (auto table : {menuScreens(), teamScreens(), competitionScreens(), matchScreens()})
        for (const ScreenEntry& e : table) {
            bool listed = false;
            for (const ScreenCase& c : kScreens) listed = listed || std::string(c.path) == e.path;
            EXPECT_TRUE(listed) << e.path << " is in a screen table but not in kScreens";
        }
}

class ScreensTest : public MenuFixture {
protected:
    // A fresh world with only the screen, grown in.
    GameObject* openAlone(const char* path) {
        Engine::get().reset();
        StaticResets::resetAll();
        PlayerPrefs::DeleteAll();
        // The buttons that open web pages show only online.
        Network::setReachable(true);
        GameObject* root = Resources::Instantiate(path);
        stepSeconds(0.8f);
        return root;
    }
    static std::vector<std::string> buttonPaths(GameObject* root) {
        std::vector<std::string> out;
        for (UIButton* b : root->GetComponentsInChildren<UIButton>(true)) out.push_back(b->transform().path());
        return out;
    }
};

TEST_F(ScreensTest, EveryButtonOfEveryScreenTakesATouchAndHasAHandler) {
    for (const ScreenCase& c : kScreens) {
        if (!c.tapped) continue;
        SCOPED_TRACE(c.path);
        GameObject* root = openAlone(c.path);
        ASSERT_NE(root, nullptr);
        const std::vector<std::string> buttons = buttonPaths(root);
        ASSERT_FALSE(buttons.empty());
        for (const std::string& path : buttons) {
            SCOPED_TRACE(path);
            openAlone(c.path);
            GameObject* b = find(path);
            ASSERT_NE(b, nullptr);
            EXPECT_FALSE(b->GetComponent<UIButton>()->onClick.empty());
            // Hidden entries (a region's spare teams, a view not open yet) and locked ones (levels,
            // stories) take no touch by design.
            if (!b->activeInHierarchy() || !b->GetComponent<UIButton>()->isEnabled()) continue;
            // The click lands on the button itself (nothing covers it) and its handler runs safely.
            EXPECT_TRUE(click(b));
            step(3);
        }
    }
}

TEST_F(ScreensTest, TheWayBackDestroysThePanelsRoot) {
    for (const ScreenCase& c : kScreens) {
        if (!*c.back) continue;
        SCOPED_TRACE(c.path);
        GameObject* root = openAlone(c.path);
        ASSERT_NE(root, nullptr);
        const std::string name = root->name;
        Transform* back = root->transform().FindDeep(c.back);
        ASSERT_NE(back, nullptr);
        ASSERT_TRUE(click(back->gameObject()));
        EXPECT_FALSE(alive(name));

        // Escape is the same way back (the mode selection quits instead, as the main menu does).
        if (c.escapeQuits) continue;
        root = openAlone(c.path);
        tapKey(KeyCode::Escape);
        EXPECT_FALSE(alive(name)) << "Escape";
        EXPECT_FALSE(Engine::get().quitRequested());
    }
}

TEST_F(ScreensTest, EscapeQuitsFromTheMainMenuAndTheModeSelectionButOnlyClosesWhatIsOverThem) {
    for (const char* path : {"Menus/MainMenu", "Menus/SelectionMenu"}) {
        SCOPED_TRACE(path);
        openAlone(path);
        Resources::Instantiate("SubMenus/SettingsMenu");
        stepSeconds(0.5f);
        tapKey(KeyCode::Escape);
        EXPECT_FALSE(alive("SettingsMenu(Clone)"));
        EXPECT_FALSE(Engine::get().quitRequested());
        tapKey(KeyCode::Escape);
        EXPECT_TRUE(Engine::get().quitRequested());
    }
}
}  // namespace
