// Start screen of the menu scene: the way from launching the game to a match.
#include "menus/screens/start_menu.h"

#include "ads/ad_requests.h"
#include "game_state/game_constants.h"
#include "competitions/versus_setup.h"
#include "match/autopilot.h"
#include "game_state/controller_script.h"
#include "menus/kit/menu_music_controller.h"
#include "platform/core/core.h"
#include "platform/device/application.h"
#include "platform/ui/ui_builders.h"

namespace StartMenu {
namespace {
void startQuickMatch(bool autopilot) {
    Autopilot::enableForMatches(autopilot);
    if (!VersusSetup::setUpQuickMatch()) return;
    // The match is about to start: the versus screen's ad moment.
    AdRequests::request(AdConstants::States::OnPlaying);
    ControllerScript::LoadGamePlayScene();
}

// The menu music lives across scenes; the first menu scene creates it.
void ensureMenuMusic() {
    if (MenuMusicController::instance()) return;
    GameObject* go = GameObject::Create("MenuMusic");
    DontDestroyOnLoad(go);
    go->AddComponent<MenuMusicController>();
}
}  // namespace

void quickMatchButtonClicked() { startQuickMatch(false); }
void demoMatchButtonClicked() { startQuickMatch(true); }
void quitButtonClicked() { Application::Quit(); }

void build() {
    ensureMenuMusic();
    if (ControllerScript::isSoundOn()) MenuMusicController::play();
    GameConstants::loadMySelectedTeam();

    GameObject* root = ui::makeRoot("UI Root");
    GameObject* screen = ui::makeObject(root, "StartMenu");
    ui::makeSprite(screen, "Background", "Panel", {1920, 1080}, {0, 0}, 0);
    ui::makeLabel(screen, "Title", "COURTVALE", 140, {0, 300}, 2);
    ui::makeLabel(screen, "TeamName", "Your team: " + GameConstants::mySelectedTeam, 48, {0, 170}, 2);
    ui::makeSprite(screen, "TeamFlag", GameConstants::mySelectedTeam, {160, 100}, {0, 70}, 2);
    auto button = [&](const char* name, const char* text, float y, void (*fn)()) {
        UIButton* b = ui::makeButton(screen, name, "ButtonGreen", {560, 120}, {0, y}, fn, 2);
        ui::makeLabel(b->gameObject(), "Label", text, 56, {0, 0}, 3);
    };
    button("QuickMatchButton", "QUICK MATCH", -80, &quickMatchButtonClicked);
    button("DemoMatchButton", "WATCH A DEMO", -230, &demoMatchButtonClicked);
    button("QuitButton", "QUIT", -380, &quitButtonClicked);
    AdRequests::mainMenuOpened();
}
}  // namespace StartMenu
