// The match HUD and the match's panels, built from UI widgets and registered by resource path.
#include "match/hud_template.h"

#include "match/half_time_menu_listener.h"
#include "match/hud_script.h"
#include "match/hudmanager_script.h"
#include "match/pause_menu_listener.h"
#include "match/score_hud.h"
#include "match/scorer_time_hud.h"
#include "match/summary_menu_manager.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/ui.h"

namespace {
// Half the side of the square pad, in the HUD's own layout units. The same number divides the drag
// and limits the thumb's travel, so an axis reads 1 exactly when the thumb reaches the rim.
constexpr float kStickRadius = 160.0f;

// The on-screen stick: a press and drag inside its pad sets the stick axes, a release centres them.
class TouchStick : public Behaviour, public UIEventReceiver {
public:
    // May be empty: the axes are still set without it, and only the drawn knob stays still.
    Handle<GameObject> thumb;

    // The stick jumps to the finger on the press itself, so no drag is needed: a press 80 units
    // right of the pad's centre gives axes (0.5, 0) at once.
    void OnPress(bool pressed) override {
        if (pressed) follow(UICamera::currentPoint());
        else centre();
    }
    void OnDrag(Vector2 uiPoint, Vector2) override { follow(uiPoint); }
    // Without this, a stick switched off while held would leave its last axes in InputSource and
    // the player would keep that direction.
    void OnDisable() override { centre(); }

private:
    void follow(Vector2 uiPoint) {
        const UIRoot* root = UIRoot::of(gameObject());
        // The touch point and the pad's centre must be in the same space before they are
        // subtracted. With no UIRoot above the pad, its plain world position is used.
        const Vector2 here = root ? root->toRootSpace(transform().position())
                                  : Vector2(transform().position().x, transform().position().y);
        Vector2 d = (uiPoint - here) / kStickRadius;
        // Shortens a long drag to length 1 but keeps its direction: an offset of (240, 320)
        // becomes (1.5, 2) with length 2.5, then (0.6, 0.8). A zero offset never reaches the
        // division.
        if (const float m = glm::length(d); m > 1.0f) d /= m;
        InputSource::setStickAxes(d.x, d.y);
        // Uses the clamped value, so the thumb stays within 160 units of the centre even when the
        // finger slides off the pad. In the example above it sits at (96, 128).
        if (thumb) thumb->transform().setLocalPosition({d.x * kStickRadius, d.y * kStickRadius, 0.0f});
    }
    void centre() {
        InputSource::setStickAxes(0.0f, 0.0f);
        if (thumb) thumb->transform().setLocalPosition(Vec3::zero);
    }
};

// A button whose press and release (and optionally click) call HUD handlers.
UIButton* pressButton(GameObject* parent, const std::string& name, const std::string& sprite, float size,
                      Vector2 pos, HudmanagerScript* hud, void (HudmanagerScript::*onDown)(),
                      void (HudmanagerScript::*onUp)()) {
    UIButton* b = ui::makeButton(parent, name, sprite, {size, size}, pos);
    Handle<HudmanagerScript> h(hud);
    // The callback holds a handle and tests it on every call, because the button can outlive the
    // manager. Either member pointer may be null, which leaves that half of the press without an
    // action.
    b->onPress.add(hud, [h, onDown, onUp](bool down) {
        if (!h) return;
        if (down && onDown) (h.get()->*onDown)();
        if (!down && onUp) (h.get()->*onUp)();
    });
    return b;
}

// For buttons that act once per click. Callers pass as owner the same component that their
// callback captures, which ties the binding to the object it uses.
UIButton* clickButton(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 size,
                      Vector2 pos, Component* owner, std::function<void()> fn) {
    UIButton* b = ui::makeButton(parent, name, sprite, size, pos);
    b->onClick.add(owner, std::move(fn));
    return b;
}

// Positions are offsets from the screen centre in a 1920 by 1080 layout, so x runs from -960 to
// 960 and y from -540 to 540. The stick at (-720, -330) therefore covers x -880 to -560 and y -490
// to -170.
void buildMatchHud(GameObject& root) {
    root.tag = "HUD";
    root.AddComponent<UIRoot>();
    GameObject* r = &root;

    // Made before the widgets because the button callbacks below bind to this component and its
    // handles are filled in as each widget is created.
    GameObject* managerObj = ui::makeObject(r, "HUDManager");
    managerObj->tag = "HUDManager";
    auto* hud = managerObj->AddComponent<HudmanagerScript>();

    // The stick, bottom left.
    UISprite* pad = ui::makeSprite(r, "MobileJoystick", "JoystickBase", {2 * kStickRadius, 2 * kStickRadius},
                                   {-720, -330}, 0);
    pad->gameObject()->tag = "MobileJoystick";
    // The target is the full square, so a touch can land in a corner outside the circle; follow()
    // pulls such a point back to the rim.
    ui::addTouchTarget(pad->gameObject(), {2 * kStickRadius, 2 * kStickRadius});
    UISprite* thumb = ui::makeSprite(pad->gameObject(), "Thumb", "JoystickKnob", {140, 140}, {0, 0}, 1);
    thumb->gameObject()->tag = "joystick";
    // The component sits on the object that has the touch target, and the thumb is that object's
    // child, so the local positions it sets are measured from the pad's centre.
    pad->gameObject()->AddComponent<TouchStick>()->thumb = thumb->gameObject();
    // Off by default: the stick takes the first touch.
    UIButton* dummy = clickButton(r, "JoystickDummyButton", "White", {2 * kStickRadius, 2 * kStickRadius},
                                  {-720, -330}, hud, [hud] { hud->joystickDummyButtonClicked(); });
    // Clear even when switched on, and exactly as large as the pad it lies over.
    dummy->gameObject()->GetComponent<UISprite>()->setAlpha(0.0f);
    dummy->gameObject()->SetActive(false);
    hud->joystickDummyButton = dummy->gameObject();

    // Action buttons, bottom right. Pass and block share a place: possession picks which one shows.
    UIButton* pass = pressButton(r, "PassButton", "Pass", 200, {800, -380}, hud,
                                 &HudmanagerScript::passButtonClicked, &HudmanagerScript::passButtonReleased);
    hud->passButton = pass->gameObject();
    // The manager has a handle for the pass button but no field for this one, which carries a tag
    // instead. Renaming the tag means changing every lookup of it as well.
    UIButton* block = pressButton(r, "BlockButton", "Block", 200, {800, -380}, hud,
                                  &HudmanagerScript::blockButtonClicked, &HudmanagerScript::blockButtonReleased);
    block->gameObject()->tag = "blockButton";
    // Hold to shoot: the shot flag is set while the finger stays on it.
    pressButton(r, "ShootButton", "Shoot", 200, {560, -420}, hud, &HudmanagerScript::throwButtonClicked,
                &HudmanagerScript::throwButtonReleased);
    // Tap to shoot: one tap holds the shot flag for a second.
    UIButton* tap = clickButton(r, "TapShootButton", "Shoot", {160, 160}, {800, -150}, hud,
                                [hud] { hud->shootButtonClicked(); });
    // The button reaches 80 units below its centre, so at -95 the caption is centred 15 units
    // under its lower edge.
    ui::makeLabel(tap->gameObject(), "Label", "TAP", 28, {0, -95}, 2);
    // Shares the dunk button's centre and is 250 wide against 190, so a rim of 30 units shows on
    // each side.
    UISprite* dunkGlow = ui::makeSprite(r, "DunkAvailability", "Marker", {250, 250}, {560, -190}, 0);
    hud->dunkAvailabilty = dunkGlow->gameObject();
    UIButton* dunk = pressButton(r, "DunkButton", "Dunk", 190, {560, -190}, hud,
                                 &HudmanagerScript::dunkButtonClicked, &HudmanagerScript::dunkButtonReleased);
    hud->dunkButton = dunk->gameObject();
    // The glow and the button both start hidden; the handles stored above let the manager show
    // them later.
    dunkGlow->gameObject()->SetActive(false);
    dunk->gameObject()->SetActive(false);

    GameObject* dunksLeft = ui::makeObject(r, "DunksLeft", {-860, 330});
    ui::makeLabel(dunksLeft, "Caption", "DUNKS", 30, {0, 35});
    hud->dunkNo = ui::makeLabel(dunksLeft, "DunkNo", "0", 48, {0, -15});

    UIButton* camBtn = clickButton(r, "CameraButton", "Circle", {150, 150}, {860, 440}, hud,
                                   [hud] { hud->changeCameraAngle(); });
    camBtn->gameObject()->GetComponent<UISprite>()->setColor({0.1f, 0.1f, 0.1f, 0.6f});
    ui::makeLabel(camBtn->gameObject(), "Caption", "CAM", 34, {0, 15}, 3);
    // The starting "1" matches the manager's initial cameraCount; change the two together.
    hud->cameraName = ui::makeLabel(camBtn->gameObject(), "CameraNumber", "1", 40, {0, -30}, 3);

    UIButton* pause = ui::makeButton(r, "PauseButton", "Pause", {130, 130}, {-880, 460});
    auto* pauseScript = pause->gameObject()->AddComponent<HudScript>();
    // HudScript also sits on the two team name labels, but this is the one place here where its
    // OnClick is bound to a button.
    pause->onClick.add(pauseScript, [pauseScript] { pauseScript->OnClick(); });

    // Scores, team names and the clock, top centre.
    GameObject* scores = ui::makeObject(r, "HudScores", {0, 470});
    scores->tag = "HudScores";
    ui::makeSprite(scores, "Panel", "Panel", {700, 90}, {0, 0}, 0);
    ui::makeLabel(scores, "Team1Name", "", 44, {-250, 0}, 2)->gameObject()->AddComponent<HudScript>();
    // ScoreHUD looks for its UILabel on its own object, so it has to be added to the label and not
    // to the panel. The starting text has the form it writes later.
    ui::makeLabel(scores, "Score", "0 - 0", 52, {0, 0}, 2)->gameObject()->AddComponent<ScoreHUD>();
    ui::makeLabel(scores, "Team2Name", "", 44, {250, 0}, 2)->gameObject()->AddComponent<HudScript>();

    UILabel* clockLabel = ui::makeLabel(r, "Timer", "", 46, {0, 395}, 2);
    GameObject* clockObj = clockLabel->gameObject();
    clockObj->tag = "Timer";
    clockObj->AddComponent<ScorerTimeHUD>();
    // The label, the clock and this component share one object because ScorerTimeLabel finds the
    // other two there in Start. The text stays empty until the clock first runs, since its
    // LateUpdate returns early before that.
    clockObj->AddComponent<ScorerTimeLabel>();
    // Swings the clock between normal size and 1.2 times that. It is set up here but disabled, so
    // the clock stays still until the component is enabled.
    auto* pulse = clockObj->AddComponent<TweenScale>();
    pulse->from = Vec3::one;
    pulse->to = Vector3(1.2f);
    pulse->duration = 0.5f;
    pulse->style = TweenStyle::PingPong;
    pulse->setEnabled(false);

    UILabel* roundLabel = ui::makeLabel(r, "RoundCounter", "", 34, {0, 335}, 2);
    roundLabel->gameObject()->tag = "RoundCounter";

    // The round-break panel: its first child shows the break time.
    UISprite* breakPanel = ui::makeSprite(r, "ExtraTime", "Panel", {360, 80}, {0, 250}, 0);
    // Add further children after this label, or a lookup of the first child will find the wrong
    // object.
    ui::makeLabel(breakPanel->gameObject(), "BreakTime", "0.00", 40, {0, 0}, 1);

    UIButton* replay = clickButton(r, "ReplayButton", "Button", {180, 90}, {-860, 180}, hud,
                                   [hud] { hud->replayButtonClicked(); });
    ui::makeLabel(replay->gameObject(), "Label", "REPLAY", 32, {0, 0}, 2);
    // Left active: the hoops find it by its tag when they are created and hide it when they start.
    replay->gameObject()->tag = "replayButton";

    // The last replay's thumbnail, below the replay button (clear until a replay has been shown).
    GameObject* thumbObj = ui::makeObject(r, "ReplayThumbnail", {-860, 75});
    auto* thumbTex = thumbObj->AddComponent<UITexture>();
    // A tenth of the 1920 by 1080 layout, so the picture keeps its 16:9 shape. Its top edge is at
    // 75 + 54 = 129, just under the replay button's lower edge at 180 - 45 = 135.
    thumbTex->setSize({192, 108});
    thumbTex->depth = 1;

    // Shown while a replay plays: a strip with "REPLAY" over a clear full-screen target, so a tap
    // anywhere skips the replay and reaches no HUD button.
    GameObject* banner = ui::makeObject(r, "ReplayBanner");
    // Depths 20 to 22 put the banner above the HUD's own 0 to 4 and the panels' 10 to 13. Keep new
    // HUD widgets below 20, or they will show through it.
    UISprite* catcher = ui::makeSprite(banner, "TapCatcher", "White", {1920, 1080}, {0, 0}, 20);
    catcher->setAlpha(0.0f);
    ui::addTouchTarget(catcher->gameObject(), {1920, 1080});
    UISprite* strip = ui::makeSprite(banner, "Strip", "White", {1920, 100}, {0, 250}, 21);
    strip->setColor({0.75f, 0.05f, 0.05f, 0.8f});
    ui::makeLabel(banner, "Label", "REPLAY", 72, {0, 250}, 22);
    ui::makeLabel(banner, "Hint", "TAP TO SKIP", 30, {-760, -470}, 22);
    // Switching off the parent also switches off the tap target; left on, it would take the
    // touches meant for the HUD.
    banner->SetActive(false);

    // The hoops' points text ("THREE POINTS").
    ui::makeLabel(r, "ScoreStatus", "", 64, {0, 120}, 4);

    // The camera's offsets live on two sliders; they are not shown.
    for (const char* n : {"CamX", "CamY"}) {
        // With its centre at -2000 and a width of 200, the slider ends at x = -1900, well outside
        // the left edge at -960.
        UISlider* s = ui::makeSlider(r, n, "White", {200, 20}, {-2000, -2000}, 0.0f);
        s->setAlpha(0.0f);
        // The object stays active so its value can still be used; just its drawing and its touches
        // are turned off.
        if (auto* c = s->gameObject()->GetComponent<BoxCollider>()) c->setEnabled(false);
    }
}

// Each panel builder calls this first. The shade's depth of 10 is above the HUD widgets, and the
// panels place their own widgets at 11 to 13 to appear over it.
void addPanelRoot(GameObject& root) {
    root.AddComponent<UIRoot>();
    UISprite* shade = ui::makeSprite(&root, "Shade", "White", {1920, 1080}, {0, 0}, 10);
    shade->setColor({0, 0, 0, 0.6f});
    // Keeps touches off the HUD while the panel is open.
    ui::addTouchTarget(shade->gameObject(), {1920, 1080});
}

// A settings row with a caption and an on/off toggle.
GameObject* toggleRow(GameObject* parent, const std::string& name, const std::string& caption, Vector2 pos,
                      std::function<void()> onClick, Component* owner) {
    // Returns the status sprite, not the row, because that is what the listener repaints. The row
    // is the sprite's parent, and the pause menu relies on that to remove the whole row. The
    // sprite starts as "BtnOn" whatever the setting is, until the listener's Start shows the real
    // one.
    GameObject* row = ui::makeObject(parent, name, pos);
    ui::makeLabel(row, "Caption", caption, 44, {-150, 0}, 12);
    UIButton* b = ui::makeButton(row, "Toggle", "Button", {180, 90}, {180, 0}, {}, 12);
    b->onClick.add(owner, std::move(onClick));
    // The on/off sprite is its own widget: the button repaints its own sprite on every touch.
    return ui::makeSprite(row, "Status", "BtnOn", {160, 80}, {180, 0}, 13)->gameObject();
}

void buildPauseMenu(GameObject& root) {
    addPanelRoot(root);
    auto* menu = root.AddComponent<PauseMenuListener>();
    GameObject* panel = ui::makeSprite(&root, "Panel", "Panel", {800, 760}, {0, 0}, 11)->gameObject();
    ui::makeLabel(panel, "Title", "PAUSED", 64, {0, 300}, 12);
    auto add = [&](const std::string& name, const std::string& text, float y, void (PauseMenuListener::*fn)()) {
        UIButton* b = ui::makeButton(panel, name, "Button", {480, 100}, {0, y}, {}, 12);
        ui::makeLabel(b->gameObject(), "Label", text, 44, {0, 0}, 13);
        // Copies menu and fn, since the click comes long after this builder's locals are gone. The
        // outer lambda can capture by reference because it is used only during the build.
        b->onClick.add(menu, [menu, fn] { (menu->*fn)(); });
        return b->gameObject();
    };
    add("ResumeButton", "RESUME", 170, &PauseMenuListener::ResumeButtonClicked);
    // Kept because the listener shows or hides this button by game mode; the objects returned for
    // the other two are not needed.
    menu->restartButton = add("RestartButton", "RESTART", 50, &PauseMenuListener::RestartButtonClicked);
    add("EndMatchButton", "END MATCH", -70, &PauseMenuListener::EndMatchButtonClicked);
    menu->musicStatus = toggleRow(panel, "SoundRow", "SOUND", {0, -190}, [menu] { menu->MusicStatus(); }, menu);
    menu->autoReplayStatus = toggleRow(panel, "AutoReplayRow", "AUTO REPLAY", {0, -300},
                                       [menu] { menu->AutoReplayCastReplayStatus(); }, menu);
}

void buildSummaryMenu(GameObject& root) {
    addPanelRoot(root);
    auto* m = root.AddComponent<SummaryMenuManager>();
    UISprite* bg = ui::makeSprite(&root, "Background", "Panel", {1100, 700}, {0, 0}, 11);
    m->background = bg->gameObject();
    // A child of the background, so it grows with it when the manager scales the background up
    // from zero.
    GameObject* content = ui::makeObject(bg->gameObject(), "Content");
    m->content = content;
    m->title = ui::makeLabel(content, "Title", "", 70, {0, 260}, 12);
    m->flag_team1 = ui::makeSprite(content, "FlagTeam1", "", {200, 130}, {-300, 80}, 12);
    m->flag_team2 = ui::makeSprite(content, "FlagTeam2", "", {200, 130}, {300, 80}, 12);
    m->name_team1 = ui::makeLabel(content, "NameTeam1", "", 44, {-300, -30}, 12);
    m->name_team2 = ui::makeLabel(content, "NameTeam2", "", 44, {300, -30}, 12);
    m->goals_team1 = ui::makeLabel(content, "GoalsTeam1", "0", 80, {-300, -130}, 12);
    m->goals_team2 = ui::makeLabel(content, "GoalsTeam2", "0", 80, {300, -130}, 12);
    UIButton* next = ui::makeButton(content, "ContinueButton", "Button", {420, 100}, {0, -270}, {}, 12);
    ui::makeLabel(next->gameObject(), "Label", "CONTINUE", 44, {0, 0}, 13);
    next->onClick.add(m, [m] { m->continueButtonClicked(); });
    // Hidden until the manager's Start has filled in names, flags and goals, so the empty titles
    // and "0" scores are not seen first.
    content->SetActive(false);
}

void buildHalfTimeMenu(GameObject& root) {
    addPanelRoot(root);
    auto* h = root.AddComponent<HalfTimeMenuListener>();
    // This panel has no backing sprite: the title and button hang directly from the root, over the
    // shade.
    ui::makeLabel(&root, "Title", "HALF TIME", 70, {0, 150}, 12);
    UIButton* b = ui::makeButton(&root, "StartMatchButton", "Button", {420, 100}, {0, -150}, {}, 12);
    ui::makeLabel(b->gameObject(), "Label", "START", 44, {0, 0}, 13);
    b->onClick.add(h, [h] { h->startMatchButtonClicked(); });
}
}  // namespace

void registerMatchHudTemplates() {
    static bool done = false;
    if (done) return;
    done = true;
    // Each path is paired with the function that fills an empty root object. Code that opens a
    // panel must use exactly the same string.
    Resources::registerTemplate(kMatchHudPath, buildMatchHud);
    Resources::registerTemplate("SubMenus/PauseMenu", buildPauseMenu);
    Resources::registerTemplate("Menus/SummaryMenu", buildSummaryMenu);
    Resources::registerTemplate("SubMenus/HalfTimeMenu", buildHalfTimeMenu);
}
