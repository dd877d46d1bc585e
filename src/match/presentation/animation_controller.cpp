// Block by the forearm ray and the dunk-at-the-board rule, checked after every frame's updates.
#include "match/presentation/animation_controller.h"

#include "content/player_clips.h"
#include "match/state/in_game_state.h"
#include "match/players/player.h"
#include "match/presentation/effect_pool.h"
#include "match/ball_and_hoops/sphere.h"
#include "platform/animation/animation.h"

namespace {
constexpr const char* kForearm = "Bip001 L Forearm";
constexpr const char* kDunks[] = {PlayerClips::kDunk, PlayerClips::kDunk2, PlayerClips::kDunk3};
// Below these shares of its clip a dunk turns into a shot.
constexpr float kEarly[] = {0.05f, 0.12f, 0.04f};
}  // namespace

void AnimationController::Start() {
    if (GameObject* parent = transform().parent() ? transform().parent()->gameObject() : nullptr)
        sphere = Handle<Sphere>(parent->GetComponent<Sphere>());
}

void AnimationController::aimAlongTravel() {
    // Forward is where the ball is going: its flight when loose, the holder's facing when carried.
    if (!sphere) return;
    Vector3 dir{0.0f};
    if (sphere->owner) dir = sphere->owner->transform().forward();
    else if (Rigidbody* rb = sphere->rigidbody()) dir = rb->velocity();
    if (Vec3::sqrMagnitude(dir) < 1e-6f) return;
    transform().setRotation(Quat::lookRotation(glm::normalize(dir)));
}

bool AnimationController::worthCasting() const {
    // The ray only acts on a raised blocking arm or a dunk in progress; other frames skip the cast.
    if (!sphere) return false;
    if (InGameState* g = sphere->inGame.get(); g && g->leftArm)
        if (auto* box = g->leftArm->GetComponent<BoxCollider>(); box && box->isActiveAndEnabled()) return true;
    GameObject* holder = sphere->owner.get();
    Player* p = holder ? holder->GetComponent<Player>() : nullptr;
    Animation* anim = p ? p->animation() : nullptr;
    if (!anim) return false;
    for (const char* n : kDunks)
        if (anim->IsPlaying(n)) return true;
    return false;
}

void AnimationController::LateUpdate() {
    if (!worthCasting()) return;
    aimAlongTravel();
    if (!Physics::Raycast(transform().position(), transform().forward(), hit, kRayLength)) return;
    GameObject* what = hit.collider ? hit.collider->gameObject() : nullptr;
    if (!what || !sphere) return;

    if (what->name == kForearm && hit.distance < kBlockDistance)
        if (Rigidbody* rb = sphere->rigidbody()) {
            const Vector3 v = rb->velocity();
            rb->setVelocity({0.0f, v.y, 0.0f});
            // The burst at most every 3 s, however often the arm stops the ball.
            if (blockEffect) specialblockEffects();
        }

    GameObject* holder = sphere->owner.get();
    Player* p = holder ? holder->GetComponent<Player>() : nullptr;
    Animation* anim = p ? p->animation() : nullptr;
    if (!anim) return;
    int playing = -1;
    for (int i = 0; i < 3 && playing < 0; ++i)
        if (anim->IsPlaying(kDunks[i])) playing = i;
    if (playing < 0 || (what->name != "Baseline_Trigger" && what->name != "Board") || hit.distance >= kBoardDistance)
        return;

    Player::playerSpeedFactor = 0.0f;
    for (int i = 0; i < 3; ++i) {
        AnimationState* s = anim->state(kDunks[i]);
        if (!s || !anim->IsPlaying(kDunks[i]) || s->normalizedTime() >= kEarly[i]) continue;
        // Too early in the jump: it becomes a shot.
        s->setNormalizedTime(1.0f);
        anim->Play(PlayerClips::kShoot);
        sphere->isdunkShoot = false;
        return;
    }
    for (const char* n : kDunks)
        if (AnimationState* s = anim->state(n)) s->setNormalizedTime(0.8f);
    anim->CrossFade(PlayerClips::kIdle);
}

void AnimationController::specialblockEffects() {
    // From the match's pool, so a block in play allocates nothing; the copy goes idle when spent.
    EffectPool::play("Effects/BlockExplosive", transform().position());
    blockEffect = false;
    invoke(3.0f, [] { blockEffect = true; });
}
