// What every screen and panel does on its way out, at an ad moment and under a stopped match.
#include "menu_kit/screen_kit.h"

#include "game_state/tags.h"
#include "ads/ad_controller.h"
#include "ads/ad_requests.h"
#include "ads/plugin_callback_manager.h"
#include "ads/promotion/open_url_on_button_click.h"
#include "game_state/controller_script.h"
#include "game_state/sound_hooks.h"
#include "platform/input/input.h"
#include "platform/physics/layers.h"
#include "platform/ui/ui.h"

// Gives menu screens and play-stopping panels their shared behaviour, along with dialog stacking,
// template tables, time-scale control and small widget helpers. Screens join a shared list in
// Awake and leave it in OnDestroy; Update searches it from the newest end so that a single screen
// answers the back key. Closing marks a screen as leaving before its object is destroyed, which
// takes it out of that search at once. Panels pair stopPlay with resumePlay, and both go through
// the kit's time functions.
void MenuScreen::close() {
    leaving_ = true;
    Destroy(transform().root()->gameObject());
}

void MenuScreen::Awake() {
    std::erase_if(open_, [](const Handle<MenuScreen>& h) { return !h; });
    open_.push_back(Handle<MenuScreen>(this));
}

void MenuScreen::OnDestroy() {
    std::erase_if(open_, [this](const Handle<MenuScreen>& h) { return !h || h.get() == this; });
}

MenuScreen* MenuScreen::topScreen() {
    for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
        MenuScreen* s = it->get();
        // A closed screen can still be in the list until OnDestroy runs, so the list alone does
        // not tell which screen is on top.
        if (s && !s->leaving_ && !s->destroyRequested() && s->isActiveAndEnabled()) return s;
    }
    return nullptr;
}

void MenuScreen::Update() {
    // One press, one screen: the screen it closes must not hand it on to the one below this frame.
    if (!Input::GetKeyDown(KeyCode::Escape) || backKeyFrame_ == Time::frameCount || topScreen() != this) return;
    // While a name is being typed the key belongs to the text, not to the screen (it would quit).
    if (GameObject* sel = UICamera::selectedObject())
        if (auto* in = sel->GetComponent<UIInput>(); in && in->isSelected()) return;
    // Recorded before the handler runs, because the handler may close this screen and make another
    // one the top screen within the same frame.
    backKeyFrame_ = Time::frameCount;
    onBackKey();
}

GameObject* MenuScreen::open(const std::string& path) {
    GameObject* panel = Resources::Instantiate(path);
    if (!panel) Debug::LogWarningf("No template at \"{}\"", path);
    return panel;
}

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
    // Checked before anything changes, so a missing template leaves both the menu state and this
    // screen as they were.
    if (!Resources::hasTemplate(path)) {
        Debug::LogWarningf("No template at \"{}\"; staying on this screen", path);
        return nullptr;
    }
    MenuManager::state = state;
    GameObject* next = Resources::Instantiate(path);
    close();
    return next;
}

bool MenuScreen::adMoment(AdConstants::States state) {
    // Set whatever the request returns: a refused moment still counts as sent for
    // takeMainMenuMoment.
    if (state == AdConstants::States::OnMainMenu) mainMenuMomentSent_ = true;
    return AdRequests::request(state);
}

void MenuScreen::adMomentToInstance(AdConstants::States state) {
    if (AdController* ad = AdController::instance.get()) ad->ChangeState(state);
}

void ModalPanel::stopPlay() {
    if (SoundHooks::crowd) SoundHooks::crowd(false);
    // The handle is kept so that showStick can reactivate the same object later without a new
    // search.
    mobileJoystick = GameObject::FindWithTag(Tags::kMobileJoystick);
    if (mobileJoystick) mobileJoystick->SetActive(false);
    kit::stopTime();
}

void ModalPanel::resumePlay() {
    kit::resumeTime();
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

void DialogDepth::Start() {
    int under = -1;
    // Only placed dialogs count: one whose Start has not run still has level 0 and unmoved
    // widgets.
    for (DialogDepth* d : FindObjectsOfType<DialogDepth>())
        if (d != this && d->placed && !d->destroyRequested() && d->isActiveAndEnabled()) under = std::max(under, d->level);
    // With no dialog below, the level is 0 and the depths stay as built. Over dialogs at levels 0
    // and 1 it is 2, which lifts each widget by 60.
    level = under + 1;
    placed = true;
    if (level == 0) return;
    for (UIWidget* w : transform().root()->gameObject()->GetComponentsInChildren<UIWidget>(true)) w->depth += level * kStep;
}

void registerScreens(std::span<const ScreenEntry> screens) {
    for (const ScreenEntry& e : screens) Resources::registerTemplate(e.path, e.build);
}

const ScreenEntry* screenFor(std::span<const ScreenEntry> screens, MenuManager::MenuState state) {
    for (const ScreenEntry& e : screens)
        if (e.opensFor == state) return &e;
    return nullptr;
}

namespace kit {
void stopTime() { Time::timeScale = 0.0f; }

void resumeTime() { Time::timeScale = 1.0f; }

float holdTime() {
    // The scale may already be 0 under an open panel. Handing it back through restoreTime keeps
    // play stopped there, where resumeTime would start it.
    const float found = Time::timeScale;
    Time::timeScale = 0.0f;
    return found;
}

void restoreTime(float scale) { Time::timeScale = scale; }

namespace {
// The colour of the "Panel" sprite's face.
constexpr Vector4 kPanelColour{0.06f, 0.09f, 0.16f, 1.0f};
constexpr const char* kOn = "BtnOn";
constexpr const char* kOff = "BtnOff";
UISprite* spriteOf(const Handle<GameObject>& go) { return go ? go->GetComponent<UISprite>() : nullptr; }
}  // namespace

void showToggle(const Handle<GameObject>& status, bool on) {
    if (UISprite* s = spriteOf(status)) s->spriteName = on ? kOn : kOff;
}

bool flipToggle(const Handle<GameObject>& status) {
    UISprite* s = spriteOf(status);
    // A missing sprite, or any name but "BtnOn", counts as off, so the flip then returns true.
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

void addBackdrop(GameObject& root) {
    UISprite* back = ui::makeSprite(&root, "Backdrop", "Panel", {UIRoot::referenceWidth, UIRoot::referenceHeight},
                                    {0, 0}, static_cast<int>(Depth::Back));
    ui::addTouchTarget(back->gameObject(), {UIRoot::referenceWidth, UIRoot::referenceHeight});
}
void fitCaption(UILabel* caption, Vector2 buttonSize) {
    if (!caption) return;
    constexpr float kMargin = 12.0f, kSmallest = 0.7f;
    const Vector2 room = buttonSize - Vector2(2.0f * kMargin, 0.0f);
    const Vector2 need = caption->printedSize();
    // Only the width is fitted. The second test also keeps a zero width out of the division below.
    if (need.x <= room.x || need.x <= 0.0f) return;
    const float k = room.x / need.x;
    // On a button 200 wide the room is 176: a caption of 220 gives 0.8 and shrinks from size 44 to
    // 35.2, while one of 300 gives about 0.59 and is left alone.
    if (k < kSmallest) return;
    caption->fontSize *= k;
    // Measured again at the new font size, so the widget's bounds match the smaller text.
    caption->setSize(caption->printedSize());
}

UISprite* solidBacking(UISprite* panel) {
    if (!panel) return panel;
    // Inset past the panel's rounded corners; the panel's own colour, without its translucency.
    constexpr float kInset = 14.0f;
    // A 1000 by 680 panel gets a 972 by 652 backing; a side under 28 is clamped to 0 instead of
    // going negative.
    const Vector2 size = glm::max(panel->size() - Vector2(2.0f * kInset), Vector2(0.0f));
    UISprite* back = ui::makeSprite(panel->gameObject(), "Backing", "White", size, {0, 0}, panel->depth - 1);
    back->setColor(kPanelColour);
    return panel;
}

Vector2 cell(int col, int row, int cols, Vector2 spacing, Vector2 origin) {
    // Three columns 200 apart around x 0 land at -200, 0 and 200. Row 0 lies on the origin's y, so
    // only the columns are centred.
    return {origin.x + (col - (cols - 1) * 0.5f) * spacing.x, origin.y - row * spacing.y};
}

void onlineOnly(UIButton* b) { b->gameObject()->AddComponent<CheckIfInternet>(); }

void refreshHeaderBar() {
    if (GameObject* header = GameObject::FindWithTag(Tags::kHeaderMenu))
        if (auto* view = header->GetComponent<HeaderBarView>()) view->updateTeam();
}

void refreshHeaderAchievements() {
    if (GameObject* header = GameObject::FindWithTag(Tags::kHeaderMenu))
        if (auto* view = header->GetComponent<HeaderBarView>()) view->updateAchievements();
}
}  // namespace kit
