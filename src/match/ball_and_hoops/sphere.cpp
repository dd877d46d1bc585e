// The ball: height guard, input flags, spin, and who steers and who defends, every frame.
#include "match/ball_and_hoops/sphere.h"

#include <limits>

#include "game_state/tags.h"
#include "game_state/court_layout.h"
#include "game_state/game_difficulty_parameters.h"
#include "game_state/game_mode_manager.h"
#include "match/hud/hudmanager_script.h"
#include "match/state/in_game_state.h"
#include "match/players/player.h"
#include "game_state/team_management_script.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"

namespace {
using GS = InGameState::GameState;
using PS = Player::Player_State;


HudmanagerScript* hudManager() {
    GameObject* go = GameObject::FindWithTag(Tags::kHudManager);
    return go ? go->GetComponent<HudmanagerScript>() : nullptr;
}
}  // namespace

Rigidbody* Sphere::rigidbody() const { return GetComponent<Rigidbody>(); }

Player* Sphere::ownerPlayer() const { return playerOf(owner.get()); }

float Sphere::localDistanceTo(const Vector3& p) const {
    const Vector3 s = transform().lossyScale();
    const float scale = s.x != 0.0f ? s.x : 1.0f;
    return Vec3::distance(transform().position(), p) / scale;
}

void Sphere::Start() {
    players.clear();
    oponents.clear();
    for (GameObject* g : GameObject::FindGameObjectsWithTag(Tags::kPlayerTeam)) players.emplace_back(g);
    for (GameObject* g : GameObject::FindGameObjectsWithTag(Tags::kOponentTeam)) oponents.emplace_back(g);
    if (GameObject* m = GameObject::FindWithTag(Tags::kPlayerSelected)) blobPlayerSelected = m;
    if (GameObject* cam = GameObject::FindWithTag(Tags::kMainCamera)) inGame = cam->GetComponent<InGameState>();
    if (GameObject* j = GameObject::FindWithTag(Tags::kJoystick)) joystick = j;
    opponentPlayerWaitingTime = 5.0f;
}

void Sphere::Update() {
    Transform& tf = transform();
    Rigidbody* rb = rigidbody();
    Vector3 pos = tf.position();
    if (pos.y < 0.0f || pos.y > CourtLayout::ballHeightGuard) {
        Debug::Logf("Ball Gone Outside : ({:.2f}, {:.2f}, {:.2f})", pos.x, pos.y, pos.z);
        if (rb) rb->setVelocity(Vec3::zero);
        tf.setPosition({pos.x, 3.0f, pos.z});
    }

    GameObject* holder = owner.get();
    if (holder && inGame) inGame->lastTouched = holder;
    stealProofLeft = holder ? std::max(0.0f, stealProofLeft - Time::deltaTime) : 0.0f;

    if (!dunkButtonEnded) {
        fVertical = Input::GetAxis("Vertical");
        fHorizontal = Input::GetAxis("Horizontal");
    }

    bShootButton = bBlockButton = bPassButton = false;
    bBlockButton = Input::GetKeyUp(KeyCode::Space) || blockButtonEnded;
    bPassButton = Input::GetKey(KeyCode::Z) || passButtonEnded;
    if (Input::GetKeyDown(KeyCode::C)) {
        if (auto* hud = hudManager()) hud->dunkButtonClicked();
    } else if (Input::GetKeyUp(KeyCode::C) && !dunkButtonEnded) {
        // C let go while the run-up to the hoop is on leaves it on, as letting go of the DUNK
        // button does: the tap-shot it called turned a dunk asked for at the prompt into a shot
        // from wherever the carrier was when the key came up.
        if (auto* hud = hudManager()) hud->shootButtonClicked();
    }
    // X is the large SHOOT button (the shot goes while it is held), V the TAP SHOOT button.
    if (Input::GetKeyDown(KeyCode::X)) {
        if (auto* hud = hudManager()) hud->throwButtonClicked();
    } else if (Input::GetKeyUp(KeyCode::X)) {
        if (auto* hud = hudManager()) hud->throwButtonReleased();
    }
    if (Input::GetKeyDown(KeyCode::V))
        if (auto* hud = hudManager()) hud->shootButtonClicked();
    if (dunkButtonEnded)
        isdunkShoot = true;
    else
        bShootButton = Input::GetKey(KeyCode::X) || shootButtonEnded;

    holder = owner.get();
    if (holder && rb && !rb->isKinematic()) {
        const bool userHolder = holder->CompareTag(Tags::kPlayerTeam);
        if (!userHolder || (fHorizontal == 0.0f && fVertical == 0.0f)) rb->setAngularVelocity(Vec3::zero);
    }

    if (inGame && inGame->state == GS::PLAYING) {
        ActivateNearestPlayer();
        holder = owner.get();
        if (!holder || holder->CompareTag(Tags::kPlayerTeam)) ActivateNearestOponent();
    }

    placeMarker();
}

void Sphere::placeMarker() {
    if (!blobPlayerSelected) return;
    // The ring marks the player the stick steers, or our thrower while he aims; with nobody
    // steered it is not left behind on the floor.
    GameObject* marked = nullptr;
    if (inGame && inGame->state == GS::THROW_IN_CHASING) {
        GameObject* holder = owner.get();
        if (holder && holder->CompareTag(Tags::kPlayerTeam)) marked = holder;
    } else if (inGame && inGame->state == GS::PLAYING && lastCandidatePlayer) {
        marked = inputPlayer.get();
    }
    if (marked && !marked->activeInHierarchy()) marked = nullptr;
    if (blobPlayerSelected->activeSelf() != (marked != nullptr)) blobPlayerSelected->SetActive(marked != nullptr);
    if (!marked) return;
    const Vector3 p = marked->transform().position();
    const Vector3 spot{p.x, 0.3f, p.z};
    Transform& mt = blobPlayerSelected->transform();
    mt.setPosition(spot);
    if (fHorizontal != 0.0f || fVertical != 0.0f) mt.LookAt(spot + Vector3(fHorizontal, 0.0f, fVertical));
}

void Sphere::ActivateNearestPlayer() {
    // On the training court nobody else fetches a loose ball: past the usual reach of 5 the
    // stick takes the nearest of ours, or the ball would lie there for good.
    const bool anyDistance = GameModeManager::mode == GameModeManager::GameMode::TRAINING && !owner;
    GameObject* found = nullptr;
    float best = anyDistance ? std::numeric_limits<float>::infinity() : 5.0f;
    // Our carrier keeps the stick: a team-mate a little nearer the ball as it bounces from his
    // hand took it, and the carrier, no longer steered, stood still holding the ball for good.
    if (Player* c = ownerPlayer(); c && c->isUserPlayer() && !c->temporallyUnselectable && owner->activeInHierarchy()) {
        found = owner.get();
        best = -1.0f;
    }
    for (const auto& h : players) {
        Player* p = playerOf(h.get());
        if (!p || !h->activeInHierarchy() || p->temporallyUnselectable) continue;
        float d = localDistanceTo(h->transform().position());
        if (d < best) {
            best = d;
            found = h.get();
        }
    }
    timeToSelectAgain += Time::deltaTime;
    if (timeToSelectAgain > 0.5f) {
        timeToSelectAgain = 0.0f;
        inputPlayer = found;
        lastCandidatePlayer = found;
    }
    if (inputPlayer && lastCandidatePlayer) {
        if (Player* ip = playerOf(inputPlayer.get())) {
            if (ip->state == PS::MOVE_AUTOMATIC || ip->state == PS::RESTING || ip->state == PS::CONTROLLING)
                ip->state = PS::CONTROLLING;
        }
    }
}

void Sphere::ActivateNearestOponent() {
    GameObject* found = nullptr;
    float best = 5.0f;
    for (const auto& h : oponents) {
        Player* p = playerOf(h.get());
        if (!p || !h->activeInHierarchy() || p->temporallyUnselectable) continue;
        p->state = PS::MOVE_AUTOMATIC;
        float d = localDistanceTo(h->transform().position());
        if (d < best) {
            best = d;
            found = h.get();
        }
    }
    if (found) {
        setPlayerWaitingToStealBall(found);
    } else {
        for (const auto& h : oponents)
            if (h && h->activeInHierarchy()) {
                setPlayerWaitingToStealBall(h.get());
                break;
            }
    }
}

void Sphere::setPlayerWaitingToStealBall(GameObject* candidate) {
    Player* p = playerOf(candidate);
    if (!p) return;
    GameObject* holder = owner.get();
    const bool userHolder = holder && holder->CompareTag(Tags::kPlayerTeam);
    const bool stickAtRest = fHorizontal == 0.0f && fVertical == 0.0f;
    if (GameDifficultyParameters::oppenentPlayerWaitingToStoleBall && userHolder && stickAtRest) {
        opponentPlayerWaitingTime -= 2.0f * Time::deltaTime;
        p->state = opponentPlayerWaitingTime <= 0.0f ? PS::STOLE_BALL : PS::WAITING_TO_STOLE_BALL;
    } else if (inGame && !inGame->lastTouched) {
        opponentPlayerWaitingTime -= 2.0f * Time::deltaTime;
        if (opponentPlayerWaitingTime <= 0.0f) p->state = PS::STOLE_BALL;
    } else {
        p->state = PS::STOLE_BALL;
        opponentPlayerWaitingTime = TeamManagementScript::ENEMY_DEFENCE_VALUE;
    }
}

void Sphere::resetValues() { isdunkShoot = false; }

void Sphere::OnCollisionEnter(const Collision& c) {
    if (c.gameObject && c.gameObject->name == "Plane" && isdunkShoot) invoke(1.5f, [this] { resetValues(); });
}
