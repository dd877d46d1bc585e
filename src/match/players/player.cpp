// Player state machine: per-frame behaviour of every state, steering, the computer's attack, positioning and contacts.
#include "match/players/player.h"

#include <cmath>
#include <cstring>

#include "content/player_clips.h"
#include "game_state/tags.h"
#include "game_state/game_mode_manager.h"
#include "content/player_rig.h"
#include "match/camera/camera_game.h"
#include "game_state/court_layout.h"
#include "match/state/in_game_state.h"
#include "match/state/match_events.h"
#include "match/presentation/sound_effect_manager.h"
#include "match/ball_and_hoops/sphere.h"
#include "match/training/training_pop_ups.h"
#include "game_state/team_management_script.h"
#include "platform/animation/animation.h"
#include "platform/physics/physics.h"
#include "menu_kit/screen_kit.h"

namespace {
using GS = InGameState::GameState;
using GM = GameModeManager::GameMode;

// Uniform in [a, b): the random source's float draw includes b, so step just below it.
float rangeHalfOpen(float a, float b) {
    float v = Random::Range(a, b);
    return v >= b ? std::nextafter(b, a) : v;
}

}  // namespace

bool Player::isUserPlayer() const { return gameObject()->CompareTag(Tags::kPlayerTeam); }

bool Player::holdsBall() const { return sphere && sphere->owner.get() == gameObject(); }

bool Player::clipPlaying(const char* name) const {
    if (!anim_) return false;
    // Every hint is looked at: constants that shared a slot picked from their addresses missed
    // each other every frame.
    for (const ClipHint& h : clipHints_)
        if (h.name == name) return h.state->enabled;
    const AnimationState* s = anim_->state(name);
    if (!s) return false;
    clipHints_[nextClipHint_] = {name, s};
    nextClipHint_ = (nextClipHint_ + 1) % clipHints_.size();
    return s->enabled;
}

void Player::Awake() {
    anim_ = GetComponent<Animation>();
    if (!anim_) {
        Debug::LogWarningf("Player '{}' has no Animation", gameObject()->name);
        return;
    }
    anim_->Play(PlayerClips::kIdle);
    auto speed = [this](const char* clip, float s) {
        if (AnimationState* st = anim_->state(clip)) st->speed = s;
    };
    speed("walk", 1.0f);
    speed("walk_control_ball", 1.0f);
    speed("idle_ball", 1.5f);
    speed("pass", kPassClipSpeed);
    speed("shoot", 1.0f);
    speed("dunk", 0.8f);
    speed("dunk2_", 0.8f);
    speed("dunk3_", 0.8f);
    speed("jump_with_ball", 1.0f);
    speed("block", 1.0f);
    if (AnimationState* st = anim_->state(PlayerClips::kBlock)) st->layer = 2;

    auto on = [this](const char* fn, void (Player::*m)()) {
        anim_->addEventHandler(fn, this, [this, m](const AnimationEvent&) { (this->*m)(); });
    };
    on("_EventPass", &Player::_EventPass);
    on("_EventEndPass", &Player::_EventEndPass);
    on("_EventThrow", &Player::_EventThrow);
    on("_EventDunkThrow", &Player::_EventDunkThrow);
    on("specialblockEffects", &Player::specialblockEffects);
    on("resetCameraPosition", &Player::resetCameraPosition);
    on("timeReset", &Player::timeReset);
}

void Player::Start() {
    if (GameModeManager::mode != GM::TRAINING && inGame && inGame->blockButton) inGame->blockButton->SetActive(true);
    invoke(0.01f, [this] { resetCapsuleColliders(); });
    PlayerRig::hideFirstChildRenderer(*gameObject());
    players.clear();
    oponents.clear();
    for (GameObject* g : GameObject::FindGameObjectsWithTag(Tags::kPlayerTeam)) players.emplace_back(g);
    for (GameObject* g : GameObject::FindGameObjectsWithTag(Tags::kOponentTeam)) oponents.emplace_back(g);
    resetPosition = initialTransform = transform().position();
    forwardReset = transform().forward();
    capsuleCollider = GetComponent<CapsuleCollider>();
    if (capsuleCollider) radiusCapsule = capsuleCollider->radius();
    if (nodeAnimationBall)
        nodeAnimationBall->transform().setPosition(transform().position() + Vec3::up + 0.5f * transform().forward());
}

Transform* Player::SearchHierarchyForBone(Transform* current, std::string_view name) {
    if (!current) return nullptr;
    if (current->gameObject()->name == name) return current;
    for (GameObject* ch : current->children())
        if (Transform* t = SearchHierarchyForBone(&ch->transform(), name)) return t;
    return nullptr;
}

void Player::TurnControlPlayer(const Vector3& target) {
    float a = Vec3::angle(target - transform().position(), transform().forward()) / 9.0f;
    float x = transform().InverseTransformPoint(target).x;
    if (x > 0.01f)
        transform().Rotate(Vec3::up, a);
    else if (x < 0.01f)
        transform().Rotate(Vec3::up, -a);
}

bool Player::NoOneInFront(const std::vector<Handle<GameObject>>& list) const {
    // The inverse made once for the whole list (InverseTransformPoint's own steps).
    Matrix4 toLocal;
    bool made = false;
    for (const auto& h : list) {
        if (!h) continue;
        if (!made) {
            toLocal = transform().worldToLocalMatrix();
            made = true;
        }
        if ((toLocal * Vector4(h->transform().position(), 1.0f)).z > 0.0f) return true;
    }
    return false;
}

void Player::resetToInitialPosition() { transform().setPosition(initialTransform); }

void Player::resetCapsuleColliders() {
    if (capsuleCollider) capsuleCollider->setHeight(CourtLayout::capsuleHeight);
}

void Player::playRunWithBallAnimation() {
    if (!anim_) return;
    if (AnimationState* st = anim_->state(PlayerClips::kWalkControlBall))
        st->speed = (TeamManagementScript::PLAYER_QUICKNESS_VALUE + playerSpeedFactor) * 2.0f / 10.0f;
    if (!clipPlaying(PlayerClips::kWalkControlBall)) anim_->Play(PlayerClips::kWalkControlBall);
}

void Player::OpponentRunWithBallAnimation() {
    if (!anim_) return;
    if (AnimationState* st = anim_->state(PlayerClips::kWalkControlBall))
        st->speed = (TeamManagementScript::ENEMY_QUICKNESS_VALUE + enemySpeedFactor) * 2.0f / 10.0f;
    if (!clipPlaying(PlayerClips::kWalkControlBall)) anim_->CrossFade(PlayerClips::kWalkControlBall);
}

void Player::playPassClip() {
    // A throw-in's aim holds the clip at speed 0 until the throw; a throw-in given up before its
    // throw (another ball out, a round's end) left it so, and every later pass of this player
    // stood frozen in PASSING with the ball in his hands for the rest of the match.
    if (AnimationState* st = anim_->state(PlayerClips::kPass); st && st->speed <= 0.0f) st->speed = kPassClipSpeed;
    anim_->Play(PlayerClips::kPass);
}

void Player::playIdleWithBallAnimation() {
    if (!anim_ || isPlayingIdleWithBallAnimation()) return;
    anim_->Play(Random::RangeInclusive(0, 1) == 0 ? "idle_ball" : "idle_ball_2");
}

bool Player::isPlayingIdleWithBallAnimation() const { return clipPlaying(PlayerClips::kIdleBall) || clipPlaying(PlayerClips::kIdleBall2); }

bool Player::isPlayingShootBallAnimation() const {
    return clipPlaying(PlayerClips::kShootRotate) || clipPlaying(PlayerClips::kShoot) || clipPlaying(PlayerClips::kDunk) || clipPlaying(PlayerClips::kDunk2) ||
           clipPlaying(PlayerClips::kDunk3);
}

void Player::resetCameraPosition() {
    if (!inGame) return;
    if (auto* cam = inGame->GetComponent<Camera_Game>()) cam->isShooting = false;
}

void Player::timeReset() { kit::resumeTime(); }

void Player::walkStep(float f) {
    if (anim_) anim_->CrossFade(PlayerClips::kWalk);
    transform().setPosition(transform().position() + transform().forward() * f * Time::deltaTime * Speed);
}

void Player::faceFlat(const Vector3& p) {
    Transform& t = transform();
    const Vector3 pos = t.position();
    const Vector3 flat{p.x, pos.y, p.z};
    const Vector3 towards = flat - pos;
    if (Vec3::sqrMagnitude(towards) <= 1e-8f) return;
    // Compared by their bits: the same inputs give the same rotation, so the turn is skipped.
    const Quaternion parentRotation = t.parent() ? t.parent()->rotation() : Quat::identity;
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    if (faced_.valid && same(faced_.towards, towards) && same(faced_.parentRotation, parentRotation) &&
        same(faced_.local, t.localRotation()))
        return;
    t.LookAt(flat);
    faced_ = {towards, parentRotation, t.localRotation(), true};
}

void Player::arrive() {
    state = Player_State::RESTING;
    if (!isUserPlayer() && GameModeManager::mode == GM::QUICK_MATCH && inGame) inGame->timeToSaqueOponent = -0.01f;
}

void Player::carryBall() {
    Rigidbody* rb = sphere->rigidbody();
    Transform& ball = sphere->transform();
    if (clipPlaying(PlayerClips::kShootRotate)) {
        const AnimationState* st = anim_->state(PlayerClips::kShootRotate);
        Transform* finger = SearchHierarchyForBone(&transform(), "Bip001 R Finger0");
        if (st && st->normalizedTime() < 0.7f && finger)
            ball.setPosition(finger->position());
        else if (nodeAnimationBall)
            ball.setPosition(nodeAnimationBall->transform().position());
        if (rb) rb->setIsKinematic(true);
        return;
    }
    const bool dribble = isPlayingIdleWithBallAnimation() || clipPlaying(PlayerClips::kWalkControlBall);
    bool ballClip = dribble || clipPlaying(PlayerClips::kPass) || clipPlaying(PlayerClips::kPassSideline) ||
                    isPlayingShootBallAnimation() || clipPlaying(PlayerClips::kJumpWithBall);
    if (ballClip) {
        if (nodeAnimationBall) ball.setPosition(dribble ? shieldedBall(nodeAnimationBall->transform().position())
                                                        : nodeAnimationBall->transform().position());
        if (rb) rb->setIsKinematic(true);
    } else {
        if (nodeAnimationBall)
            nodeAnimationBall->transform().setPosition(transform().position() + Vec3::up + 0.5f * transform().forward());
        if (rb) rb->setIsKinematic(false);
    }
}

Vector3 Player::shieldedBall(const Vector3& node) const {
    // The dribble keeps the ball on the side away from the nearest player of the other side, so
    // a defender beside the carrier meets the carrier's body before the ball.
    const Transform& tf = transform();
    const Vector3 pos = tf.position();
    const auto& others = isUserPlayer() ? oponents : players;
    const GameObject* nearest = nullptr;
    float best = kShieldReach * kShieldReach;
    for (const auto& h : others) {
        const GameObject* o = h.get();
        if (!o || !o->activeInHierarchy()) continue;
        const float d = Vec3::sqrMagnitude(Vec3::horizontal(o->transform().position() - pos));
        if (d < best) {
            best = d;
            nearest = o;
        }
    }
    if (!nearest) return node;
    // Both points through one inverse (InverseTransformPoint's own steps).
    const Matrix4 toLocal = tf.worldToLocalMatrix();
    Vector3 local = Vector3(toLocal * Vector4(node, 1.0f));
    const Vector3 him = Vector3(toLocal * Vector4(nearest->transform().position(), 1.0f));
    if ((him.x > 0.0f) == (local.x > 0.0f)) local.x = -local.x;
    // One coming at him from in front: the ball is drawn back to the hip, behind the front of
    // the body he has to get round.
    if (him.z > 0.0f && best < kShieldPull * kShieldPull) {
        local.z = std::min(local.z, kShieldHipZ);
        local.x = local.x < 0.0f ? -kShieldHipX : kShieldHipX;
    }
    return tf.TransformPoint(local);
}

void Player::Update() {
    if (!sphere || !anim_) return;
    const Frame f{Time::deltaTime, sphere->owner.get(), sphere->transform().position()};
    const float dt = f.dt;
    GameObject* holder = f.holder;

    // A dunk is cut short when the other side takes the ball.
    if ((clipPlaying(PlayerClips::kDunk) || clipPlaying(PlayerClips::kDunk2) || clipPlaying(PlayerClips::kDunk3)) && holder &&
        holder->tag != gameObject()->tag) {
        Debug::Log("ball snatched while dunking process");
        for (const char* c : {PlayerClips::kDunk, PlayerClips::kDunk2, PlayerClips::kDunk3})
            if (AnimationState* st = anim_->state(c)) st->setNormalizedTime(1.0f);
        anim_->CrossFade(PlayerClips::kIdle);
    }

    if (holder == gameObject()) carryBall();

    switch (state) {
    case Player_State::MOVE_AUTOMATIC: caseMoveAutomatic(f); break;
    case Player_State::MOVE_PLAYER: caseMovePlayer(f); break;
    case Player_State::MOVE_PLAYER_TO_BALL: caseMovePlayerToBall(f); break;
    case Player_State::BACK_TO_INITIAL: caseBackToInitial(f); break;
    case Player_State::RESTING: caseResting(f); break;
    case Player_State::GO_ORIGIN: caseGoOrigin(f); break;
    case Player_State::CONTROLLING:
        if (isUserPlayer()) caseControlling();
        break;
    case Player_State::SHOOTING: caseShooting(f); break;
    case Player_State::STOLE_BALL: caseStoleBall(f); break;
    case Player_State::OPONENT_ATTACK:
        if (!isUserPlayer()) caseOponentAttack();
        break;
    case Player_State::WAIT_FOR_PASS: caseWaitForPass(f); break;
    case Player_State::WAITING_TO_STOLE_BALL: caseWaitingToStoleBall(f); break;
    default:  // PASSING, THROW_IN and the unused states: the clip or the match controller drives them
        break;
    }

    timeToBeSelectable -= dt;
    temporallyUnselectable = timeToBeSelectable >= 0.0f;
}

void Player::caseMoveAutomatic(const Frame& f) {
    Transform& tf = transform();
    const Vector3& ballPos = f.ballPos;
    if (Vec3::distance(tf.position(), currentPosition) > maxDistanceFromPosition) {
        TurnControlPlayer(currentPosition);
        walkStep(4.5f);
    } else {
        faceFlat(ballPos);
        anim_->Play(PlayerClips::kIdle);
    }
}

void Player::caseMovePlayer(const Frame& f) {
    Transform& tf = transform();
    const Vector3& ballPos = f.ballPos;
    faceFlat(ballPos);
    if (Vec3::distance(tf.position(), ballPos) > 5.0f)
        walkStep(4.0f);
    else
        arrive();
}

void Player::caseMovePlayerToBall(const Frame& f) {
    Transform& tf = transform();
    GameObject* holder = f.holder;
    const Vector3& ballPos = f.ballPos;
    faceFlat(ballPos);
    if (Vec3::distance(tf.position(), ballPos) > 2.0f || holder != playerToMove.get())
        walkStep(8.0f);
    else
        arrive();
}

void Player::caseBackToInitial(const Frame& f) {
    Transform& tf = transform();
    const Vector3& ballPos = f.ballPos;
    faceFlat(resetPosition);
    if (Vec3::distance(tf.position(), resetPosition) > 2.0f) {
        walkStep(4.5f);
    } else {
        state = Player_State::RESTING;
        faceFlat(ballPos);
        anim_->Play(PlayerClips::kIdle);
    }
}

void Player::caseResting(const Frame& f) {
    const float dt = f.dt;
    GameObject* holder = f.holder;
    const Vector3& ballPos = f.ballPos;
    faceFlat(ballPos);
    anim_->Play(PlayerClips::kIdle);
    timeResting += dt;
    if (timeResting > periodTimeResting) {
        timeResting = 0.0f;
        periodTimeResting = rangeHalfOpen(1.0f, 4.0f);
        if (GameModeManager::mode == GM::QUICK_MATCH && holder && holder->CompareTag(Tags::kPlayerTeam)) {
            float bound = 30.0f;
            for (const auto& h : players) {
                if (!h || h.get() == holder) continue;
                float d = sphere->localDistanceTo(h->transform().position());
                if (d < bound) {
                    if (Player* p = playerOf(h.get())) p->state = Player_State::MOVE_PLAYER;
                    bound = d;
                }
            }
        }
    }
}

void Player::caseGoOrigin(const Frame& f) {
    const float dt = f.dt;
    Transform& tf = transform();
    anim_->CrossFade(PlayerClips::kWalk);
    float d = Vec3::magnitude(tf.InverseTransformPoint(resetPosition));
    TurnControlPlayer(resetPosition);
    tf.setPosition(tf.position() + tf.forward() * 4.5f * dt * Speed);
    if (d < 0.5f) state = Player_State::RESTING;
}

void Player::caseShooting(const Frame& f) {
    GameObject* holder = f.holder;
    if (!isPlayingShootBallAnimation() && !clipPlaying(PlayerClips::kJumpWithBall)) {
        if (inGame)
            if (auto* cam = inGame->GetComponent<Camera_Game>()) cam->isShooting = true;
        sphere->shootButtonEnded = false;
        state = Player_State::MOVE_AUTOMATIC;
        if (auto* s = SoundEffectManager::instance()) s->playTackleSound();
    }
    // Only our own ball: another holder places it himself.
    if (holder == gameObject() && nodeAnimationBall) {
        if (Rigidbody* rb = sphere->rigidbody()) rb->setIsKinematic(true);
        sphere->transform().setPosition(nodeAnimationBall->transform().position());
    }
}

void Player::caseStoleBall(const Frame& f) {
    const float dt = f.dt;
    Transform& tf = transform();
    GameObject* holder = f.holder;
    const Vector3& ballPos = f.ballPos;
    TurnControlPlayer(ballPos);
    AnimationState* walk = anim_->state(PlayerClips::kWalk);
    const bool wasInGuard = inGuard_;
    inGuard_ = false;
    if (!holder) {
        tf.setPosition(tf.position() + tf.forward() * 4.5f * dt * Speed);
        if (walk) walk->speed = 0.9f;
    } else if (Vec3::sqrMagnitude(Vec3::horizontal(holder->transform().position() - tf.position())) <
                   kGuardDistance * kGuardDistance &&
               Vec3::sqrMagnitude(Vec3::horizontal(ballPos - holder->transform().position())) < 1.0f) {
        // Up to the carrier: he stands his ground in his guard, and now and then lunges a step
        // at the ball, rather than walking on through him. A carrier who runs at him runs into
        // his hands; one who moves away keeps the ball. The opponent's defence value is the
        // time a defender waits before he tries: between lunges he waits a part of it.
        // No lunge into a shot: the ball goes up out of his reach.
        const Player* carrier = playerOf(holder);
        if (carrier && carrier->state == Player_State::SHOOTING) guardLunge_ = 0.0f;
        if (guardLunge_ > 0.0f) {
            inGuard_ = true;
            guardLunge_ -= dt;
            // A reach with the arms, not a run into his body: it stops at arm's length.
            const float q = TeamManagementScript::ENEMY_QUICKNESS_VALUE;
            const float gap = Vec3::magnitude(Vec3::horizontal(holder->transform().position() - tf.position()));
            if (gap > kLungeReach) tf.setPosition(tf.position() + tf.forward() * std::min(q * dt * Speed, gap - kLungeReach));
            if (walk) walk->speed = q * 1.5f / 10.0f;
            if (!clipPlaying(PlayerClips::kWalk)) anim_->Play(PlayerClips::kWalk);
            return;
        }
        // Just up to him, he first takes his stance: the first lunge comes after a wait.
        if (!wasInGuard) guardWait_ = TeamManagementScript::ENEMY_DEFENCE_VALUE * kGuardWaitPerDefence * rangeHalfOpen(0.75f, 1.25f);
        inGuard_ = true;
        guardWait_ -= dt;
        if (guardWait_ <= 0.0f) {
            guardWait_ = TeamManagementScript::ENEMY_DEFENCE_VALUE * kGuardWaitPerDefence * rangeHalfOpen(0.75f, 1.25f);
            guardLunge_ = kGuardLungeSeconds;
        }
        // Between lunges he slides to stay between the carrier and the hoop the carrier attacks,
        // slower than he runs: a quick carrier gets round him.
        const Vector3 hp = holder->transform().position();
        Vector3 toGoal = carrier && carrier->dunkTransformation
                             ? Vec3::horizontal(carrier->dunkTransformation->transform().position() - hp)
                             : Vec3::horizontal(tf.position() - hp);
        if (Vec3::sqrMagnitude(toGoal) > 1e-6f) {
            // Off the line to the hoop, on the side he is on: a body right in that line takes
            // every shot (no throw clears a player's height), so a guard stands half a step aside.
            const Vector3 ahead = Vec3::normalized(toGoal);
            const Vector3 across{ahead.z, 0.0f, -ahead.x};
            const float side = Vec3::dot(tf.position() - hp, across) >= 0.0f ? 1.0f : -1.0f;
            const Vector3 spot = hp + (ahead * kGuardAheadCos + across * (side * kGuardAheadSin)) * kGuardDistance;
            const Vector3 step = Vec3::horizontal(spot - tf.position());
            const float len = Vec3::magnitude(step);
            const float most = kGuardSlide * TeamManagementScript::ENEMY_QUICKNESS_VALUE * dt * Speed;
            Vector3 p = tf.position();
            if (len > 1e-4f) p += step * (std::min(len, most) / len);
            // He goes round the carrier, not through him: never nearer than his stance.
            const Vector3 off = Vec3::horizontal(p - hp);
            const float r = Vec3::magnitude(off);
            const float keep = kGuardKeep * kGuardDistance;
            if (r < keep && r > 1e-4f) p = hp + off * (keep / r) + Vector3(0.0f, p.y - hp.y, 0.0f);
            tf.setPosition(p);
        }
        faceFlat(ballPos);
        if (!clipPlaying(PlayerClips::kGuard)) anim_->CrossFade(PlayerClips::kGuard);
        return;
    } else {
        const float q = TeamManagementScript::ENEMY_QUICKNESS_VALUE;
        tf.setPosition(tf.position() + tf.forward() * q * dt * Speed);
        if (walk) walk->speed = q * 1.5f / 10.0f;
    }
    if (!clipPlaying(PlayerClips::kWalk)) anim_->Play(PlayerClips::kWalk);
}

void Player::caseWaitForPass(const Frame& f) {
    const float dt = f.dt;
    const Vector3& ballPos = f.ballPos;
    anim_->Play(PlayerClips::kIdle);
    faceFlat(ballPos);
    timeToWaitPass += dt;
    if (timeToWaitPass > periodTimeToWaitPass) {
        state = Player_State::RESTING;
        timeToWaitPass = 0.0f;
    }
}

void Player::caseWaitingToStoleBall(const Frame& f) {
    const float dt = f.dt;
    Transform& tf = transform();
    GameObject* holder = f.holder;
    const Vector3& ballPos = f.ballPos;
    if (holder) {
        if (Vec3::sqrMagnitude(holder->transform().position() - tf.position()) <= 5.0f)
            tf.setPosition(tf.position() - tf.forward() * 4.0f * dt);
        else
            anim_->Play(PlayerClips::kGuard);
    } else {
        TurnControlPlayer(ballPos);
    }
}

void Player::caseControlling() {
    Sphere& ball = *sphere;
    if (ball.inputPlayer.get() != gameObject()) {
        state = Player_State::MOVE_AUTOMATIC;
        return;
    }
    Transform& tf = transform();
    const bool holds = holdsBall();
    if (ball.fVertical != 0.0f || ball.fHorizontal != 0.0f) {
        Transform* cam = inGame ? &inGame->transform() : nullptr;
        Vector3 right = cam ? cam->right() : Vec3::right;
        Vector3 fwd = cam ? cam->forward() : Vec3::forward;
        Vector3 target = tf.position() + right * ball.fHorizontal + fwd * ball.fVertical;
        const float q = TeamManagementScript::PLAYER_QUICKNESS_VALUE + playerSpeedFactor;
        if (!holds) {
            if (AnimationState* w = anim_->state(PlayerClips::kWalk)) w->speed = q * 2.0f / 10.0f;
            anim_->CrossFade(PlayerClips::kWalk);
        } else if (!ball.dunkButtonEnded) {
            playRunWithBallAnimation();
        }
        if (!ball.dunkButtonEnded) {
            faceFlat(target);
            actualVelocityPlayer = tf.forward() * q * Time::deltaTime * Speed;
            tf.setPosition(tf.position() + actualVelocityPlayer);
        }
    } else if (!ball.dunkButtonEnded) {
        if (holds)
            playIdleWithBallAnimation();
        else
            anim_->Play(PlayerClips::kIdle);
    }

    if (ball.bPassButton && holds) {
        state = Player_State::PASSING;
        playPassClip();
        timeToBeSelectable = 1.0f;
        ball.bPassButton = false;
    }

    if (ball.bShootButton && holds && !ball.dunkButtonEnded && ball.shootButtonEnded) {
        if (dunkTransformation) {
            Vector3 p = dunkTransformation->transform().position();
            Vector3 flatDir = Vec3::horizontal(p - tf.position());
            if (Vec3::angle(tf.forward(), flatDir) >= 45.0f) faceFlat(p);
        }
        playShootBallAnimation();
        timeToBeSelectable = 2.0f;
        state = Player_State::SHOOTING;
        ball.bShootButton = false;
        return;
    }

    GameObject* holder = ball.owner.get();
    if (holder && holder->CompareTag(Tags::kPlayerTeam) && ball.dunkButtonEnded) {
        if (dunkTransformation) faceFlat(dunkTransformation->transform().position());
        playDunkBallAnimation();
    } else {
        ball.dunkButtonEnded = false;
        playerSpeedFactor = 0.0f;
    }
}

void Player::caseOponentAttack() {
    Sphere& ball = *sphere;
    Rigidbody* rb = ball.rigidbody();
    Transform& tf = transform();
    const float dt = Time::deltaTime;

    timeToPause += dt;
    if (timeToPause > periodTimeToPause) {
        timeToResume += dt;
        if (timeToResume > periodTimeToResume) {
            timeToPause = 0.0f;
            periodTimeToPause = rangeHalfOpen(0.5f, 1.0f);
        }
        if (!clipPlaying(PlayerClips::kWalkControlBall)) playIdleWithBallAnimation();
        if (rb && holdsBall()) rb->setIsKinematic(true);
        return;
    }

    if (!dunkTransformation) return;
    const Vector3 point = dunkTransformation->transform().position();
    TurnControlPlayer(point);
    actualVelocityPlayer =
        tf.forward() * dt * (TeamManagementScript::ENEMY_QUICKNESS_VALUE + enemySpeedFactor) * Speed;
    tf.setPosition(tf.position() + actualVelocityPlayer);

    timeToPass -= dt;
    if (timeToPass < 0.0f && NoOneInFront(oponents)) {
        if (rb) rb->setIsKinematic(false);
        timeToPass = rangeHalfOpen(1.0f, 5.0f);
        state = Player_State::PASSING;
        playPassClip();
        timeToBeSelectable = 2.0f;
        return;  // a carrier that passes does not also shoot this frame
    }
    OpponentRunWithBallAnimation();
    if (rb && holdsBall()) rb->setIsKinematic(true);

    if (!isEnemyDunk) {
        if (randomEnemyShoots * 4.0f < 5.0f &&
            static_cast<float>(Random::RangeInclusive(1, 5)) <= TeamManagementScript::ENEMY_QUICKNESS_VALUE &&
            inGame && inGame->totalEnemyDunks > 0) {
            isEnemyDunk = true;
            enemySpeedFactor = 3.0f;
        } else {
            enemySpeedFactor = 0.0f;
        }
    }

    const float d = Vec3::distance(tf.position(), point);
    const bool ahead = tf.InverseTransformPoint(point).z > 0.0f;
    const float ang = Vec3::angle(tf.forward(), Vec3::horizontal(point - tf.position()));
    if (ahead && d <= randomEnemyShoots * 4.0f && ang < 45.0f) {
        if (rb) rb->setIsKinematic(false);
        state = Player_State::SHOOTING;
        randomEnemyShoots = static_cast<float>(Random::RangeInclusive(1, 3));
        playShootBallAnimation();
        isEnemyDunk = false;
        timeToBeSelectable = 2.0f;
    }
}

void Player::LateUpdate() {
    if (!sphere || !inGame) return;
    GameObject* holder = sphere->owner.get();
    // The carried ball follows this frame's move and turn; placed only before them it trails a
    // step behind, and a turn leaves it where the player's front was for the next physics step.
    if (holder == gameObject()) carryBall();
    if (holder == gameObject() && dunkTransformation)
        sphere->goalDistanceFromPlayer =
            Vec3::distance(sphere->transform().position(), dunkTransformation->transform().position());

    if (inGame->state != GS::PLAYING || temporallyUnselectable) return;
    GameObject* last = inGame->lastTouched.get();
    const bool attacking = holder ? holder->tag == gameObject()->tag : (last && last->tag == gameObject()->tag);
    if (attacking) {
        timeToRePos += Time::deltaTime;
        if (timeToRePos > periodTimeToRepos && last) {
            periodTimeToRepos = rangeHalfOpen(1.0f, 2.0f);
            timeToRePos = 0.0f;
            float fz = last->transform().forward().z;
            float k = forwardReset.z >= 0.0f ? std::clamp(fz, 0.5f, 1.0f) : std::clamp(fz, -1.0f, -0.5f);
            currentPosition.z = last->transform().position().z + k * rangeHalfOpen(1.0f, 5.0f);
        }
    } else {
        currentPosition = resetPosition;
    }
}

void Player::OnCollisionEnter(const Collision& c) {
    GameObject* other = c.gameObject;
    if (!other || !sphere) return;
    if (other->name == "1") {
        // The training course boundary.
        Debug::Log("player out of bound");
        if (TrainingPopUps* t = TrainingPopUps::instance()) t->playerOutOfBound();
        if (inGame) inGame->resetMyPlayerPositions();
        return;
    }
    if (other->CompareTag(Tags::kBall) && !temporallyUnselectable) {
        // A steal is a touch of the ball in the other side's hands with the defender's hands:
        // from in front of him, not with his back or his side as he is pushed past the carrier,
        // and not in the moment after the carrier caught it.
        GameObject* holder = sphere->owner.get();
        if (holder && holder->tag != gameObject()->tag) {
            if (sphere->stealProofLeft > 0.0f) return;
            if (transform().InverseTransformPoint(sphere->transform().position()).z <= 0.0f) return;
        }
        if (inGame && inGame->state == GS::PLAYING) {
            sphere->lastPlayer = inGame->lastTouched;
            inGame->lastTouched = gameObject();
            if (sphere->lastPlayer && sphere->lastPlayer->tag != gameObject()->tag) inGame->startGamePlayRecording();
        }
        Vector3 local = transform().InverseTransformPoint(sphere->transform().position());
        // The ball he carries touching him again mid-shot or mid-dunk is no catch: the throw keeps
        // its state and clip (a fresh CONTROLLING would play idle over the dunk and never throw).
        const bool throwing = sphere->owner.get() == gameObject() && isPlayingShootBallAnimation();
        if (!throwing && local.y > -2.5f && local.y < 4.5f && local.z > -5.0f) {
            MatchEvents::caught(gameObject(), sphere->owner.get());
            if (sphere->owner.get() != gameObject()) sphere->stealProofLeft = Sphere::kStealProofSeconds;
            sphere->owner = gameObject();
            sphere->transform().setRotation(Quat::identity);
            state = isUserPlayer() ? Player_State::CONTROLLING : Player_State::OPONENT_ATTACK;
            // The stick takes a user player who catches the ball at once, as a pass gives it to
            // its receiver: waiting for the next selection tick left him standing unsteered
            // with the ball dropping from his hands.
            if (isUserPlayer()) {
                sphere->inputPlayer = gameObject();
                sphere->lastCandidatePlayer = gameObject();
                sphere->timeToSelectAgain = 0.0f;
            }
        }
        if (Rigidbody* rb = sphere->rigidbody()) rb->setVelocity(Vec3::zero);
        if (nodeAnimationBall) sphere->transform().setPosition(nodeAnimationBall->transform().position());
        // The HUD may read the distance before this player's LateUpdate: never the last holder's.
        if (sphere->owner.get() == gameObject() && dunkTransformation)
            sphere->goalDistanceFromPlayer =
                Vec3::distance(sphere->transform().position(), dunkTransformation->transform().position());
        if (capsuleCollider) capsuleCollider->setHeight(CourtLayout::capsuleHeight);
        return;
    }
    pushApart(c);
}

void Player::OnCollisionStay(const Collision& c) {
    // Kept apart for as long as they touch in play: pushed only when the touch began, a defender
    // walking on into the carrier stood inside him, at the ball, within a step. Outside play the
    // match puts players where they belong, and a thrower on his spot would push the players
    // around it over the baseline.
    if (inGame && inGame->state == GS::PLAYING) pushApart(c);
}

void Player::pushApart(const Collision& c) {
    GameObject* other = c.gameObject;
    if (!other) return;
    if ((other->CompareTag(Tags::kPlayerTeam) || other->CompareTag(Tags::kOponentTeam)) && other->tag != gameObject()->tag &&
        !c.contacts.empty()) {
        const ContactPoint& cp = c.contacts.front();
        Vector3 h{cp.normal.x, 0.0f, cp.normal.z};
        Vector3 pos = transform().position();
        Vector3 centre = capsuleCollider ? capsuleCollider->center() : Vec3::zero;
        Vector3 axis{pos.x + centre.x, cp.point.y, pos.z + centre.z};
        float e = Vec3::distance(cp.point, axis);
        transform().setPosition(pos + h * (radiusCapsule - e + 0.05f));
    }
}

void Player::OnCollisionExit(const Collision& c) {
    // The ball leaving the hands of its own thrower flies on: a pass, and also a shot or a dunk,
    // whose ball leaves from against the body (a dunk's from over the head, inside the capsule)
    // and was stopped dead in the air short of the rim.
    if (!c.gameObject || !sphere || !c.gameObject->CompareTag(Tags::kBall) || clipPlaying(PlayerClips::kPass) ||
        isPlayingShootBallAnimation())
        return;
    if (Rigidbody* rb = sphere->rigidbody()) rb->setVelocity(Vec3::zero);
}
