// The match HUD: the stick, the action buttons, scores, clock and replay widgets, laid out on the screen kit.
#include "match/hud/hud_template.h"

#include "game_state/tags.h"
#include "match/panels/half_time_menu_listener.h"
#include "match/hud/hud_script.h"
#include "match/hud/hudmanager_script.h"
#include "match/panels/pause_menu_listener.h"
#include "match/hud/score_hud.h"
#include "match/state/scorer_time_hud.h"
#include "match/panels/summary_menu_manager.h"
#include "menu_kit/screen_kit.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/ui.h"
#include "game_state/screen_paths.h"
#include "content/captions.h"

namespace {
constexpr float kStickRadius = 160.0f;

// The on-screen stick: a press and drag inside its pad sets the stick axes, a release centres them.
class TouchStick : public Behaviour, public UIEventReceiver {
public:
    Handle<GameObject> thumb;

    void OnPress(bool pressed) override {
        if (pressed) follow(UICamera::currentPoint());
        else centre();
    }
    void OnDrag(Vector2 uiPoint, Vector2) override { follow(uiPoint); }
    void OnDisable() override { centre(); }

private:
    void follow(Vector2 uiPoint) {
        const UIRoot* root = UIRoot::of(gameObject());
        const Vector2 here = root ? root->toRootSpace(transform().position())
                                  : Vector2(transform().position().x, transform().position().y);
        Vector2 d = (uiPoint - here) / kStickRadius;
        if (const float m = glm::length(d); m > 1.0f) d /= m;
        InputSource::setStickAxes(d.x, d.y);
        if (thumb) thumb->transform().setLocalPosition({d.x * kStickRadius, d.y * kStickRadius, 0.0f});
    }
    void centre() {
        InputSource::setStickAxes(0.0f, 0.0f);
        if (thumb) thumb->transform().setLocalPosition(Vec3::zero);
    }
};

using H = HudmanagerScript;

void buildMatchHud(GameObject& root) {
    root.tag = Tags::kHud;
    root.AddComponent<UIRoot>();
    GameObject* managerObj = ui::makeObject(&root, "HUDManager");
    managerObj->tag = Tags::kHudManager;
    auto* hud = managerObj->AddComponent<HudmanagerScript>();
    ScreenBuilder<HudmanagerScript> s(&root, hud);
    const Vector2 pad{2 * kStickRadius, 2 * kStickRadius};

    // The stick, bottom left.
    const Vector2 stickAt = anchored(Anchor::BottomLeft, {240, 210});
    UISprite* stick = s.sprite("MobileJoystick", "JoystickBase", pad, stickAt);
    stick->gameObject()->tag = Tags::kMobileJoystick;
    ui::addTouchTarget(stick->gameObject(), pad);
    UISprite* thumb = s.inside(stick).sprite("Thumb", "JoystickKnob", {140, 140}, {0, 0}, Depth::Widget);
    thumb->gameObject()->tag = Tags::kJoystick;
    stick->gameObject()->AddComponent<TouchStick>()->thumb = thumb->gameObject();
    // Off by default: the stick takes the first touch.
    UIButton* dummy = s.iconButton("JoystickDummyButton", "White", pad, &H::joystickDummyButtonClicked, stickAt);
    dummy->gameObject()->GetComponent<UISprite>()->setAlpha(0.0f);
    dummy->gameObject()->SetActive(false);
    hud->joystickDummyButton = dummy->gameObject();

    // Action buttons, bottom right. Pass and block share a place: possession picks which one shows.
    const Vector2 passAt = anchored(Anchor::BottomRight, {-160, 160});
    UIButton* pass = s.holdButton("PassButton", "Pass", {200, 200}, &H::passButtonClicked, &H::passButtonReleased,
                                  passAt);
    hud->passButton = pass->gameObject();
    // It pulses while our throw-in waits for it.
    auto* passPulse = pass->gameObject()->AddComponent<TweenScale>();
    passPulse->from = Vec3::one;
    passPulse->to = Vector3(1.15f);
    passPulse->duration = 0.4f;
    passPulse->style = TweenStyle::PingPong;
    passPulse->setEnabled(false);
    hud->passPulse = passPulse;
    UIButton* block = s.holdButton("BlockButton", "Block", {200, 200}, &H::blockButtonClicked,
                                   &H::blockButtonReleased, passAt);
    block->gameObject()->tag = Tags::kBlockButton;
    // Hold to shoot: the shot flag is set while the finger stays on it.
    UIButton* shoot = s.holdButton("ShootButton", "Shoot", {200, 200}, &H::throwButtonClicked,
                                   &H::throwButtonReleased, anchored(Anchor::BottomRight, {-400, 120}));
    // Tap to shoot: one tap holds the shot flag for a second.
    UIButton* tap = s.iconButton("TapShootButton", "Shoot", {160, 160}, &H::shootButtonClicked,
                                 anchored(Anchor::BottomRight, {-160, 390}));
    s.inside(tap).label("Label", Captions::kTap, 28, {0, -95}, Depth::Caption);
    const Vector2 dunkAt = anchored(Anchor::BottomRight, {-400, 350});
    UISprite* dunkGlow = s.sprite("DunkAvailability", "Marker", {250, 250}, dunkAt);
    hud->dunkAvailabilty = dunkGlow->gameObject();
    UIButton* dunk = s.holdButton("DunkButton", "Dunk", {190, 190}, &H::dunkButtonClicked, &H::dunkButtonReleased,
                                  dunkAt);
    // On a desktop each button names its key, above its top edge; pass and block below theirs,
    // where the key cannot run into the TAP caption over them.
    const struct {
        UIButton* button;
        const char* key;
        float y;
    } keys[] = {{pass, "Z", -120}, {block, "SPACE", -120}, {shoot, "X", 120}, {tap, "V", 95}, {dunk, "C", 115}};
    for (const auto& k : keys)
        hud->keyHints.emplace_back(
            s.inside(k.button).label("KeyHint", k.key, 28, {0, k.y}, Depth::Caption)->gameObject());
    hud->dunkButton = dunk->gameObject();
    dunkGlow->gameObject()->SetActive(false);
    dunk->gameObject()->SetActive(false);

    auto dunksLeft = s.inside(s.group("DunksLeft", anchored(Anchor::TopLeft, {100, -210})));
    // A dark backing: over the bright crowd the caption and the number could hardly be read.
    dunksLeft.sprite("Panel", "Panel", {150, 120}, {0, 8});
    dunksLeft.label("Caption", Captions::kDunks, 30, {0, 35});
    hud->dunkNo = dunksLeft.label("DunkNo", "0", 48, {0, -15});

    UIButton* camBtn = s.iconButton("CameraButton", "Circle", {150, 150}, &H::changeCameraAngle,
                                    anchored(Anchor::TopRight, {-100, -100}));
    camBtn->gameObject()->GetComponent<UISprite>()->setColor({0.1f, 0.1f, 0.1f, 0.6f});
    s.inside(camBtn).label("Caption", Captions::kCam, 34, {0, 15}, Depth::Caption);
    hud->cameraName = s.inside(camBtn).label("CameraNumber", "1", 40, {0, -30}, Depth::Caption);

    // The pause button acts through its own script, by its name.
    UIButton* pause = s.iconButton("PauseButton", "Pause", {130, 130}, anchored(Anchor::TopLeft, {80, -80}));
    auto* pauseScript = pause->gameObject()->AddComponent<HudScript>();
    pause->onClick.add(pauseScript, [pauseScript] { pauseScript->OnClick(); });

    // Scores, team names and the clock, top centre.
    GameObject* scoresObj = s.group("HudScores", anchored(Anchor::Top, {0, -70}));
    scoresObj->tag = Tags::kHudScores;
    auto scores = s.inside(scoresObj);
    // The clock and the round hang below the scores on the same dark backing: in the break the
    // clock turns red, and over the bright crowd it could hardly be read.
    scores.sprite("ClockPanel", "Panel", {320, 125}, {0, -102});
    scores.sprite("Panel", "Panel", {700, 90});
    scores.label("Team1Name", "", 44, {-250, 0})->gameObject()->AddComponent<HudScript>();
    scores.label("Score", "0 - 0", 52)->gameObject()->AddComponent<ScoreHUD>();
    scores.label("Team2Name", "", 44, {250, 0})->gameObject()->AddComponent<HudScript>();

    // In training the scores and their panel are hidden; the clock keeps this backing.
    hud->trainingClockPanel = s.sprite("TrainingClockPanel", "Panel", {320, 70}, anchored(Anchor::Top, {0, -145}))->gameObject();
    hud->trainingClockPanel->SetActive(false);
    GameObject* clockObj = s.label("Timer", "", 46, anchored(Anchor::Top, {0, -145}))->gameObject();
    clockObj->tag = Tags::kTimer;
    clockObj->AddComponent<ScorerTimeHUD>();
    clockObj->AddComponent<ScorerTimeLabel>();
    auto* pulse = clockObj->AddComponent<TweenScale>();
    pulse->from = Vec3::one;
    pulse->to = Vector3(1.2f);
    pulse->duration = 0.5f;
    pulse->style = TweenStyle::PingPong;
    pulse->setEnabled(false);

    s.label("RoundCounter", "", 34, anchored(Anchor::Top, {0, -205}))->gameObject()->tag = Tags::kRoundCounter;

    // The round-break panel: its first child shows the seconds the round has left.
    UISprite* breakPanel = s.sprite("ExtraTime", "Panel", {460, 80}, anchored(Anchor::Centre, {0, 250}));
    s.inside(breakPanel).label("BreakTime", "", 40);

    // Our throw-in waits for the pass button, however long it takes.
    UILabel* prompt = s.label("ThrowInPrompt", Captions::kPressPassToThrowIn, 52, anchored(Anchor::Centre, {0, -60}),
                              Depth::Banner);
    prompt->gameObject()->SetActive(false);
    hud->throwInPrompt = prompt->gameObject();

    const Vector2 replayAt = anchored(Anchor::Left, {100, 180});
    UIButton* replay = s.iconButton("ReplayButton", "Button", {180, 90}, &H::replayButtonClicked, replayAt);
    s.inside(replay).label("Label", Captions::kReplay, 32);
    // Left active: the hoops find it by its tag when they are created and hide it when they start.
    replay->gameObject()->tag = Tags::kReplayButton;

    // The last replay's thumbnail, below the replay button (clear until a replay has been shown).
    auto* thumbTex = s.group("ReplayThumbnail", replayAt - Vector2(0, 105))->AddComponent<UITexture>();
    thumbTex->setSize({192, 108});
    thumbTex->depth = static_cast<int>(Depth::Widget);

    // Shown while a replay plays: a strip with "REPLAY" over a clear full-screen target, so a tap
    // anywhere skips the replay and reaches no HUD button.
    GameObject* bannerObj = s.group("ReplayBanner");
    auto banner = s.inside(bannerObj);
    const Vector2 full{UIRoot::referenceWidth, UIRoot::referenceHeight};
    UISprite* catcher = banner.sprite("TapCatcher", "White", full, {0, 0}, Depth::Overlay);
    catcher->setAlpha(0.0f);
    ui::addTouchTarget(catcher->gameObject(), full);
    banner.sprite("Strip", "White", {UIRoot::referenceWidth, 100}, {0, 250}, Depth::OverlayBack)
        ->setColor({0.75f, 0.05f, 0.05f, 0.8f});
    banner.label("Label", Captions::kReplay, 72, {0, 250}, Depth::OverlayText);
    banner.label("Hint", Captions::kTapToSkip, 30, anchored(Anchor::BottomLeft, {200, 70}), Depth::OverlayText);
    bannerObj->SetActive(false);

    // The hoops' points text ("THREE POINTS").
    s.label("ScoreStatus", "", 64, anchored(Anchor::Centre, {0, 120}), Depth::Banner);

    // The camera's offsets live on two sliders; they are not shown.
    for (const char* n : {"CamX", "CamY"}) {
        UISlider* slider = s.slider(n, "White", {200, 20}, kOffscreen);
        slider->setAlpha(0.0f);
        if (auto* c = slider->gameObject()->GetComponent<BoxCollider>()) c->setEnabled(false);
    }
}

// The match's screens by resource path.
const ScreenEntry kMatchScreens[] = {
    {kMatchHudPath, buildMatchHud},
    {ScreenPaths::kPauseMenu, buildPauseMenu},
    {ScreenPaths::kSummaryMenu, buildSummaryMenu},
    {ScreenPaths::kHalfTimeMenu, buildHalfTimeMenu},
};
}  // namespace

void registerMatchScreens() {
    static bool done = false;
    if (done) return;
    done = true;
    registerScreens(kMatchScreens);
}

std::span<const ScreenEntry> matchScreens() { return kMatchScreens; }
