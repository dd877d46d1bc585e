// One table of the screens that later work fills in, each built from it with a title and a back button.
#include "menus/placeholder_screens.h"

#include <vector>

#include "menu_kit/native_android_rate_dialog_listener.h"
#include "ads/promotion/open_url_on_button_click.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "platform/device/application.h"
#include "platform/ui/ui.h"
#include "game_state/screen_paths.h"
#include "content/captions.h"

namespace {
using MS = MenuManager::MenuState;

constexpr Vector2 kTitle{0, 330};
// Same place and size as the back button in menu_templates.cpp, so it does not jump between
// screens; change both together.
constexpr Vector2 kBack{-780, 330};
constexpr Vector2 kSmallButton{200, 90};

constexpr const char* kRateUsDialog = ScreenPaths::kRateUsDialog;

}  // namespace

// Builds one screen from its table row. An empty backPath makes it a dialog with a close button,
// any other a full screen with a back button.
void buildPlaceholder(GameObject& root, const Placeholder& p) {
    using L = PlaceholderMenuListener;
    // Reads the first character, so backPath must be an empty string, not null, when there is
    // nowhere to go back to.
    const bool overlay = !*p.backPath;
    auto s = overlay ? ScreenBuilder<L>::dialog(root) : ScreenBuilder<L>::screen(root);
    if (!overlay) kit::addBackdrop(root);
    L* l = s.listener();
    l->backState = p.backState;
    l->backPath = p.backPath;
    auto in = overlay ? s.inside(s.panel("Panel", {1200, 760})) : s;
    in.label("Title", p.title, 72, overlay ? Vector2(0, 280) : kTitle);
    in.button("BackButton", overlay ? Captions::kClose : Captions::kBack, &L::backButtonClicked, overlay ? Vector2(0, -280) : kBack,
              kSmallButton);
    // Wrapping the path in a string compares the text; two plain pointers would compare addresses.
    if (std::string(p.path) == kRateUsDialog) {
        in.text("Question", Captions::kTellEveryoneWhatYouThink, 40, {0, 60}, 1000);
        UIButton* rate = in.iconButton("RateInStoreButton", "ButtonGreen", {420, 100}, {0, -120});
        ui::makeLabel(rate->gameObject(), "Label", Captions::text(Captions::kRateInStore), 40, {0, 0}, static_cast<int>(Depth::PanelCaption));
        // The store needs the network; the game's own store page.
        rate->gameObject()->AddComponent<CheckIfInternet>();
        auto* store = rate->gameObject()->AddComponent<OpenUrlOnButtonClick>();
        store->androidURL = Application::identifier();
        // Pressing counts as having rated, whatever the player then does in the store. This dialog
        // closes before the follow-up opens.
        rate->onClick.add(l, [l, store] {
            store->OnClick();
            ControllerScript::userHasRatedApp();
            l->close();
            MenuScreen::open(IOSRateMenuSupportManager::kTemplate);
        });
    }
}

void buildStadiumSelect(GameObject& root) {
    using L = StadiumSelectMenuListener;
    auto s = ScreenBuilder<L>::screen(root);
    kit::addBackdrop(root);
    L* l = s.listener();
    s.label("Title", Captions::kChooseACourt, 72, kTitle);
    s.button("BackButton", Captions::kBack, &L::backButtonClicked, kBack, kSmallButton);
    auto floors = s.inside(s.group("Floors"));
    for (int f = 1; f <= L::kFloors; ++f) {
        // Three courts to a row, counted from 1: court 1 is at (-440, 130), court 5 at (0, -190).
        const Vector2 pos{((f - 1) % 3 - 1) * 440.0f, 130.0f - ((f - 1) / 3) * 320.0f};
        // mark() finds the button by this name, so the two spellings must match. f is captured by
        // value because the loop goes on changing it.
        UIButton* b = floors.iconButton("Floor" + std::to_string(f), "Panel", {400, 280}, [l, f] { l->floorButtonClicked(f); }, pos);
        auto in = floors.inside(b);
        in.texture("Floor", "Textures/ground_" + std::to_string(f), {360, 200}, {0, 20});
        in.label("Label", "COURT " + std::to_string(f), 36, {0, -115}, Depth::Caption);
    }
    // Shares its parent with the court buttons, which lets mark() reuse their local positions.
    l->selectedMarker = floors.sprite("Selected", "Tick", {80, 80}, {0, 0}, Depth::Caption)->gameObject();
    // The team screen with the stadium's home and away shields and the rival's logo.
    s.button("ShieldsButton", Captions::kShieldsAndRival, &L::shieldsButtonClicked, {0, -440}, {480, 90}, "ButtonBlue");
}

void StadiumSelectMenuListener::shieldsButtonClicked() {
    // Opened from the main menu the match to come is a quick one.
    if (GameModeManager::mode == GameModeManager::GameMode::NONE) GameModeManager::mode = GameModeManager::GameMode::QUICK_MATCH;
    // The stadium selection state is paired here with the team screen's path.
    goTo(MS::STADIUM_SELECTION_MENU, ScreenPaths::kTeamSelectMenu);
}

// Mirrors the two forms from buildPlaceholder: a dialog has no path and just closes.
void PlaceholderMenuListener::backButtonClicked() {
    if (backPath.empty()) return close();
    goTo(backState, backPath);
}

void StadiumSelectMenuListener::Start() { mark(GameConstants::getStadiumFloor()); }

// Moves the tick to the given court. Zero, a negative number or a court without a button hides it.
void StadiumSelectMenuListener::mark(int floor) {
    if (!selectedMarker) return;
    GameObject* button = floor > 0 ? GameObject::Find("Floor" + std::to_string(floor)) : nullptr;
    selectedMarker->SetActive(button != nullptr);
    if (button) {
        const Vector3 p = button->transform().localPosition();
        // Near the button's upper right corner: for court 5 at (0, -190) the tick goes to (160,
        // -80).
        selectedMarker->transform().setLocalPosition(p + Vector3(160, 110, 0));
    }
}

// The choice is stored before the versus screen opens.
void StadiumSelectMenuListener::floorButtonClicked(int floor) {
    GameConstants::setStadiumFloor(floor);
    mark(floor);
    goTo(MS::VERSUS_MENU, ScreenPaths::kVersusMenu);
}

// Returns to the mode selection only when the player came from there; any other previous state
// leads to the main menu.
void StadiumSelectMenuListener::backButtonClicked() {
    const bool fromSelection = MenuManager::previousState == MS::SELECTION_MENU;
    goTo(fromSelection ? MS::SELECTION_MENU : MS::MAIN_MENU, fromSelection ? ScreenPaths::kSelectionMenu : ScreenPaths::kMainMenu);
}

