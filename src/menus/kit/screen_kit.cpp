// What every screen and panel does on its way out, at an ad moment and under a stopped match.
#include "menus/kit/screen_kit.h"

#include "game_state/tags.h"
#include "ads/ad_controller.h"
#include "ads/ad_requests.h"
#include "game_state/controller_script.h"
#include "game_state/sound_hooks.h"
#include "platform/input/input.h"
#include "platform/physics/layers.h"

// Holds the steps screens share for leaving, ad moments and pausing a match, plus small widget
// helpers. Screens leave through close, goTo or leaveForMenu; close sets leaving_, which leaveOnce
// reads to refuse a second exit. A modal panel pairs stopPlay with closeAndResume, which restarts
// time and brings the joystick back.
void MenuScreen::close() {
    leaving_ = true;
    Destroy(transform().root()->gameObject());
}

// A screen that overrides Update has to call this one, or its back key stops working.
void MenuScreen::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) onBackKey();
}

// True for the first caller only, and false once close has run. It marks the screen as leaving but
// destroys nothing.
bool MenuScreen::leaveOnce() {
    if (leaving_) return false;
    leaving_ = true;
    return true;
}

void MenuScreen::leaveForMenu(MenuManager::MenuState state) {
    MenuManager::state = state;
    ControllerScript::LoadMenuScene();
}

GameObject* MenuScreen::goTo(MenuManager::MenuState state, const std::string& path) {
    // The state is set before the next screen is created, so code running during its creation
    // already sees the new value. A missing template is logged, this screen still closes, and the
    // caller gets null.
    MenuManager::state = state;
    GameObject* next = Resources::Instantiate(path);
    if (!next) Debug::LogWarningf("No template at \"{}\"", path);
    close();
    return next;
}

bool MenuScreen::adMoment(AdConstants::States state) { return AdRequests::request(state); }

// The state is recorded even when there is no ad controller to act on it.
void MenuScreen::adMomentToInstance(AdConstants::States state) {
    AdConstants::currentState = state;
    if (AdController* ad = AdController::instance.get()) ad->ChangeState();
}

void ModalPanel::stopPlay() {
    if (SoundHooks::crowd) SoundHooks::crowd(false);
    // The handle is kept so that showStick can switch the same object back on without another
    // search.
    mobileJoystick = GameObject::FindWithTag(Tags::kMobileJoystick);
    if (mobileJoystick) mobileJoystick->SetActive(false);
    Time::timeScale = 0.0f;
}

void ModalPanel::resumePlay() {
    Time::timeScale = 1.0f;
    if (SoundHooks::crowd) SoundHooks::crowd(true);
}

void ModalPanel::showStick() {
    if (mobileJoystick) mobileJoystick->SetActive(true);
}

void ModalPanel::closeAndResume() {
    resumePlay();
    close();
    showStick();
}

void registerScreens(std::span<const ScreenEntry> screens) {
    for (const ScreenEntry& e : screens) Resources::registerTemplate(e.path, e.build);
}

// The first matching entry wins, so order matters if two entries share a state. Null means that no
// entry opens for it.
const ScreenEntry* screenFor(std::span<const ScreenEntry> screens, MenuManager::MenuState state) {
    for (const ScreenEntry& e : screens)
        if (e.opensFor == state) return &e;
    return nullptr;
}

namespace kit {
namespace {
constexpr const char* kOn = "BtnOn";
constexpr const char* kOff = "BtnOff";
UISprite* spriteOf(const Handle<GameObject>& go) { return go ? go->GetComponent<UISprite>() : nullptr; }
}  // namespace

void showToggle(const Handle<GameObject>& status, bool on) {
    if (UISprite* s = spriteOf(status)) s->spriteName = on ? kOn : kOff;
}

// The sprite's name is the toggle's only memory. "BtnOn" becomes "BtnOff" and gives false; any
// other name becomes "BtnOn" and gives true. Without a sprite nothing is remembered and the result
// is true on each call.
bool flipToggle(const Handle<GameObject>& status) {
    UISprite* s = spriteOf(status);
    const bool nowOn = !(s && s->spriteName == kOn);
    if (s) s->spriteName = nowOn ? kOn : kOff;
    return nowOn;
}

void makeRoot(GameObject& root) {
    root.layer = Layers::UI;
    root.AddComponent<UIRoot>();
}

void addShade(GameObject& root) {
    UISprite* shade = ui::makeSprite(&root, "Shade", "White", {UIRoot::referenceWidth, UIRoot::referenceHeight},
                                     {0, 0}, static_cast<int>(Depth::PanelShade));
    shade->setColor({0, 0, 0, 0.6f});
    ui::addTouchTarget(shade->gameObject(), {UIRoot::referenceWidth, UIRoot::referenceHeight});
}
}  // namespace kit
