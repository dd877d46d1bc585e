// Writes the widget tree of every screen of every screen table (and the dialogs that have none) to
// a text file, headless at 1280x720: a restructuring compares the file before and after with cmp.
//   dump_screens FILE
// Per object: its path and active flag, its transform, its components' types and, for a widget, its
// rectangle, depth, colour, text or sprite. Components' types are on their own "  components:" lines,
// so a rename of a class can be told apart from a change of layout (grep -v '^  components:').
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "menu_kit/native_android_rate_dialog_listener.h"
#include "ads/no_video_alert_dialog_manager.h"
#include "competitions/competitions_module.h"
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
#include "team/team_module.h"

namespace {
// main sets this before RUN_ALL_TESTS, because gtest builds the fixture itself and passes it no
// arguments; SetUp opens the file of this name.
std::string outPath;

// Views a screen opens beside its first one, reached by pressing its buttons (as the layout test has them).
struct View {
    const char* path;
    // Goes into the section's title after the path, so two views of one screen stay apart:
    // "SubMenus/TutorialMenu (page 2)" and "SubMenus/TutorialMenu (page 4)".
    const char* name;
    // Paths under the screen's root, pressed in order; a repeated entry presses the same button
    // again, as the three NextButton presses that lead to page 4 do.
    std::vector<const char*> clicks;
};
// The order here is the order of the sections at the end of the dump, so moving an entry changes
// the file even when no screen did. The views do not build on each other: page 4 starts over from
// the first page.
const View kViews[] = {
    {"SubMenus/TutorialMenu", "page 2", {"Panel/NextButton"}},
    {"SubMenus/TutorialMenu", "page 4", {"Panel/NextButton", "Panel/NextButton", "Panel/NextButton"}},
    {"Menus/PlayerLineUpMenu", "substitutes", {"LineUp/0"}},
    {"Menus/WorldMapMenu", "a continent", {"Continents/America"}},
    {"Menus/RegionTeamSelectionMenu", "a region", {"ContinentParent/Europe"}},
    {"Menus/BuildTeamMenu", "the manager's second words", {"TapArea"}},
    {"Menus/BuildTeamMenu", "the build button", {"TapArea", "TapArea"}},
};

// Gives the type the object really has, not Component, because typeid looks through a reference to
// a polymorphic class.
std::string typeName(const Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    // With a null buffer __cxa_demangle allocates the name with malloc, so it has to be released
    // with free, not delete.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // The returned string is built before d releases its buffer. If demangling fails, the mangled
    // name is written instead, which still tells types apart.
    return status == 0 && d ? d.get() : mangled;
}

// Two decimals hide differences too small to matter: 1.001 and 1.004 both give 1.00. snprintf cuts
// a number that would need more than 31 characters.
std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v == 0.0f ? 0.0f : v);  // no "-0.00"
    return buf;
}
std::string vec(const Vector3& v) { return "(" + num(v.x) + "," + num(v.y) + "," + num(v.z) + ")"; }

// Writes a parent before its children, depth first, and goes into inactive objects too. Lines are
// not indented by level; the path at the start of an object's line tells where it belongs.
void dumpObject(std::ostream& out, GameObject* go) {
    Transform& t = go->transform();
    // Two flags, as they can differ: a child that is switched on under a parent that is switched
    // off reads "active hidden".
    out << t.path() << (go->activeSelf() ? " active" : " inactive")
        << (go->activeInHierarchy() ? " shown" : " hidden") << " pos" << vec(t.localPosition()) << " scale"
        << vec(t.localScale()) << "\n";
    // Collected in a pass of its own so that all the types share one line, which the grep of the
    // file's heading can drop without losing any layout. An object without components gets no such
    // line.
    std::string types;
    for (const auto& c : go->components()) types += " " + typeName(*c);
    if (!types.empty()) out << "  components:" << types << "\n";
    for (const auto& c : go->components()) {
        auto* w = dynamic_cast<UIWidget*>(c.get());
        if (!w) {
            // Of the components that are not widgets, just the button adds a line here; the others
            // appear in the list of types alone.
            if (auto* b = dynamic_cast<UIButton*>(c.get()))
                out << "  button " << (b->isEnabled() ? "enabled" : "disabled") << "\n";
            continue;
        }
        const UIRect r = w->rootRect();
        const Vector4 col = w->color();
        out << "  widget depth " << w->depth << " rect (" << num(r.min.x) << "," << num(r.min.y) << ")-("
            << num(r.max.x) << "," << num(r.max.y) << ") size (" << num(w->width()) << "," << num(w->height())
            << ") colour (" << num(col.x) << "," << num(col.y) << "," << num(col.z) << "," << num(col.w) << ")"
            << (w->enabled() ? "" : " disabled") << "\n";
        // The text is written as it is, without escapes, so a label with a line break, such as the
        // entry fee's, spreads over two lines of the dump.
        if (auto* l = dynamic_cast<UILabel*>(w)) out << "  text \"" << l->text() << "\" size " << num(l->fontSize) << "\n";
        if (auto* s = dynamic_cast<UISprite*>(w)) out << "  sprite \"" << s->spriteName << "\"\n";
    }
    for (GameObject* ch : t.children()) dumpObject(out, ch);
}

class ScreenDump : public MenuFixture {
protected:
    // Holds both the data folder and the stored preferences, so a dump does not depend on what an
    // earlier run or a real game has saved.
    TempDir dir;
    std::ofstream out;
    // The folder and the preferences are set before the base fixture starts, so that anything it
    // reads comes from the temporary directory.
    void SetUp() override {
        DataFolder::set(dir.path);
        ASSERT_TRUE(PlayerPrefs::open(dir.path));
        MenuFixture::SetUp();
        // Binary mode keeps line ends the same on every platform, which a byte comparison with cmp
        // needs; trunc drops an earlier dump of the same name.
        out.open(outPath, std::ios::binary | std::ios::trunc);
        ASSERT_TRUE(out) << "cannot write " << outPath;
    }
    // The base fixture is taken down while the preferences are still open. The screen size is put
    // back because freshWorld changes it for the whole process.
    void TearDown() override {
        MenuFixture::TearDown();
        UIRoot::setScreenSize(1920, 1080);
        PlayerPrefs::close();
        DataFolder::set("");
    }
    // The layout test's world: a player some way into a career, a match just played.
    void freshWorld() {
        // Old objects go first, then static state, then the store. The values below must follow
        // these resets, or they would be wiped again and a screen's dump would depend on the one
        // before it.
        Engine::get().reset();
        StaticResets::resetAll();
        PlayerPrefs::DeleteAll();
        Network::setReachable(true);
        UIRoot::setScreenSize(1280, 720);
        PlayerPrefs::SetInt("FirstMatch", 1);
        PlayerPrefs::SetInt("COINS_KEY", 340);
        PlayerPrefs::SetInt("SocialSharing", 1);
        GameConstants::loadMySelectedTeam();
        ControllerScript::team2Name = "New Zealand";
        ControllerScript::winningTeam = "Brazil";
        GameModeManager::mode = GameMode::QUICK_MATCH;
        GameConstants::managerAdvice = "Your team players look tired, lets substitute them";
    }
    // A full menu screen under the header bar, as the game shows it, its opening animation ended.
    GameObject* show(const std::string& path) {
        bool inMatch = false;
        // Match screens also have paths that may begin with "Menus/", so the path alone cannot
        // rule out the header bar; the table decides.
        for (const ScreenEntry& e : matchScreens()) inMatch = inMatch || path == e.path;
        // rfind with position 0 tests for a prefix, so "SubMenus/..." does not match. The bar's
        // own path is left out, or its section would hold two bars.
        if (path.rfind("Menus/", 0) == 0 && !inMatch && path != HeaderBarListener::kPath)
            Resources::Instantiate(HeaderBarListener::kPath);
        GameObject* root = openWithText(path);
        stepSeconds(1.0f);
        return root;
    }
    // The dialogs open with the layout test's texts.
    static GameObject* openWithText(const std::string& path) {
        // The dialogs' open calls return listeners of different types, hence the generic lambda. A
        // null listener becomes a null root, which the caller's EXPECT_NE reports.
        auto root = [](auto* listener) { return listener ? listener->gameObject() : nullptr; };
        if (path == AlertDialogManager::kPath)
            return AlertDialogManager::show({.text = "ENTRY FEE FOR TOURNAMENT: \n120 coins", .prize = 200});
        if (path == CoinsAlertMenuListener::kPath)
            return root(CoinsAlertMenuListener::open({.itemName = "Tournament Mode", .itemCost = 120}));
        if (path == ToastDialogManager::kPath) return root(ToastDialogManager::open("Oops.. Knocked Out."));
        return Resources::Instantiate(path);
    }
    // Dumps the whole world rather than the one screen, so the header bar and anything the screen
    // opened beside itself land in the same section.
    void dumpWorld(const std::string& title) {
        out << "== " << title << "\n";
        // Objects with a parent are skipped here because dumpObject reaches them from their root;
        // without the test they would be written twice. Roots already marked for destruction are
        // left out.
        for (auto& o : Engine::get().objects())
            if (!o->destroyRequested() && !o->transform().parent()) dumpObject(out, o.get());
    }
};

// A single test, so that all sections go through one open file in a fixed order: the four tables,
// the dialogs, then the views.
TEST_F(ScreenDump, EveryScreen) {
    std::vector<std::string> paths;
    for (auto table : {menuScreens(), teamScreens(), competitionScreens(), matchScreens()})
        for (const ScreenEntry& e : table) paths.push_back(e.path);
    for (const char* p : {AlertDialogManager::kPath, CoinsAlertMenuListener::kPath, ToastDialogManager::kPath,
                          NativeAndroidRateDialogListener::kTemplate, NoVideoAlertDialogManager::kTemplate,
                          "SubMenus/LoadingMenu"})
        paths.push_back(p);
    for (const std::string& path : paths) {
        freshWorld();
        GameObject* root = show(path);
        // A screen that fails to open is reported but does not stop the dump. The views below use
        // ASSERT_NE instead, since they go on to dereference the root.
        EXPECT_NE(root, nullptr) << path;
        dumpWorld(path);
    }
    for (const View& v : kViews) {
        freshWorld();
        GameObject* root = show(v.path);
        ASSERT_NE(root, nullptr) << v.path;
        for (const char* c : v.clicks) {
            // Looked up anew for each press, since the press before it may have changed the tree.
            Transform* t = root->transform().Find(c);
            ASSERT_NE(t, nullptr) << v.path << "/" << c;
            ASSERT_TRUE(click(t->gameObject())) << v.path << "/" << c;
            // Gives what the press started time to settle before the next press or the dump.
            stepSeconds(0.8f);
        }
        dumpWorld(std::string(v.path) + " (" + v.name + ")");
    }
    // Closing flushes the buffer, so a write that fails at the very end, on a full disk for
    // instance, shows in the check below.
    out.close();
    EXPECT_TRUE(out.good()) << "writing " << outPath << " failed";
}
}  // namespace

int main(int argc, char** argv) {
    // Takes gtest's own flags out of argv, which is why the count is tested after it: what remains
    // should be the program's name and FILE.
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: dump_screens FILE\n");
        // Differs from the 1 that RUN_ALL_TESTS returns for a failed test, so a script can tell
        // wrong usage from a failed dump.
        return 2;
    }
    outPath = argv[1];
    return RUN_ALL_TESTS();
}
