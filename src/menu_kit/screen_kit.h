// The screen kit: the bases every menu screen, dialog and match panel derives from, and the builder
// that lays out its widgets one line each.
//
// A screen is one file: its listener and its builder. The listener derives from MenuScreen (a full
// screen or a dialog) or ModalPanel (a panel that stops play under it); its handlers are plain
// methods named after their buttons. The builder makes the widgets and binds the handlers:
//
//   class SettingsMenuListener : public MenuScreen {
//   public:
//       Handle<GameObject> musicStatus;
//       void MusicStatus();
//       void CloseDialog() { close(); }
//       void onBackKey() override { CloseDialog(); }   // the device's back key (Escape)
//   };
//
//   void buildSettingsMenu(GameObject& root) {
//       auto s = ScreenBuilder<SettingsMenuListener>::dialog(root);  // UIRoot, shade, listener
//       auto p = s.inside(s.sprite("Panel", "Panel", {800, 760}));   // widgets on the panel
//       p.label("Title", Captions::kSettings, 64, {0, 300});
//       s.listener()->musicStatus = p.toggle("SoundRow", Captions::kSound, &SettingsMenuListener::MusicStatus, {0, 100});
//       p.button("BackButton", Captions::kBack, &SettingsMenuListener::CloseDialog, {0, -300});
//   }
//
// and the subsystem's screen table lists it by resource path:  {"SubMenus/SettingsMenu", ..., buildSettingsMenu}.
// Screens reach each other by that path and the menu state (goTo, leaveForMenu), never by include.
//
// Positions are in the 1920x1080 reference area, centre origin, y up; `anchored(Anchor::BottomRight,
// {-160, 160})` names an edge or corner instead of a bare number. Depths are named (Depth): a
// screen draws at Back..Banner, a panel at PanelShade..PanelCaption, above every screen. The look of
// a builder (button sprite and size, caption size, depths) is Look::screen(), Look::panel() or
// your own; the builders made by `screen`, `dialog` and `modal` pick theirs.
// Handlers are members of the listener (`&L::Method`) or any callable; a button's handler is bound
// to the listener, so it stops when the listener goes.
#pragma once
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ads/ad_constants.h"
#include "game_state/menu_manager.h"
#include "platform/core/core.h"
#include "platform/ui/ui_builders.h"
#include "content/captions.h"

// Draw (and touch) order of widgets; higher is on top.
enum class Depth : int {
    Back = 0,      // a screen's backgrounds, the HUD's pads and panels
    Widget = 1,    // buttons and what sits on a back
    Text = 2,      // labels
    Caption = 3,   // a label on a button
    Banner = 4,    // the HUD's points banner over everything else on it
    HeaderBack = 5,    // the menus' header bar, over every full screen
    HeaderWidget = 6,
    HeaderText = 7,
    HeaderCaption = 8,
    PanelShade = 10,   // a modal panel's shade over the screen below
    PanelBack = 11,
    PanelWidget = 12,
    PanelCaption = 13,
    Overlay = 20,      // over play and panels alike (the replay's banner)
    OverlayBack = 21,
    OverlayText = 22,
};

// Edges and corners of the reference area.
enum class Anchor { Centre, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };

// The point `offset` away from an anchor of the reference area.
constexpr Vector2 anchored(Anchor a, Vector2 offset = {0.0f, 0.0f}) {
    constexpr float w = UIRoot::referenceWidth / 2.0f, h = UIRoot::referenceHeight / 2.0f;
    float x = 0.0f, y = 0.0f;
    switch (a) {
        case Anchor::Centre: break;
        case Anchor::Top: y = h; break;
        case Anchor::Bottom: y = -h; break;
        case Anchor::Left: x = -w; break;
        case Anchor::Right: x = w; break;
        case Anchor::TopLeft: x = -w; y = h; break;
        case Anchor::TopRight: x = w; y = h; break;
        case Anchor::BottomLeft: x = -w; y = -h; break;
        case Anchor::BottomRight: x = w; y = -h; break;
    }
    return {x + offset.x, y + offset.y};
}

namespace kit {
// A full screen's title and BACK button, below the header bar (which spans y 430 to 540).
inline constexpr Vector2 kTitleAt{0.0f, 370.0f};
inline constexpr Vector2 kBackAt{-780.0f, 370.0f};
inline constexpr Vector2 kBackSize{200.0f, 90.0f};
}  // namespace kit

// Out of sight: for widgets that carry values but are never shown.
inline constexpr Vector2 kOffscreen{-2000.0f, -2000.0f};

// A builder's defaults.
struct Look {
    std::string buttonSprite = "Button";
    Vector2 buttonSize{420.0f, 100.0f};
    float captionSize = 44.0f;
    Depth back = Depth::Back;
    Depth widget = Depth::Widget;
    Depth text = Depth::Text;
    Depth caption = Depth::Caption;

    static Look screen() { return {}; }
    static Look panel() { return {"Button", {420.0f, 100.0f}, 44.0f, Depth::PanelBack, Depth::PanelWidget,
                                  Depth::PanelWidget, Depth::PanelCaption}; }
    static Look header() { return {"Button", {90.0f, 90.0f}, 30.0f, Depth::HeaderBack, Depth::HeaderWidget,
                                   Depth::HeaderText, Depth::HeaderCaption}; }
    static Look overlay() { return {"Button", {90.0f, 90.0f}, 36.0f, Depth::Overlay, Depth::OverlayBack,
                                    Depth::OverlayText, Depth::OverlayText}; }
};

// A full screen or a dialog of the menus.
class MenuScreen : public Behaviour {
public:
    // Closes the screen by destroying its root object.
    void close();
    // True once a way out was taken (leave, close).
    bool leaving() const { return leaving_; }

    // Joins and leaves the open screens, whose last one takes the back key.
    void Awake() override;
    void OnDestroy() override;
    // Every frame: the device's back key calls onBackKey of the top-most open screen only (one
    // screen a press; none while a name is being typed).
    void Update() override;
    // The screen that gets the back key now: the last opened one still open and shown.
    static MenuScreen* topScreen();

    // Creates a panel by path over or beside this one; logs and returns null when there is none.
    static GameObject* open(const std::string& path);
    // Sets the state, creates the screen at `path` and closes this one; the new screen, or null.
    // A missing screen is logged and this one stays, so no button leads nowhere.
    GameObject* goTo(MenuManager::MenuState state, const std::string& path);

    static void resetStatics() {
        open_.clear();
        backKeyFrame_ = -1;
        mainMenuMomentSent_ = false;
    }
    // True once after a way back sent the main menu's ad moment: the main menu that opens then
    // sends none of its own, so one return to it is one request (two made every second return
    // of a count of 2 show an ad on each).
    static bool takeMainMenuMoment() { return std::exchange(mainMenuMomentSent_, false); }

protected:
    // The back key's action; none by default.
    virtual void onBackKey() {}
    // One way out per screen: true for the first call only, so two taps in one frame act once.
    bool leaveOnce();
    // The menu scene opens the panel of `state` next; loads it.
    void leaveForMenu(MenuManager::MenuState state);
    // An ad moment for the ad controller on the object tagged "UI"; false without one.
    static bool adMoment(AdConstants::States state);
    // An ad moment for the controller's single instance, wherever it is.
    static void adMomentToInstance(AdConstants::States state);

private:
    bool leaving_ = false;
    static inline std::vector<Handle<MenuScreen>> open_;
    static inline int backKeyFrame_ = -1;
    static inline bool mainMenuMomentSent_ = false;
};

// Opens the panel at `path` with its arguments: `setUp` gets the panel's listener (of type T, on
// its root) before the panel wakes, so what it shows comes from the caller's value and never from
// an earlier panel. The listener, or null (logged) when there is no template or no such listener.
template <class T, class SetUp>
T* openPanel(const std::string& path, SetUp&& setUp) {
    Engine::BuildScope wakeAfterSetUp;
    GameObject* panel = MenuScreen::open(path);
    T* listener = panel ? panel->GetComponent<T>() : nullptr;
    if (listener) setUp(*listener);
    else if (panel) Debug::LogWarningf("\"{}\" has no listener of the type asked for", path);
    return listener;
}

// A panel that stops play while it is open (pause, round summary, half time).
class ModalPanel : public MenuScreen {
public:
    // The on-screen stick, found by tag when play stops.
    Handle<GameObject> mobileJoystick;

protected:
    // The crowd stops, the stick hides, the time scale goes to 0.
    void stopPlay();
    // The time scale goes back to 1 and the crowd plays again.
    void resumePlay();
    void showStick();
    // Play goes on, the panel closes, the stick comes back.
    void closeAndResume();
};

// On a dialog's root: a dialog opened while another is open (a question over a result screen)
// draws and takes touches above it. Its widgets' depths move up a step for every dialog under it.
class DialogDepth : public Behaviour {
public:
    static constexpr int kStep = 30;
    int level = 0;
    bool placed = false;
    // After the dialog's widgets are built: finds the dialogs open under it and moves above them.
    void Start() override;
};

// One screen of a subsystem's table: its resource path, its builder and, for a menu panel, the menu
// state whose panel it is when the menu scene starts.
struct ScreenEntry {
    const char* path;
    void (*build)(GameObject& root);
    std::optional<MenuManager::MenuState> opensFor = std::nullopt;
};

// Registers every screen of a table as a template by its path.
void registerScreens(std::span<const ScreenEntry> screens);
// The table's screen for a menu state, or null.
const ScreenEntry* screenFor(std::span<const ScreenEntry> screens, MenuManager::MenuState state);

namespace kit {
// Play's clock: only the kit sets the time scale. Play stands still (0) under a panel that stops it,
// at a round's end and while a replay plays; it runs at 1 otherwise.
void stopTime();
void resumeTime();
// Stops play and returns the scale it found, which restoreTime gives back (a replay's hold).
float holdTime();
void restoreTime(float scale);
// An on/off toggle's "Status" sprite: "BtnOn" or "BtnOff".
void showToggle(const Handle<GameObject>& status, bool on);
// Flips a toggle's sprite and returns the new setting.
bool flipToggle(const Handle<GameObject>& status);
// A screen's root: the UI layer and a UIRoot.
void makeRoot(GameObject& root);
// The shade every panel lies on: it dims the screen and keeps touches off what is below.
void addShade(GameObject& root);
// A full screen's opaque backdrop, which also keeps touches off what is below.
void addBackdrop(GameObject& root);
// A caption a little too long for its button is set smaller, down to 70 % of its size; past that
// it stays as it is (and the layout test names it).
void fitCaption(UILabel* caption, Vector2 buttonSize);
// A dialog's panel lies on a solid backing of its own colour, drawn just under it, so the screen
// behind never shows through its text. Returns the panel.
UISprite* solidBacking(UISprite* panel);
// Cell (col, row) of a grid of `cols` columns centred on `origin`, rows going down.
Vector2 cell(int col, int row, int cols, Vector2 spacing, Vector2 origin);
// A button that only opens a web page is hidden while the device is offline.
void onlineOnly(UIButton* b);
// Redraws the menus' header bar (team, coins, name), when one shows.
void refreshHeaderBar();
// Redraws the header bar's level and achievement count, when one shows.
void refreshHeaderAchievements();
}  // namespace kit

// Lays out widgets under `parent`, binding handlers to the listener `L`.
template <class L>
class ScreenBuilder {
public:
    using Member = void (L::*)();

    ScreenBuilder(GameObject* parent, L* listener, Look look = Look::screen())
        : parent_(parent), listener_(listener), look_(std::move(look)) {}

    // A full screen: `root` gets a UIRoot and the listener.
    static ScreenBuilder screen(GameObject& root) {
        kit::makeRoot(root);
        return ScreenBuilder(&root, root.AddComponent<L>(), Look::screen());
    }
    // A dialog or a panel over a screen: UIRoot, the shade, then the listener.
    static ScreenBuilder dialog(GameObject& root) {
        kit::makeRoot(root);
        kit::addShade(root);
        root.AddComponent<DialogDepth>();
        return ScreenBuilder(&root, root.AddComponent<L>(), Look::panel());
    }
    // A panel that stops play; built like a dialog.
    static ScreenBuilder modal(GameObject& root) {
        static_assert(std::is_base_of_v<ModalPanel, L>, "a modal panel's listener derives from ModalPanel");
        return dialog(root);
    }

    L* listener() const { return listener_; }
    GameObject* parent() const { return parent_; }
    Look& look() { return look_; }
    // The same listener and look, laying out inside `child`.
    ScreenBuilder inside(GameObject* child) const { return ScreenBuilder(child, listener_, look_); }
    ScreenBuilder inside(Component* child) const { return inside(child->gameObject()); }

    GameObject* group(const std::string& name, Vector2 at = {0, 0}) { return ui::makeObject(parent_, name, at); }
    UISprite* sprite(const std::string& name, const std::string& spriteName, Vector2 size, Vector2 at = {0, 0}) {
        return sprite(name, spriteName, size, at, look_.back);
    }
    UISprite* sprite(const std::string& name, const std::string& spriteName, Vector2 size, Vector2 at, Depth d) {
        return ui::makeSprite(parent_, name, spriteName, size, at, static_cast<int>(d));
    }
    // A dialog's body: the panel sprite on its solid backing.
    UISprite* panel(const std::string& name, Vector2 size, Vector2 at = {0, 0}) {
        return kit::solidBacking(sprite(name, "Panel", size, at));
    }
    UILabel* label(const std::string& name, const std::string& text, float fontSize, Vector2 at = {0, 0}) {
        return label(name, text, fontSize, at, look_.text);
    }
    // The same widgets with a caption by localisation key (Captions::kX), in the current language.
    UILabel* label(const std::string& name, Caption caption, float fontSize, Vector2 at = {0, 0}) {
        return label(name, Captions::text(caption), fontSize, at, look_.text);
    }
    UILabel* label(const std::string& name, Caption caption, float fontSize, Vector2 at, Depth d) {
        return label(name, Captions::text(caption), fontSize, at, d);
    }
    template <class H>
    UIButton* button(const std::string& name, Caption caption, H handler, Vector2 at) {
        return button(name, Captions::text(caption), std::move(handler), at);
    }
    template <class H>
    UIButton* button(const std::string& name, Caption caption, H handler, Vector2 at, Vector2 size,
                     const std::string& spriteName = "") {
        return button(name, Captions::text(caption), std::move(handler), at, size, spriteName);
    }
    template <class H>
    GameObject* toggle(const std::string& name, Caption caption, H handler, Vector2 at) {
        return toggle(name, Captions::text(caption), std::move(handler), at);
    }
    UILabel* text(const std::string& name, Caption caption, float fontSize, Vector2 at, float width) {
        return text(name, Captions::text(caption), fontSize, at, width);
    }
    UILabel* label(const std::string& name, const std::string& text, float fontSize, Vector2 at, Depth d) {
        return ui::makeLabel(parent_, name, text, fontSize, at, static_cast<int>(d));
    }
    // A button of the look's sprite and size with a caption child "Label".
    template <class H>
    UIButton* button(const std::string& name, const std::string& caption, H handler, Vector2 at) {
        UIButton* b = ui::makeButton(parent_, name, look_.buttonSprite, look_.buttonSize, at, {},
                                     static_cast<int>(look_.widget));
        kit::fitCaption(ui::makeLabel(b->gameObject(), "Label", caption, look_.captionSize, {0, 0},
                                      static_cast<int>(look_.caption)),
                        look_.buttonSize);
        onClick(b, std::move(handler));
        return b;
    }
    // A button that is only its sprite, bound by the caller.
    UIButton* iconButton(const std::string& name, const std::string& spriteName, Vector2 size, Vector2 at) {
        return ui::makeButton(parent_, name, spriteName, size, at, {}, static_cast<int>(look_.widget));
    }
    // A button that is only its sprite.
    template <class H>
    UIButton* iconButton(const std::string& name, const std::string& spriteName, Vector2 size, H handler,
                         Vector2 at) {
        UIButton* b = ui::makeButton(parent_, name, spriteName, size, at, {}, static_cast<int>(look_.widget));
        onClick(b, std::move(handler));
        return b;
    }
    // A button held down: `onDown` when pressed, `onUp` when released (either may be null).
    UIButton* holdButton(const std::string& name, const std::string& spriteName, Vector2 size, Member onDown,
                         Member onUp, Vector2 at) {
        UIButton* b = ui::makeButton(parent_, name, spriteName, size, at, {}, static_cast<int>(look_.widget));
        Handle<L> h(listener_);
        b->onPress.add(listener_, [h, onDown, onUp](bool down) {
            if (!h) return;
            if (down && onDown) (h.get()->*onDown)();
            if (!down && onUp) (h.get()->*onUp)();
        });
        return b;
    }
    // A row with a caption and an on/off button; the "Status" sprite it returns shows the setting
    // (a widget of its own: the button repaints its own sprite on every touch).
    template <class H>
    GameObject* toggle(const std::string& name, const std::string& caption, H handler, Vector2 at) {
        GameObject* row = ui::makeObject(parent_, name, at);
        ui::makeLabel(row, "Caption", caption, look_.captionSize, {-150, 0}, static_cast<int>(look_.text));
        UIButton* b = ui::makeButton(row, "Toggle", "Button", {180, 90}, {180, 0}, {}, static_cast<int>(look_.widget));
        onClick(b, std::move(handler));
        return ui::makeSprite(row, "Status", "BtnOn", {160, 80}, {180, 0}, static_cast<int>(look_.caption))
            ->gameObject();
    }
    // A button of its own size and sprite (the look's sprite when empty).
    template <class H>
    UIButton* button(const std::string& name, const std::string& caption, H handler, Vector2 at, Vector2 size,
                     const std::string& spriteName = "") {
        UIButton* b = ui::makeButton(parent_, name, spriteName.empty() ? look_.buttonSprite : spriteName, size, at, {},
                                     static_cast<int>(look_.widget));
        if (!caption.empty())
            kit::fitCaption(ui::makeLabel(b->gameObject(), "Label", caption, std::min(look_.captionSize, size.y * 0.45f),
                                          {0, 0}, static_cast<int>(look_.caption)),
                            size);
        onClick(b, std::move(handler));
        return b;
    }
    // A label that wraps its text to `width`.
    UILabel* text(const std::string& name, const std::string& text, float fontSize, Vector2 at, float width) {
        UILabel* l = label(name, text, fontSize, at);
        l->wrapToWidth = true;
        l->setSize({width, fontSize * 5.0f});
        return l;
    }
    // A texture by resource path.
    UITexture* texture(const std::string& name, const std::string& path, Vector2 size, Vector2 at) {
        auto* t = ui::makeObject(parent_, name, at)->AddComponent<UITexture>();
        t->texturePath = path;
        t->setSize(size);
        t->depth = static_cast<int>(look_.widget);
        return t;
    }
    // An editable text of at most `characterLimit` characters.
    UIInput* input(const std::string& name, Vector2 size, Vector2 at, int characterLimit) {
        UIInput* in = ui::makeInput(parent_, name, look_.buttonSprite, size, at, 40.0f, static_cast<int>(look_.widget));
        in->characterLimit = characterLimit;
        return in;
    }
    UISlider* slider(const std::string& name, const std::string& spriteName, Vector2 size, Vector2 at,
                     float value = 0.0f) {
        return ui::makeSlider(parent_, name, spriteName, size, at, value, {}, static_cast<int>(look_.widget));
    }

    // Binds a click handler: a member of the listener, or any callable.
    template <class H>
    void onClick(UIButton* b, H handler) {
        if constexpr (std::is_member_function_pointer_v<H>) {
            Handle<L> h(listener_);
            b->onClick.add(listener_, [h, handler] {
                if (h) (h.get()->*handler)();
            });
        } else {
            b->onClick.add(listener_, std::function<void()>(std::move(handler)));
        }
    }

private:
    GameObject* parent_;
    L* listener_;
    Look look_;
};
