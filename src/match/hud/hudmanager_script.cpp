// The match controls: each press or release sets or clears a flag the ball reads every frame.
#include "match/hud/hudmanager_script.h"

#include <cmath>
#include <limits>
#include <string>

#include "game_state/tags.h"
#include "game_state/game_mode_manager.h"
#include "match/camera/camera_game.h"
#include "match/hud/hud_script.h"
#include "match/state/in_game_state.h"
#include "menu_kit/screen_kit.h"
#include "match/players/player.h"
#include "match/replay/replay_recorder.h"
#include "match/ball_and_hoops/ring.h"
#include "match/ball_and_hoops/sphere.h"
#include "match/training/training_pop_ups.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/input/input.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/ui_label.h"

namespace {
bool inTraining() { return GameModeManager::mode == GameMode::TRAINING; }

// An empty handle is ignored, and SetActive runs only on a change. That lets LateUpdate call this
// every frame without switching an object that is already in the wanted state.
void setShown(const Handle<GameObject>& go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

void setLabel(const Handle<UILabel>& label, const std::string& text) {
    if (label) label->setText(text);
}
}  // namespace

namespace {
// A flat translucent disc on the floor under a hoop, shown while a dunk run-up is in range.
GameObject* makeDunkMarker(const std::string& name, const Vector3& hoop) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "DunkRangeDisc";
    constexpr int kSegments = 32;
    constexpr float kRadius = 2.5f;
    mesh->positions.push_back(Vec3::zero);
    mesh->normals.push_back(Vec3::up);
    mesh->uvs.push_back({0.5f, 0.5f});
    // The loop includes kSegments itself, so the rim gets 33 points and the last lies on the
    // first. With the centre at index 0 the rim fills indices 1 to 33, and the circle closes
    // without wrapping an index.
    for (int i = 0; i <= kSegments; ++i) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(i) / kSegments;
        mesh->positions.push_back({kRadius * std::cos(a), 0.0f, kRadius * std::sin(a)});
        mesh->normals.push_back(Vec3::up);
        mesh->uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    // Each triangle joins the centre to two neighbouring rim points; for i = 32 it uses 33, the
    // last vertex. Listing i + 1 before i makes the face point up, in agreement with the normals;
    // swapping them would turn the disc over.
    for (uint32_t i = 1; i <= kSegments; ++i) mesh->indices.insert(mesh->indices.end(), {0u, i + 1, i});
    mesh->recalculateBounds();
    GameObject* go = GameObject::Create(name);
    // The hoop gives only x and z. The height of 0.02 keeps the disc from lying in the same plane
    // as a floor at zero, where the two would flicker.
    go->transform().setPosition({hoop.x, 0.02f, hoop.z});
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    auto mat = std::make_shared<Material>("Transparent/Diffuse");
    mat->color = Color(1.0f, 0.55f, 0.1f, 0.45f);
    r->setSharedMaterial(mat);
    // It starts hidden, and LateUpdate decides when it shows.
    go->SetActive(false);
    return go;
}
}  // namespace

void HudmanagerScript::Start() {
    // Markers by round parity: round 1 (count 1) attacks the hoop that starts as "OponentRing".
    const char* ringTags[2] = {"PlayerRing", "OponentRing"};
    for (int i = 0; i < 2; ++i) {
        GameObject* hoop = GameObject::FindWithTag(ringTags[i]);
        if (!hoop) continue;
        // A slot that is already filled keeps its marker. A hoop that was not found leaves its
        // slot empty, which setShown accepts.
        if (!playerDunkTexture[i]) playerDunkTexture[i] = makeDunkMarker("DunkRangeMarker" + std::to_string(i), hoop->transform().position());
        // The hoops share the HUD's points label.
        if (auto* ring = hoop->GetComponent<Ring>(); ring && !ring->scoreStatus)
            if (GameObject* l = GameObject::Find("ScoreStatus")) ring->scoreStatus = l->GetComponent<UILabel>();
    }
    if (inTraining()) HideHudScoresInTrainingMode();
    // Without the scores' panel the training clock keeps a backing of its own.
    setShown(trainingClockPanel, inTraining());
    // The starting view depends on the mode, but the button's number starts at 1 either way.
    // showCameraView relies on this same choice when it turns a view into a number.
    Camera_Game::state = GameModeManager::mode == GameMode::QUICK_MATCH ? Camera_Game::CameraState::LOW_CAMERA
                                                                        : Camera_Game::CameraState::NORMAL;
    setLabel(cameraName, std::to_string(cameraCount));
    if (!sphere) sphere = GameObject::FindWithTag(Tags::kBall);
    // LateUpdate and most of the button handlers work through this cached component, and without
    // it they do nothing.
    if (sphere) ballComponent = sphere->GetComponent<Sphere>();
    if (GameObject* cam = GameObject::FindWithTag(Tags::kMainCamera)) inGame = cam->GetComponent<InGameState>();
    if (inGame) setLabel(dunkNo, std::to_string(inGame->totalPlayerDunks));
}

void HudmanagerScript::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    // An open panel (pause, summary, half time) takes the back key itself.
    if (FindObjectOfType<ModalPanel>()) return;
    // The pause button's own rule applies: nothing while the game already stands still.
    if (GameObject* button = GameObject::Find("PauseButton"))
        if (auto* b = button->GetComponent<HudScript>()) b->OnClick();
}

void HudmanagerScript::LateUpdate() {
    Sphere* ball = ballComponent.get();
    if (!ball) return;
    InGameState* game = inGame.get();
    GameObject* holder = ball->owner.get();

    if (!inTraining()) {
        GameObject* block = game ? game->blockButton.get() : nullptr;
        // A loose ball counts as defending, so block shows both when nobody holds the ball and
        // when the opponents do.
        if (!holder || holder->CompareTag(Tags::kOponentTeam)) {
            if (block && !block->activeSelf()) block->SetActive(true);
            setShown(passButton, false);
            // The flag of the button that is hidden is cleared as well, so a press still held when
            // possession changes cannot go on counting as a pass. The other branch does the same
            // for block.
            ball->passButtonEnded = false;
        } else {
            setShown(passButton, true);
            if (block && block->activeSelf()) block->SetActive(false);
            ball->blockButtonEnded = false;
        }
    }

    // Our throw-in waits for PASS: say so, and make the button pulse.
    const bool throwInWaits = game && game->state == InGameState::GameState::THROW_IN_CHASING && holder &&
                              holder->CompareTag(Tags::kPlayerTeam);
    setShown(throwInPrompt, throwInWaits);
    // The prompt names PASS: the button shows whenever the game waits on it, in training too,
    // where the tutorial otherwise decides; the tutorial's choice comes back after the throw.
    if (throwInWaits && passButton && !passButton->activeSelf()) {
        setShown(passButton, true);
        // Outside training the possession step above has already shown the button, so this branch
        // runs only in training. The flag remembers that the throw-in, not the tutorial, put the
        // button there.
        passShownForThrowIn_ = true;
    } else if (!throwInWaits && passShownForThrowIn_) {
        passShownForThrowIn_ = false;
        if (inTraining() && TrainingPopUps::state != TrainingPopUps::TutorialState::FINISHED) setShown(passButton, false);
    }
    if (TweenScale* pulse = passPulse.get(); pulse && pulse->enabled() != throwInWaits) {
        pulse->setEnabled(throwInWaits);
        // The tween can stop anywhere between 1 and 1.15, so the scale is put back by hand or the
        // button would stay enlarged.
        if (!throwInWaits) pulse->transform().setLocalScale(Vec3::one);
    }
    const bool keys = Input::keyboardPresent();
    for (const auto& k : keyHints) setShown(k, keys);

    const float goalDistance = holderGoalDistance();
    // The dunk-range marker of the end the user's side attacks this round.
    const bool markerOn = goalDistance < 12.0f && ball->dunkButtonEnded && Time::timeScale == 1.0f;
    // The remainder of a negative number is negative in C++, so 2 is added before the second
    // remainder: -1 gives 1, never an index of -1. Round 1 gives 1, round 2 gives 0.
    const int inUse = game ? ((game->roundCount % 2) + 2) % 2 : 0;
    for (int i = 0; i < 2; ++i) setShown(playerDunkTexture[i], markerOn && i == inUse);

    // The tutorial owns the buttons until it is done.
    if (inTraining() && TrainingPopUps::state != TrainingPopUps::TutorialState::FINISHED) return;

    const int dunksLeft = game ? game->totalPlayerDunks : 0;
    bool canDunk = false;
    // The dunk button needs our own holder, a dunk left and a distance strictly below 9: at 8.5 it
    // can show, at 9.0 it cannot. The marker's limit is wider, at 12.
    if (holder && holder->CompareTag(Tags::kPlayerTeam) && goalDistance < 9.0f && dunksLeft > 0) {
        const Player* p = holder->GetComponent<Player>();
        canDunk = !p || p->state != Player::Player_State::THROW_IN;
    }
    setShown(dunkAvailabilty, canDunk);
    setShown(dunkButton, canDunk);
    // The dunks left, at every moment (a dunk that scores takes one at once).
    const std::string left = std::to_string(dunksLeft);
    if (dunkNo && dunkNo->text() != left) setLabel(dunkNo, left);
}

// Measured from the ball to the holder's dunk target. When the ball, holder, Player or target is
// missing the result is infinity, so the range tests in LateUpdate fail without a separate check.
float HudmanagerScript::holderGoalDistance() const {
    const Sphere* ball = ballComponent.get();
    GameObject* holder = ball ? ball->owner.get() : nullptr;
    const Player* p = holder ? holder->GetComponent<Player>() : nullptr;
    if (!p || !p->dunkTransformation) return std::numeric_limits<float>::infinity();
    return Vec3::distance(ball->transform().position(), p->dunkTransformation->transform().position());
}

void HudmanagerScript::passButtonClicked() {
    if (ballComponent) ballComponent->passButtonEnded = true;
}
void HudmanagerScript::passButtonReleased() {
    if (ballComponent) ballComponent->passButtonEnded = false;
}
void HudmanagerScript::blockButtonClicked() {
    if (ballComponent) ballComponent->blockButtonEnded = true;
}
void HudmanagerScript::blockButtonReleased() {
    if (ballComponent) ballComponent->blockButtonEnded = false;
}

void HudmanagerScript::throwButtonClicked() {
    if (!sphere) return;
    if (auto* s = sphere->GetComponent<Sphere>()) s->shootButtonEnded = true;
}

// Ends a held shot and is also the delayed end of a tapped one. It drops a pending dunk too, and
// resets the speed factor that dunkButtonClicked raised.
void HudmanagerScript::throwButtonReleased() {
    if (ballComponent) {
        ballComponent->shootButtonEnded = false;
        ballComponent->dunkButtonEnded = false;
    }
    Player::playerSpeedFactor = 0.0f;
}

// A tap has no release to wait for, so the shot flag is set here and throwButtonReleased is
// scheduled to clear it one second later. A dunk under way is cancelled first.
void HudmanagerScript::shootButtonClicked() {
    if (ballComponent) {
        ballComponent->shootButtonEnded = true;
        ballComponent->dunkButtonEnded = false;
    }
    Player::playerSpeedFactor = 0.0f;
    invoke(1.0f, [this] { throwButtonReleased(); }, "throwButtonReleased");
}

void HudmanagerScript::dunkButtonClicked() {
    if (!ballComponent) return;
    // The button's visibility dates from the last LateUpdate and the ball may have changed hands
    // since, so the holder is checked again before the speed factor, shared by all players, is
    // raised.
    GameObject* holder = ballComponent->owner.get();
    if (!holder || !holder->CompareTag(Tags::kPlayerTeam)) return;
    Player::playerSpeedFactor = 3.0f;
    ballComponent->dunkButtonEnded = true;
}

// Lifting the finger does not call off the dunk: in this class the flag stays set until one of the
// shooting handlers clears it.
void HudmanagerScript::dunkButtonReleased() {}

void HudmanagerScript::joystickDummyButtonClicked() { setShown(joystickDummyButton, false); }

void HudmanagerScript::replayButtonClicked() {
    if (GameObject* hoop = GameObject::FindWithTag(Tags::kPlayerRing))
        if (auto* ring = hoop->GetComponent<Ring>()) ring->hideReplayButton();
    if (auto* rec = ReplayRecorder::instance()) rec->play();
}

void HudmanagerScript::changeCameraAngle() {
    // The number runs 1, 2, 3 and back to 1, while the view below steps through its own cycle of
    // three. Equal lengths keep the two in step whichever view came first.
    if (cameraCount > 2) {
        cameraCount = 1;
    } else {
        ++cameraCount;
        if (inTraining())
            if (TrainingPopUps* t = TrainingPopUps::instance()) ++t->cameraBtnCount;
    }
    setLabel(cameraName, std::to_string(cameraCount));
    using CS = Camera_Game::CameraState;
    switch (Camera_Game::state) {
        case CS::NORMAL: Camera_Game::state = CS::LOW_CAMERA; break;
        case CS::LOW_CAMERA: Camera_Game::state = CS::BEHIND; break;
        default: Camera_Game::state = CS::NORMAL; break;
    }
    if (GameObject* cam = GameObject::FindWithTag(Tags::kMainCamera))
        if (auto* c = cam->GetComponent<Camera_Game>()) c->updateCameraStates();
}

void HudmanagerScript::showCameraView(Camera_Game::CameraState view) {
    using CS = Camera_Game::CameraState;
    // The button's numbers count presses from the view the HUD starts in.
    const CS cycle[3] = {CS::NORMAL, CS::LOW_CAMERA, CS::BEHIND};
    // A quick match starts one place into the cycle, so there LOW_CAMERA is 1, BEHIND is 2 and
    // NORMAL is 3, as (1 + 2) % 3 is 0. In the other modes NORMAL is 1.
    const int first = GameModeManager::mode == GameMode::QUICK_MATCH ? 1 : 0;
    for (int i = 0; i < 3; ++i)
        if (cycle[(first + i) % 3] == view) cameraCount = i + 1;
    Camera_Game::state = view;
    setLabel(cameraName, std::to_string(cameraCount));
    if (GameObject* cam = GameObject::FindWithTag(Tags::kMainCamera))
        if (auto* c = cam->GetComponent<Camera_Game>()) c->updateCameraStates();
}

// Switching off the group also hides its children, the team names and the clock's usual panel. The
// clock is a separate object and stays visible.
void HudmanagerScript::HideHudScoresInTrainingMode() {
    if (GameObject* scores = GameObject::FindWithTag(Tags::kHudScores)) scores->SetActive(false);
}
