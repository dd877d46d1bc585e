// Passes, shots and dunks: the receiver choice, release velocities, accuracy offsets and the user's dunk run-up.
#include <algorithm>

#include "game_state/game_mode_manager.h"
#include "content/player_clips.h"
#include "game_state/tags.h"
#include "match/camera/camera_game.h"
#include "game_state/controller_script.h"
#include "match/state/in_game_state.h"
#include "match/state/match_events.h"
#include "match/players/player.h"
#include "match/ball_and_hoops/ring.h"
#include "match/ball_and_hoops/sphere.h"
#include "game_state/team_management_script.h"
#include "match/training/training_pop_ups.h"
#include "platform/animation/animation.h"
#include "platform/physics/physics.h"
#include "match/presentation/effect_pool.h"

namespace {
using GS = InGameState::GameState;
using GM = GameModeManager::GameMode;

// Null both for an empty handle and for an object without the camera component, so callers test
// the result before using it.
Camera_Game* cameraOf(const Handle<InGameState>& g) { return g ? g->GetComponent<Camera_Game>() : nullptr; }

// Draws 2 and 3 both land in the default case, so dunk3_ takes two of the four values and the
// other clips one each.
const char* drawDunkClip() {
    switch (Random::RangeInclusive(0, 3)) {
    case 0: return "dunk";
    case 1: return "dunk2_";
    default: return "dunk3_";
    }
}

// Animation of whoever holds the ball, falling back to the given one.
Animation* holderAnimation(Sphere& ball, Animation* fallback) {
    if (GameObject* h = ball.owner.get())
        if (auto* a = h->GetComponent<Animation>()) return a;
    return fallback;
}
}  // namespace

// Only starts a clip and records its kind in isdunkShoot; the ball leaves later, when the clip's
// event reaches throwBall. The distance is measured from the ball, not from the player's feet.
void Player::playShootBallAnimation() {
    if (!sphere || !anim_ || !dunkTransformation) return;
    const float d = Vec3::distance(dunkTransformation->transform().position(), sphere->transform().position());
    if (isPlayingShootBallAnimation()) return;
    // Both conditions are needed for a dunk: with isEnemyDunk set but the ball at 2.5 from the
    // point, the ordinary shot plays.
    if (d >= 2.7f && isEnemyDunk) {
        holderAnimation(*sphere, anim_)->CrossFade(drawDunkClip());
        sphere->isdunkShoot = true;
    } else {
        anim_->Play(PlayerClips::kShoot);
        sphere->isdunkShoot = false;
    }
}

// One call makes one step of the run-up, scaled by deltaTime, so it has to be repeated each frame
// until a clip starts. It relies on isdunkShoot having been set beforehand and does nothing once a
// shot clip is playing.
void Player::playDunkBallAnimation() {
    if (!sphere || !anim_ || !dunkTransformation) return;
    Sphere& ball = *sphere;
    const Vector3 point = dunkTransformation->transform().position();
    const float d = Vec3::distance(point, ball.transform().position());
    GameObject* holder = ball.owner.get();
    if (isPlayingShootBallAnimation() || !holder || !holder->CompareTag(Tags::kPlayerTeam) || !ball.isdunkShoot) return;
    // The distance picks the outcome: 2.8 to 3.3 takes off, above 3.3 up to 12 keeps running, and
    // anything nearer or farther becomes a plain shot. The take-off band is 0.5 wide, so a frame's
    // step must stay shorter than that to land in it: at a total speed of 6 a 0.02 s frame moves
    // him 0.12.
    if (d >= 2.8f && d <= 3.3f) {
        holderAnimation(ball, anim_)->CrossFade(drawDunkClip());
        state = Player_State::SHOOTING;
        timeToBeSelectable = 2.0f;
        ball.dunkButtonEnded = false;
        playerSpeedFactor = 0.0f;
    } else if (d > 3.3f && d <= 12.0f) {
        faceFlat(point);
        // Has to follow faceFlat, since the step goes along the forward direction that turn has
        // just set.
        transform().setPosition(transform().position() + transform().forward() *
                                                             (TeamManagementScript::PLAYER_QUICKNESS_VALUE +
                                                              playerSpeedFactor) *
                                                             Time::deltaTime * Speed);
        playRunWithBallAnimation();
    } else {
        faceFlat(point);
        if (!clipPlaying(PlayerClips::kShoot)) anim_->Play(PlayerClips::kShoot);
        // Dropping the dunk flag ends the run-up: the next call returns at the guard above, and
        // throwBall reports an ordinary shot.
        ball.isdunkShoot = false;
        ball.dunkButtonEnded = false;
        ball.bShootButton = false;
        playerSpeedFactor = 0.0f;
        state = Player_State::SHOOTING;
        timeToBeSelectable = 2.0f;
    }
}

// Runs shortly after a user's pass and replaces the WAIT_FOR_PASS that _EventPass gave the
// receiver. It reads playerToMove when it fires, not when it was scheduled.
void Player::movePlayerToBall() {
    if (Player* p = playerToMove ? playerToMove->GetComponent<Player>() : nullptr)
        p->state = Player_State::MOVE_PLAYER_TO_BALL;
}

void Player::callPassTutorialPerformed() {
    // Only a pass that was caught counts.
    if (sphere && sphere->owner)
        if (TrainingPopUps* t = TrainingPopUps::instance()) t->passPerformed();
}

// Releases the ball towards dunkTransformation. The horizontal velocity is the offset to that
// point times k, while the upward speed is fixed per distance band. With k = 0.8, an offset of 3
// and 4 gives 2.4 and 3.2, covering the gap in 1/k = 1.25 s whatever its length.
void Player::throwBall(bool dunk) {
    if (auto* cam = cameraOf(inGame)) cam->isPassing = false;
    const bool user = isUserPlayer();
    if (user && inGame) inGame->setMyPlayerAccuracy();
    Rigidbody* rb = sphere ? sphere->rigidbody() : nullptr;
    // Done before the velocity is set, because physics does not move a kinematic body by its
    // velocity.
    if (rb) rb->setIsKinematic(false);

    if (sphere && holdsBall() && inGame && inGame->state == GS::PLAYING && dunkTransformation) {
        Sphere& ball = *sphere;
        ball.owner = nullptr;
        const Vector3 D = dunkTransformation->transform().position() - ball.transform().position();
        const float d = Vec3::magnitude(D);
        ball.distThrowed = d;
        MatchEvents::shot(gameObject(), d, ball.isdunkShoot);

        float u = 0.0f;
        if (!user) {
            if (!dunk && GameModeManager::mode != GM::TRAINING && inGame->blockButton)
                inGame->blockButton->SetActive(true);
            GameObject* hoop = GameObject::FindWithTag(Tags::kPlayerRing);
            Ring* ring = hoop ? hoop->GetComponent<Ring>() : nullptr;
            if (ring && ring->isAccuracyFactorAdded) {
                // The accuracy value is tested against a draw from 4 to 8: at 6, draws of 6, 7 and
                // 8 pass, while above 8 none does. The offset then added to k is between -0.05 and
                // 0.15, and may still be 0.
                int r = Random::RangeInclusive(4, 8);
                if (TeamManagementScript::ENEMY_ACCURACY_VALUE <= static_cast<float>(r))
                    u = 0.05f * static_cast<float>(Random::RangeInclusive(-1, 3));
            }
        }

        float k = 0.0f, vy = 0.0f;
        if (dunk) {
            // A dunk takes the short-range factor whatever the distance, with a low upward speed.
            k = user ? ControllerScript::smallDist : TeamManagementScript::enemySmallThrow + u;
            vy = 1.0f;
        } else if (d < 4.5f) {
            k = user ? ControllerScript::smallDist : TeamManagementScript::enemySmallThrow + u;
            vy = 5.0f;
        } else if (d < 7.0f) {
            k = user ? ControllerScript::mediumDist : TeamManagementScript::enemyMediumThrow + u;
            vy = 6.0f;
        } else if (d < 9.0f) {
            k = user ? ControllerScript::largeDist : TeamManagementScript::enemyLargeThrow + u;
            vy = 8.0f;
        } else if (d >= 9.0f) {
            k = user ? ControllerScript::xlargeDist : TeamManagementScript::enemyxLargeThrow + u;
            vy = 8.0f;
        }
        // A distance that is not a number falls through every range and sets no velocity.
        if (vy != 0.0f && rb) rb->setVelocity({D.x * k, vy, D.z * k});
        if (user) ball.opponentPlayerWaitingTime = 5.0f;
    }
    invoke(1.0f, [this] { resetCapsuleColliders(); });
}

// The clip's event decides which velocity is used; isdunkShoot only goes into the shot report.
void Player::_EventThrow() { throwBall(false); }

void Player::_EventDunkThrow() { throwBall(true); }

// Frees the ball, chooses a receiver, then sets the velocity. A user picks from `players`, a
// computer passer from `oponents`.
void Player::_EventPass() {
    if (!sphere) return;
    Sphere& ball = *sphere;
    if (GameModeManager::mode == GM::TRAINING && TrainingPopUps::state == TrainingPopUps::TutorialState::PASS)
        invoke(1.0f, [this] { callPassTutorialPerformed(); });
    Rigidbody* rb = ball.rigidbody();
    if (rb) rb->setIsKinematic(false);
    if (auto* cam = cameraOf(inGame)) {
        cam->isPassing = true;
        cam->isShooting = false;
    }

    if (holdsBall()) {
        ball.owner = nullptr;
        const bool user = isUserPlayer();
        Transform& tf = transform();
        // Where the clip holds the ball, in the passer's frame before he turns to his team-mates.
        const Vector3 from = tf.position();
        const Vector3 held = Quat::inverse(tf.rotation()) * (ball.transform().position() - from);
        GameObject* receiver = nullptr;
        float best = 1000.0f;
        if (user) {
            for (const auto& h : players) {
                if (!h || h.get() == gameObject() || !h->activeInHierarchy()) continue;
                // Turning to each candidate before measuring lets team-mates behind him meet the
                // p.z > 0 test too. The computer's passer does not turn, so his receivers must
                // already be in front.
                faceFlat(h->transform().position());
                Vector3 p = tf.InverseTransformPoint(h->transform().position());
                if (std::fabs(p.x) < best && Vec3::magnitude(p) < 50.0f && p.z > 0.0f) {
                    receiver = h.get();
                    best = std::fabs(p.x);
                    playerToMove = receiver;
                    invoke(0.01f, [this] { movePlayerToBall(); });
                }
            }
        } else {
            for (const auto& h : oponents) {
                if (!h || h.get() == gameObject() || !h->activeInHierarchy()) continue;
                Vector3 p = tf.InverseTransformPoint(h->transform().position());
                float ax = std::fabs(p.x);
                // Wants a receiver ahead but off the straight line, and takes the least sideways:
                // (1.5, 0, 10) is refused as too central, and (3, 0, 12) beats (8, 0, 5).
                if (ax > 2.0f && ax < 20.0f && p.z > 0.0f && Vec3::magnitude(p) < 30.0f && ax < best) {
                    receiver = h.get();
                    best = ax;
                }
            }
        }

        // The user's passer ends facing whichever team-mate he measured last; the ball leaves from
        // his front towards the receiver, or a pass behind him would start through his own body.
        if (user && receiver) {
            const Vector3 towards = Vec3::horizontal(receiver->transform().position() - from);
            // Swings the held offset round to the receiver: held (0, 1.2, 0.5) with the receiver
            // along +x puts the ball at from + (0.5, 1.2, 0).
            if (Vec3::sqrMagnitude(towards) > 1e-6f)
                ball.transform().setPosition(from + Quat::lookRotation(towards) * held);
        }

        Vector3 v{0.0f};
        // Measured after the ball may have been moved, so the pass is aimed from where it really
        // starts.
        Vector3 T = receiver ? receiver->transform().position() - ball.transform().position() : Vec3::zero;
        Vector3 n = Vec3::normalized(T);
        float m = Vec3::magnitude(T);
        if (receiver && state != Player_State::THROW_IN) {
            if (Player* r = receiver->GetComponent<Player>()) r->state = Player_State::WAIT_FOR_PASS;
            if (user) ball.inputPlayer = receiver;
            // Speed grows with distance inside limits: 4 away gives 6, raised to 7; 10 gives 15
            // with a lift of 3; 30 gives 45, cut to 40.
            float c = std::clamp(m * 1.5f, 7.0f, 40.0f);
            v = {n.x * c, c / 5.0f, n.z * c};
        } else if (user) {
            // Reached from a throw-in or with no receiver, in which case inputPlayer becomes null.
            ball.inputPlayer = receiver;
            if (receiver) {
                float c = std::clamp(m * 1.5f, 5.0f, 40.0f);
                v = {n.x * c, c / 5.0f, n.z * c};
            } else {
                v = tf.forward() * 7.0f;
            }
        } else {
            // A computer's throw-in goes straight ahead even when a receiver was found.
            v = tf.forward() * 10.0f;
        }
        if (rb) rb->setVelocity(v);
        MatchEvents::pass(gameObject(), receiver);
    }
    invoke(1.0f, [this] { resetCapsuleColliders(); });
}

// _EventPass leaves the passer's own state alone, so this later event is what ends PASSING.
void Player::_EventEndPass() {
    // Only a passer still passing rests: a throw-in set up while the clip ran out has sent him
    // for the ball meanwhile, and resting instead he never reached it, so the computer's
    // throw-in that waits for him never came (seed 726).
    if (state == Player_State::PASSING) state = Player_State::RESTING;
}

void Player::specialblockEffects() {
    EffectPool::play("Effects/BlockExplosion", transform().position());
}
