// Every screen, panel and dialog of every screen table, as a player sees it at three window sizes:
// text fits its box and prints over nothing, controls do not overlap, stay on screen and out from
// under the header bar, dialogs lie on their own backing, and no text has the colour under it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "ads/ad_controller.h"
#include "menu_kit/native_android_rate_dialog_listener.h"
#include "ads/networks/ad_overlay.h"
#include "ads/no_video_alert_dialog_manager.h"
#include "competitions/competitions_module.h"
#include "content/captions.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "match/hud/hud_template.h"
#include "menu_kit/alert_dialog_manager.h"
#include "menu_kit/coins_alert_menu_listener.h"
#include "menu_kit/screen_kit.h"
#include "menu_kit/toast_dialog_manager.h"
#include "support/menu_fixture.h"
#include "menus/header_bar_listener.h"
#include "menus/menus_module.h"
#include "platform/net/web_request.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/temp_dir.h"
#include "platform/ui/localization.h"
#include "support/layout_check.h"
#include "team/team_module.h"

namespace {
struct Size {
    int w, h;
};
constexpr Size kSizes[] = {{1280, 720}, {2340, 1080}, {1024, 768}};

// A view of a screen beyond the one it opens on, reached by pressing its buttons.
struct View {
    const char* path;
    const char* name;
    std::vector<const char*> clicks;  // paths under the screen's root, pressed in turn
};
// Views a screen opens beside its first one (a substitute list, a page of how to play, a continent).
const View kViews[] = {
    {"SubMenus/TutorialMenu", "page 2", {"Panel/NextButton"}},
    {"SubMenus/TutorialMenu", "page 4", {"Panel/NextButton", "Panel/NextButton", "Panel/NextButton"}},
    {"Menus/PlayerLineUpMenu", "substitutes", {"LineUp/0"}},
    {"Menus/WorldMapMenu", "a continent", {"Continents/America"}},
    {"Menus/RegionTeamSelectionMenu", "a region", {"ContinentParent/Europe"}},
    {"Menus/BuildTeamMenu", "the manager's second words", {"TapArea"}},
    {"Menus/BuildTeamMenu", "the build button", {"TapArea", "TapArea"}},
};

// Screens drawn over the match, not under the menus' header bar.
bool inMatch(const std::string& path) {
    for (const ScreenEntry& e : matchScreens())
        if (path == e.path) return true;
    return false;
}
bool isDialog(GameObject* root) { return root->transform().Find("Shade") != nullptr; }

class LayoutTest : public MenuFixture {
protected:
    TempDir dir;
    void SetUp() override {
        DataFolder::set(dir.path);
        ASSERT_TRUE(PlayerPrefs::open(dir.path));
        MenuFixture::SetUp();
    }
    void TearDown() override {
        MenuFixture::TearDown();
        UIRoot::setScreenSize(1920, 1080);
        PlayerPrefs::close();
        DataFolder::set("");
    }
    // A player some way into a career: a team, coins, a league under way, a match just played.
    void freshWorld(Size size) {
        Engine::get().reset();
        StaticResets::resetAll();
        PlayerPrefs::DeleteAll();
        Network::setReachable(true);
        UIRoot::setScreenSize(size.w, size.h);
        PlayerPrefs::SetInt("FirstMatch", 1);
        PlayerPrefs::SetInt("COINS_KEY", 340);
        PlayerPrefs::SetInt("SocialSharing", 1);
        GameConstants::loadMySelectedTeam();
        ControllerScript::team2Name = "New Zealand";
        ControllerScript::winningTeam = "Brazil";
        GameModeManager::mode = GameMode::QUICK_MATCH;
        GameConstants::managerAdvice = "Your team players look tired, lets substitute them";
    }
    // The dialogs open with the longest texts their callers give them.
    static GameObject* openWithText(const std::string& path) {
        auto root = [](auto* listener) { return listener ? listener->gameObject() : nullptr; };
        if (path == AlertDialogManager::kPath)
            return AlertDialogManager::show({.text = "ENTRY FEE FOR TOURNAMENT: \n120 coins", .prize = 200});
        if (path == CoinsAlertMenuListener::kPath)
            return root(CoinsAlertMenuListener::open({.itemName = "Tournament Mode", .itemCost = 120}));
        if (path == ToastDialogManager::kPath) return root(ToastDialogManager::open("Oops.. Knocked Out."));
        return Resources::Instantiate(path);
    }
    // Opens a screen as the game shows it (a full menu screen under the header bar) and lets its
    // opening animation end.
    GameObject* show(const std::string& path, GameObject** header) {
        *header = nullptr;
        if (path.rfind("Menus/", 0) == 0 && !inMatch(path) && path != HeaderBarListener::kPath)
            *header = Resources::Instantiate(HeaderBarListener::kPath);
        GameObject* root = openWithText(path);
        stepSeconds(1.0f);
        return root;
    }
    void check(GameObject* root, GameObject* header, const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_NE(root, nullptr);
        // A dialog lies over the header bar too.
        const bool dialog = isDialog(root);
        // Possession picks which of pass and block shows; they share a place.
        const layout::Options opt{.header = dialog ? nullptr : header, .dialog = dialog,
                                  .behind = {}, .alternates = {{"PassButton", "BlockButton"}}};
        for (const std::string& f : layout::faults(root, opt))
            ADD_FAILURE() << what << ": " << f;
    }
    static std::string sizeName(Size s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }
};

// Every path of every screen table, and the dialogs and overlays that have none.
std::vector<std::string> everyScreen() {
    std::vector<std::string> out;
    for (auto table : {menuScreens(), teamScreens(), competitionScreens(), matchScreens()})
        for (const ScreenEntry& e : table) out.push_back(e.path);
    for (const char* p : {AlertDialogManager::kPath, CoinsAlertMenuListener::kPath, ToastDialogManager::kPath,
                          NativeAndroidRateDialogListener::kTemplate, NoVideoAlertDialogManager::kTemplate,
                          "SubMenus/LoadingMenu"})
        out.push_back(p);
    return out;
}

TEST_F(LayoutTest, EveryScreenFitsReadsAndCanBePressedAtEverySize) {
    for (Size size : kSizes) {
        for (const std::string& path : everyScreen()) {
            freshWorld(size);
            GameObject* header = nullptr;
            GameObject* root = show(path, &header);
            check(root, header, path + " at " + sizeName(size));
        }
        for (const View& v : kViews) {
            freshWorld(size);
            GameObject* header = nullptr;
            GameObject* root = show(v.path, &header);
            ASSERT_NE(root, nullptr) << v.path;
            for (const char* c : v.clicks) {
                Transform* t = root->transform().Find(c);
                ASSERT_NE(t, nullptr) << v.path << "/" << c;
                ASSERT_TRUE(click(t->gameObject())) << v.path << "/" << c;
                stepSeconds(0.8f);
            }
            check(root, header, std::string(v.path) + " (" + v.name + ") at " + sizeName(size));
        }
        // The questions and dialogs a result screen opens, over it, and HOW TO PLAY over the settings.
        std::vector<std::pair<const char*, const char*>> stacked;
        for (const char* result : {"SubMenus/MatchEndMenu_Tournament", "SubMenus/MatchEndMenu_Knockout",
                                   "SubMenus/MatchEndMenu_Quick"})
            for (const char* dialog : {AlertDialogManager::kPath, CoinsAlertMenuListener::kPath})
                stacked.emplace_back(result, dialog);
        stacked.emplace_back("SubMenus/SettingsMenu", "SubMenus/TutorialMenu");
        for (const auto& [result, dialog] : stacked) {
            {
                freshWorld(size);
                GameObject* under = Resources::Instantiate(result);
                stepSeconds(1.0f);
                GameObject* over = Resources::Instantiate(dialog);
                stepSeconds(1.0f);
                ASSERT_NE(over, nullptr);
                const std::string what = std::string(dialog) + " over " + result + " at " + sizeName(size);
                for (const std::string& f : layout::faults(over, {.dialog = true, .behind = {under}, .alternates = {}}))
                    ADD_FAILURE() << what << ": " << f;
                // The top dialog takes the touches: its button, not the screen behind.
                Transform* ok = over->transform().FindDeep("OkButton");
                if (!ok) ok = over->transform().FindDeep("NextButton");
                ASSERT_NE(ok, nullptr);
                EXPECT_EQ(UICamera::raycast(*UICamera::screenPointOf(ok->gameObject())), ok->gameObject()) << what;
            }
        }
        // An ad over the main menu and its header.
        freshWorld(size);
        GameObject* header = nullptr;
        show("Menus/MainMenu", &header);
        AdOverlay* ad = AdOverlay::open('A', "interstitial", 5.0f, 0.0f, nullptr, nullptr);
        step();
        check(ad->gameObject(), nullptr, "the ad overlay at " + sizeName(size));
    }
}
}  // namespace

namespace {
// An ad takes every key and tap while it shows: Escape and its X close the ad and nothing else.
// Builders take captions by key: every key a screen shows has its English text, and a caption
// follows the language of a table added for it.
TEST_F(LayoutTest, EveryCaptionHasItsEnglishTextAndFollowsTheLanguage) {
    for (const std::string& path : everyScreen()) {
        freshWorld(kSizes[0]);
        GameObject* header = nullptr;
        ASSERT_NE(show(path, &header), nullptr) << path;
        for (UILabel* l : FindObjectsOfType<UILabel>(true))
            EXPECT_NE(l->text().rfind("caption.", 0), 0u) << path << ": " << l->gameObject()->name << " shows its key";
    }
    freshWorld(kSizes[0]);
    Localization::add(Captions::kBack.key, "Deutsch", "ZURUECK");
    Localization::setLanguage("Deutsch");
    GameObject* header = nullptr;
    ASSERT_NE(show("Menus/WorldMapMenu", &header), nullptr);
    EXPECT_EQ(text("WorldMapMenu(Clone)/BackButton/Label"), "ZURUECK");
    Localization::setLanguage(Localization::defaultLanguage);
    freshWorld(kSizes[0]);
    ASSERT_NE(show("Menus/WorldMapMenu", &header), nullptr);
    EXPECT_EQ(text("WorldMapMenu(Clone)/BackButton/Label"), "BACK");
}

TEST_F(LayoutTest, AnAdOverTheMenusTakesEveryKeyAndTapAndClosesAlone) {
    for (const char* how : {"Escape", "X"}) {
        SCOPED_TRACE(how);
        freshWorld({1280, 720});
        GameObject* header = nullptr;
        GameObject* menu = show("Menus/MainMenu", &header);
        ASSERT_NE(menu, nullptr);
        bool closed = false;
        Handle<GameObject> owner(menu);
        AdOverlay::open('A', "interstitial", 5.0f, 1.0f, menu->GetComponent<MenuScreen>(), [&closed](bool) { closed = true; });
        step();
        // Before it may close, Escape reaches nothing: the ad stays, the game does not quit.
        tapKey(KeyCode::Escape);
        EXPECT_NE(AdOverlay::current(), nullptr);
        EXPECT_FALSE(Engine::get().quitRequested());
        // A tap on the header's RATE lands on the ad's shade.
        Transform* rate = header->transform().FindDeep("RateUsButton");
        ASSERT_NE(rate, nullptr);
        auto pt = UICamera::screenPointOf(rate->gameObject());
        ASSERT_TRUE(pt.has_value());
        EXPECT_NE(UICamera::raycast(*pt), rate->gameObject());
        stepSeconds(1.2f);
        GameObject* x = AdOverlay::current()->transform().Find("CloseButton")->gameObject();
        // The X lies clear of every control of the header bar.
        for (GameObject* c : layout::controlsIn(header))
            EXPECT_EQ(layout::overlapArea(layout::touchRect(x), layout::touchRect(c)), 0.0f) << c->name;
        if (std::string(how) == "Escape")
            tapKey(KeyCode::Escape);
        else
            ASSERT_TRUE(click(x));
        step(3);
        EXPECT_TRUE(closed);
        EXPECT_EQ(AdOverlay::current(), nullptr);
        EXPECT_FALSE(Engine::get().quitRequested()) << "the key that closed the ad reached the main menu";
        EXPECT_TRUE(owner) << "the main menu stays";
        EXPECT_FALSE(alive("NativeAndroidRateDialogMenu(Clone)")) << "closing an ad asks for no rating";
        // The keys are the game's again.
        tapKey(KeyCode::Escape);
        EXPECT_TRUE(Engine::get().quitRequested());
    }
}
}  // namespace
