// The training tutorial's steps, reminders and closing routine, and its objects in the match scene.
#include "match/training/training_pop_ups.h"

#include <array>
#include <cmath>

#include "game_state/controller_script.h"
#include "game_state/court_layout.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "game_state/tags.h"
#include "match/state/in_game_state.h"
#include "match/players/player.h"
#include "match/ball_and_hoops/sphere.h"
#include "match/training/training_match_settings.h"
#include "menu_kit/screen_kit.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/ui/typewriter_effect.h"
#include "platform/ui/ui.h"
#include "platform/physics/layers.h"

namespace {
using TS = TrainingPopUps::TutorialState;
namespace L = CourtLayout;

// The boundary meets players only: the ball (Default) and the court surfaces pass it
// (the table in platform/physics/layers.h).
constexpr int kBoundaryLayer = Layers::Boundary;
constexpr int kDefaultLayer = Layers::Default;
constexpr int kCourtSurfaceLayer = Layers::CourtSurface;
// Where the boundary stands: clear of the sideline walls and of every throw-in spot.
constexpr float kBoundaryX = L::sidelineVolumeX + 1.75f;
constexpr float kBoundaryZ = L::baselineVolumeZ + 1.5f;

constexpr float kPulseSeconds = 0.6f;
constexpr float kErrorSeconds = 2.0f;

bool inTraining() { return GameModeManager::mode == GameModeManager::GameMode::TRAINING; }

// Gives null when either the HUD or the named child is missing; fill() then leaves the handle
// empty and the show and pulse helpers skip it.
GameObject* hudChild(const char* name) {
    GameObject* hud = GameObject::FindWithTag(Tags::kHud);
    Transform* t = hud ? hud->transform().FindDeep(name) : nullptr;
    return t ? t->gameObject() : nullptr;
}

// Keeps a handle that was set beforehand; only an empty one takes the object found.
template <class T>
void fill(Handle<T>& h, GameObject* go) {
    if (!h && go) h = Handle<T>(go);
}

// The dunk line on the floor: the ring where a carried ball comes within the dunk distance of
// the attacked point, drawn where it lies on the court.
std::shared_ptr<Mesh> dunkLineMesh(Vector3 point) {
    // The dunk distance is a slant from the raised point to a ball at carry height, so the floor
    // radius is the other leg of that triangle. A height gap of 2 would give sqrt(81 - 4), about
    // 8.77. The clamp to 0 keeps the root valid when the gap exceeds the distance.
    const float dy = point.y - L::carryHeight;
    const float r = std::sqrt(std::max(0.0f, TrainingPopUps::kDunkDistance * TrainingPopUps::kDunkDistance - dy * dy));
    constexpr float kHalfWidth = 0.12f;
    constexpr int kSegments = 96;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "DunkLine";
    auto at = [&](float a, float radius) { return Vector3(point.x + radius * std::cos(a), 0.03f, point.z + radius * std::sin(a)); };
    auto onCourt = [](Vector3 p) { return std::abs(p.x) <= L::halfWidth && std::abs(p.z) <= L::halfLength; };
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 2.0f * Mathf::PI * static_cast<float>(i) / kSegments;
        const float a1 = 2.0f * Mathf::PI * static_cast<float>(i + 1) / kSegments;
        const Vector3 q[4] = {at(a0, r - kHalfWidth), at(a0, r + kHalfWidth), at(a1, r - kHalfWidth), at(a1, r + kHalfWidth)};
        // Tests the two outer corners and drops the whole segment if either is off the court, so
        // the ring ends in whole segments and is not clipped at the line.
        if (!onCourt(q[1]) || !onCourt(q[3])) continue;
        // Taken before the four corners are added, so the local indices 0 to 3 land on this
        // segment's own vertices.
        const auto base = static_cast<uint32_t>(mesh->positions.size());
        for (const Vector3& v : q) {
            mesh->positions.push_back(v);
            mesh->normals.push_back(Vec3::up);
            mesh->uvs.push_back({0.0f, 0.0f});
        }
        // Both triangles face up.
        for (std::array<uint32_t, 3> t : {std::array<uint32_t, 3>{0, 3, 1}, std::array<uint32_t, 3>{0, 2, 3}}) {
            const Vector3 e1 = q[t[1]] - q[t[0]], e2 = q[t[2]] - q[t[0]];
            // A negative y in the cross product means the triangle faces down; swapping two
            // indices turns it over.
            if (glm::cross(e1, e2).y < 0.0f) std::swap(t[1], t[2]);
            for (uint32_t k : t) mesh->indices.push_back(base + k);
        }
    }
    // Has to follow the loop, since the bounds come from the finished positions.
    mesh->recalculateBounds();
    return mesh;
}

void addBoundary(GameObject* wall) {
    Physics::IgnoreLayerCollision(kBoundaryLayer, kDefaultLayer);
    Physics::IgnoreLayerCollision(kBoundaryLayer, kCourtSurfaceLayer);
    struct Side {
        Vector3 at, size;
    };
    // Each box is 1 thick and centred half a unit outward, which puts its inner face exactly on
    // the boundary value. The extra 2 in length carries each wall to the outer faces of its
    // neighbours, so the corners are closed. Height 5 centred at 2.5 spans 0 to 5.
    const Side sides[4] = {
        {{kBoundaryX + 0.5f, 2.5f, 0.0f}, {1.0f, 5.0f, 2.0f * kBoundaryZ + 2.0f}},
        {{-kBoundaryX - 0.5f, 2.5f, 0.0f}, {1.0f, 5.0f, 2.0f * kBoundaryZ + 2.0f}},
        {{0.0f, 2.5f, kBoundaryZ + 0.5f}, {2.0f * kBoundaryX + 2.0f, 5.0f, 1.0f}},
        {{0.0f, 2.5f, -kBoundaryZ - 0.5f}, {2.0f * kBoundaryX + 2.0f, 5.0f, 1.0f}},
    };
    for (const Side& s : sides) {
        // Players recognise the boundary by this name.
        GameObject* go = GameObject::Create("1", wall);
        go->layer = kBoundaryLayer;
        go->transform().setPosition(s.at);
        auto* box = go->AddComponent<BoxCollider>();
        box->setSize(s.size);
    }
}
}  // namespace

void buildTraining(InGameState* game, GameObject* ballObj, GameObject* trainingWall) {
    if (trainingWall) addBoundary(trainingWall);

    GameObject* area = nullptr;
    // Without a tagged point the area handle stays empty and show() ignores it, so the dunk step
    // still runs, only without its floor ring.
    if (GameObject* point = GameObject::FindWithTag(Tags::kDunkPlayer)) {
        area = GameObject::Create("DunkArea");
        auto* r = area->AddComponent<MeshRenderer>();
        r->mesh = dunkLineMesh(point->transform().position());
        auto mat = std::make_shared<Material>("Unlit");
        mat->name = "DunkLine";
        mat->color = Color(1.0f, 0.85f, 0.1f);
        r->setSharedMaterial(mat);
        // Starts hidden; the dunk step is what brings the ring up.
        area->SetActive(false);
    }

    GameObject::Create("TrainingMatchSettings")->AddComponent<TrainingMatchSettings>();

    GameObject* root = ui::makeRoot("TrainingPopUps");
    auto* t = root->AddComponent<TrainingPopUps>();
    // The references are handed over here for Start to use: it takes the Sphere from the ball
    // object and looks for the game state itself only if this handle is empty.
    t->inGame = Handle<InGameState>(game);
    t->sphere = Handle<GameObject>(ballObj);
    t->dunkArea = Handle<GameObject>(area);
    UILabel* msg = ui::makeLabel(root, "Message", "", 52, anchored(Anchor::Top, {0, -300}), static_cast<int>(Depth::Banner));
    msg->bold = true;
    t->message = Handle<UILabel>(msg);
    UILabel* err = ui::makeLabel(root, "Errors", "", 48, anchored(Anchor::Centre, {0, -40}), static_cast<int>(Depth::Banner));
    err->setColor({1.0f, 0.2f, 0.2f, 1.0f});
    t->errors = Handle<UILabel>(err);
}

void TrainingPopUps::Awake() { claimSingleInstance(tInstance, this); }

void TrainingPopUps::OnDestroy() {
    // Clears the shared handle only if it still points here, so destroying an old instance can't
    // wipe out a newer one.
    if (tInstance.get() == this) tInstance.reset();
}

// The step is static and would otherwise carry over from an earlier match, so it is reset before
// the mode is checked. Outside training the object then switches itself off before it touches any
// HUD button. In training every step button starts hidden, and each step reveals what it needs.
void TrainingPopUps::Start() {
    state = TS::NO_OWNER;
    // Both update methods depend on this handle: without a Sphere, FixedUpdate returns at once, so
    // no reminder appears and no camera press is counted towards the end.
    if (sphere) ballComponent = Handle<Sphere>(sphere->GetComponent<Sphere>());
    if (!inTraining()) {
        gameObject()->SetActive(false);
        return;
    }
    fill(passBtn, hudChild("PassButton"));
    fill(shootBtn, hudChild("ShootButton"));
    fill(tapShootBtn, hudChild("TapShootButton"));
    fill(dunkBtn, hudChild("DunkButton"));
    fill(cameraBtn, hudChild("CameraButton"));
    fill(blockBtn, hudChild("BlockButton"));
    if (!inGame)
        if (GameObject* cam = GameObject::FindWithTag(Tags::kMainCamera)) inGame = Handle<InGameState>(cam->GetComponent<InGameState>());

    show(passBtn, false);
    showShoot(false);
    show(dunkBtn, false);
    show(cameraBtn, false);
    show(blockBtn, false);
    ControllerScript::AutoReplayOnOff(0);
    say("Go get the ball");
}

void TrainingPopUps::show(const Handle<GameObject>& go, bool shown) {
    // Update calls this every frame during the dunk step, so SetActive is called only on a real
    // change.
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

void TrainingPopUps::showShoot(bool shown) {
    show(shootBtn, shown);
    show(tapShootBtn, shown);
}

void TrainingPopUps::say(const std::string& text) {
    if (message) message->setText(text);
}

// Shows the button, then swings its scale towards 1.2 and back until stopPulse ends it. Ignoring
// the time scale keeps the hint moving while game time is slowed or stopped.
void TrainingPopUps::pulse(const Handle<GameObject>& go) {
    if (!go) return;
    show(go, true);
    TweenParams p;
    p.duration = kPulseSeconds;
    p.easing = "easeOutBounce";
    p.loop = LoopType::PingPong;
    p.ignoreTimeScale = true;
    Tween::scaleTo(go.get(), Vector3(1.2f), p);
}

void TrainingPopUps::stopPulse(const Handle<GameObject>& go) {
    if (!go) return;
    Tween::stopAll(go.get());
    // The tween can be stopped in mid-swing, so the scale is put back to one by hand.
    go->transform().setLocalScale(Vec3::one);
}

// Serves both as the step's entry and as its re-entry after a reminder: FixedUpdate passes it to
// reminder() for NO_OWNER and for PASS, so it must stay harmless to call again.
void TrainingPopUps::passTutorial() {
    state = TS::PASS;
    pulse(passBtn);
    say("Press the Pass button to pass nearest player");
}

void TrainingPopUps::shotTutorial() {
    state = TS::SHOOT;
    showShoot(true);
    pulse(shootBtn);
    say("Move towards the left pole & press the Shoot button to bucket");
}

// The pulse shows the dunk button at first, but from the next frame with a ball holder Update
// decides between button and ring by distance.
void TrainingPopUps::dunkTutorial() {
    state = TS::DUNK;
    showShoot(false);
    pulse(dunkBtn);
    show(dunkArea, true);
    say("Move inside dunk line with a ball");
}

void TrainingPopUps::cameraTutorial() {
    state = TS::CAMERA;
    pulse(cameraBtn);
    say("Press Camera button to view 2 other camera angles.");
}

void TrainingPopUps::callPassMethod() {
    invoke(3.0f, [this] { passTutorial(); }, "passTutorial");
}

void TrainingPopUps::passPerformed() {
    // The state stays PASS for the 3 seconds before the shot step, so the pending flag is what
    // turns away a second pass in that time.
    if (state != TS::PASS || nextStepPending_) return;
    nextStepPending_ = true;
    show(passBtn, false);
    say("Great Pass ");
    stopPulse(passBtn);
    invoke(3.0f, [this] { nextStepPending_ = false; shotTutorial(); }, "shotTutorial");
}

void TrainingPopUps::shootPerformed() {
    if (state != TS::SHOOT) return;
    if (inGame) inGame->resetMyPlayerPositions();
    // Leaving SHOOT at once rejects a repeated call and also silences the shoot reminder, since
    // FixedUpdate has no case for SHOOT_PERFORMED.
    state = TS::SHOOT_PERFORMED;
    nextStepPending_ = true;
    showShoot(false);
    stopPulse(shootBtn);
    say("Great Shoot");
    // The flag has to drop before the dunk step begins, because dunkPerformed refuses to act while
    // it is set.
    invoke(2.0f, [this] { nextStepPending_ = false; dunkTutorial(); }, "dunkTutorial");
}

// As with the pass, the state does not change until the timer runs, so the pending flag guards the
// 3-second gap. The pass, shoot and dunk buttons come back here for the rest of the session.
void TrainingPopUps::dunkPerformed() {
    if (state != TS::DUNK || nextStepPending_) return;
    nextStepPending_ = true;
    show(passBtn, true);
    showShoot(true);
    show(dunkBtn, true);
    show(dunkArea, false);
    say("Great Dunk");
    stopPulse(dunkBtn);
    invoke(3.0f, [this] { nextStepPending_ = false; cameraTutorial(); }, "cameraTutorial");
}

void TrainingPopUps::cameraTutorialPerformed() {
    // Camera presses outside the camera step (or once it is done) finish nothing.
    if (state != TS::CAMERA) return;
    say("Great Job.");
    stopPulse(cameraBtn);
    // Set before the closing routine starts, so further camera presses fail the check above and
    // the routine is started once.
    state = TS::FINISHED;
    finishedTutorial();
}

void TrainingPopUps::finishedTutorial() { StartCoroutine(closing()); }

// Runs as a coroutine over 2 + 3 + 3 = 8 seconds, one message per wait, and only then unlocks the
// tutorial and loads the menu.
Routine TrainingPopUps::closing() {
    co_await WaitForSeconds(2.0f);
    say("Good Job.\n your training has been completed.");
    if (inGame) inGame->resetMyPlayerPositions();
    co_await WaitForSeconds(3.0f);
    if (message) {
        say(" play the training mode again to get more out of it.");
        if (auto* tw = message->GetComponent<TypewriterEffect>()) tw->ResetToBeginning();
        else message->gameObject()->AddComponent<TypewriterEffect>();
    }
    co_await WaitForSeconds(3.0f);
    disablePopUpMenu();
}

void TrainingPopUps::disablePopUpMenu() {
    GameConstants::unlockTutorial("HowToPlay");
    ControllerScript::AutoReplayOnOff(0);
    ControllerScript::LoadMenuScene();
    gameObject()->SetActive(false);
}

void TrainingPopUps::playerOutOfBound() {
    if (errors) errors->setText(kOutOfBound);
    invoke(kErrorSeconds, [this] {
        // The label is checked again because it may have been destroyed during the delay.
        if (errors) errors->setText("");
    }, "clearErrors");
}

// Works as a latch. Past the limit it shows the text and arms callMethod; once the loose time is
// back within the limit, it re-enters the step once to restore its message and buttons. In the
// pass step, 1.2 loose seconds exceed the limit of 1, and a pick-up resets the time to 0 and calls
// passTutorial a single time.
void TrainingPopUps::reminder(float limit, const char* text, void (TrainingPopUps::*reentry)(), bool hideCamera) {
    if (ballTimeWithoutPlayer > limit) {
        say(text);
        if (hideCamera) show(cameraBtn, false);
        callMethod = true;
    } else if (callMethod) {
        (this->*reentry)();
        callMethod = false;
    }
}

void TrainingPopUps::FixedUpdate() {
    Sphere* ball = ballComponent.get();
    if (!ball) return;
    // Counts unbroken loose time; a single physics step with an owner sets it back to zero.
    if (!ball->owner) ballTimeWithoutPlayer += Time::fixedDeltaTime;
    else ballTimeWithoutPlayer = 0.0f;

    switch (state) {
        // This is how the tutorial gets going: with a limit of 0 the first loose physics step arms
        // the latch, and the first owner after it triggers the pass step.
        case TS::NO_OWNER: reminder(0.0f, kNoOwnerReminder, &TrainingPopUps::passTutorial); break;
        case TS::PASS: reminder(1.0f, kPassReminder, &TrainingPopUps::passTutorial); break;
        case TS::SHOOT: reminder(3.0f, kShootReminder, &TrainingPopUps::shotTutorial); break;
        case TS::DUNK: reminder(2.0f, kDunkReminder, &TrainingPopUps::dunkTutorial); break;
        case TS::CAMERA: reminder(2.0f, kCameraReminder, &TrainingPopUps::cameraTutorial, true); break;
        default: break;
    }
    // Three presses complete the camera step. The count is cleared even when another step ignores
    // the call, so those three are used up.
    if (cameraBtnCount >= 3) {
        cameraTutorialPerformed();
        cameraBtnCount = 0;
    }
}

void TrainingPopUps::Update() {
    if (state != TS::DUNK) return;
    Sphere* ball = ballComponent.get();
    GameObject* holder = ball ? ball->owner.get() : nullptr;
    // With the ball loose nothing is touched, which leaves the pick-up reminder from FixedUpdate
    // on screen.
    if (!holder) return;
    const Player* p = holder->GetComponent<Player>();
    // The comparison is strict, so a distance of exactly 9 is still outside. An opponent holding
    // the ball, or a player taking a throw-in, also falls through to the branch that hides the
    // button.
    if (ball->goalDistanceFromPlayer < kDunkDistance && holder->CompareTag(Tags::kPlayerTeam) &&
        !(p && p->state == Player::Player_State::THROW_IN)) {
        show(dunkBtn, true);
        show(dunkArea, false);
        say("press & hold dunk button to dunk");
    } else {
        show(dunkBtn, false);
        show(dunkArea, true);
        say("move inside dunk line with a ball");
    }
}
