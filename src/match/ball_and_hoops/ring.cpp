// Hoop: basket or miss at each rim touch, the points by side and distance, the points label, and the handicap counters.
#include "match/ball_and_hoops/ring.h"

#include <cmath>

#include "game_state/tags.h"
#include "ads/ad_controller.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "match/camera/camera_game.h"
#include "game_state/controller_script.h"
#include "match/state/in_game_state.h"
#include "match/state/match_events.h"
#include "match/state/match_rules.h"
#include "match/replay/replay_recorder.h"
#include "match/presentation/sound_effect_manager.h"
#include "match/ball_and_hoops/sphere.h"
#include "match/training/training_pop_ups.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_label.h"
#include "match/presentation/effect_pool.h"

namespace {
using GS = InGameState::GameState;

// The match camera sits on the same object as the InGameState; an empty game handle gives null, so
// callers test the result.
Camera_Game* cameraOf(const Handle<InGameState>& g) { return g ? g->GetComponent<Camera_Game>() : nullptr; }

TweenParams unscaled(float duration, const char* easing, float delay = 0.0f) {
    TweenParams p;
    p.duration = duration;
    p.easing = easing;
    p.delay = delay;
    p.ignoreTimeScale = true;
    return p;
}
}  // namespace

void Ring::Awake() {
    if (scoreStatus) scoreStatus->setText("");
    if (GameObject* b = GameObject::FindWithTag(Tags::kReplayButton)) replayButton = b;
}

void Ring::Start() {
    meshCollider = GetComponent<MeshCollider>();
    hideReplayButton();
}

void Ring::hideReplayButton() {
    if (replayButton) replayButton->SetActive(false);
}

void Ring::specialDunkEffects() {
    EffectPool::play("Effects/ExplosionBolt", transform().position());
}

void Ring::OnCollisionEnter(const Collision& c) {
    if (!c.gameObject || !c.gameObject->CompareTag(Tags::kBall) || !sphere || !inGame) return;
    Sphere& ball = *sphere;
    Rigidbody* rb = ball.rigidbody();

    // The chance of a basket falls with distance: a throw of 9 gives n = 4, so r is 0 to 3 and one
    // touch in four can score. From 2 up to just under 4, n is 1 and r is always 0.
    const int n = static_cast<int>(0.5f * ball.distThrowed);
    const int r = Random::RangeExclusive(0, n);
    const float localHeight = transform().InverseTransformPoint(ball.transform().position()).y;

    // The ball must also be above the rim in the hoop's own frame, so a touch from below is a miss
    // even when the draw is 0.
    if (r == 0 && localHeight > 0.0f) {
        if (auto* cam = cameraOf(inGame)) {
            cam->isShooting = false;
            cam->isScored = true;
        }
        if (auto* s = SoundEffectManager::instance()) s->playGoalSound();
        if (auto* rec = ReplayRecorder::instance()) rec->markBasket();
        // With the collider off the ball can drop through without touching the rim again;
        // SetRingColliderAgain turns it back on after half a second.
        if (meshCollider) meshCollider->setEnabled(false);
        count = 0;
        if (rb) rb->setVelocity({0.0f, -1.0f, 0.0f});
        if (ball.isdunkShoot) {
            if (gameObject()->CompareTag(Tags::kPlayerRing))
                --inGame->totalEnemyDunks;
            else
                --inGame->totalPlayerDunks;
            invoke(0.3f, [this] { specialDunkEffects(); });
        }
        StartCoroutine(SetRingColliderAgain());
        return;
    }

    // count holds the rim touches since the last basket or push. On the first touch an r3 of 0 or
    // 1 pushes the ball away and 2 sends it to bendMiss; on the second, count is 2, which no draw
    // exceeds, so the push is certain.
    ++count;
    const int r3 = Random::RangeInclusive(0, 2);
    const Vector3 v = rb ? rb->velocity() : Vec3::zero;
    if (count >= r3) {
        if (rb) rb->setVelocity({v.x + 3.0f, v.y - 1.0f, 0.0f});
        count = 0;
    } else {
        bendMiss(rb, v, computerShoots());
    }
}

bool Ring::computerShoots() const { return gameObject()->CompareTag(Tags::kPlayerRing); }

void Ring::bendMiss(Rigidbody* rb, Vector3 v, bool computer) {
    InGameState& g = *inGame;
    // The reference picks the shooting side's own counter. Each further miss pulls the ball down
    // harder: the third takes 1.5 off its vertical speed. A basket by that side sets the counter
    // back to 0 in award.
    int& misses = computer ? aiShootCount : playerShootCount;
    ++misses;
    if (rb) rb->setVelocity({0.0f, v.y - 0.5f * static_cast<float>(misses), 0.0f});
    const int r4 = Random::RangeInclusive(0, 2);
    // A side far enough ahead keeps the handicap its misses would otherwise lift.
    const int lead = computer ? g.score_visiting - g.score_local : g.score_local - g.score_visiting;
    const int keepAbove = computer ? MatchRules::kComputerLeadKeepsHandicap : MatchRules::kUserLeadKeepsHandicap;
    // The handicap survives only when both tests hold. After a third miss the count is above any
    // r4, so the flag is cleared whatever the lead.
    if (!(misses <= r4 && lead > keepAbove)) (computer ? isAccuracyFactorAdded : g.shouldPlayerAccuracyFactorAdded) = false;
}

bool Ring::highlight(bool homeScored, bool dunk, const std::string& label) const {
    if (dunk) return true;
    for (const std::string& b : bigShoot)
        if (label == b) return true;
    // A block of the scoring side shortly before.
    const auto& events = MatchEvents::events();
    const MatchEvents::Team side = homeScored ? MatchEvents::Team::Home : MatchEvents::Team::Away;
    // Newest first, so the search can stop at the first event that is too old; this relies on the
    // list being in time order.
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        if (Time::time - it->time > MatchRules::kBlockHighlightSeconds) break;
        if (it->kind == MatchEvents::Kind::Block && it->side == side) return true;
    }
    return false;
}

// The points go through a reference into the InGameState, so the caller can read the new score at
// once. The basket also clears the side's misses and turns its handicap back on, undoing what
// bendMiss did.
std::string Ring::award(bool computer, bool dunk, float dist) {
    InGameState& g = *inGame;
    g.scoredbyPlayer = !computer;
    g.scoredbyOponent = computer;
    (computer ? aiShootCount : playerShootCount) = 0;
    (computer ? isAccuracyFactorAdded : g.shouldPlayerAccuracyFactorAdded) = true;
    int& score = computer ? g.score_visiting : g.score_local;
    if (dunk) {
        score += MatchRules::kDunkPoints;
        return {};
    }
    if (MatchRules::isThreePointer(!computer, dist)) {
        score += MatchRules::kThreePoints;
        // The exclusive bound of 4 matches the four words of the array. highlight recognises a
        // three by finding this word in bigShoot, so the two label lists must not share one.
        return bigShoot[Random::RangeExclusive(0, 4)];
    }
    score += MatchRules::kTwoPoints;
    return smallShoot[Random::RangeExclusive(0, 4)];
}

// Runs a basket from the touch to the end of its show: the collider returns after 0.5 s, the
// points are given after 1 s, then the label and the replay follow. The handles are tested again
// after the waits, since their objects may have gone.
Routine Ring::SetRingColliderAgain() {
    if (inGame && !inGame->oponents.empty()) {
        inGame->scoredBy = gameObject()->tag;
        inGame->hasGoal = true;
        inGame->state = GS::SCORED;
        if (AdController* ad = AdController::onUiObject()) ad->ShowBannerAd(1);
    }
    if (sphere) {
        Vector3 p = meshCollider ? meshCollider->transform().position() : transform().position();
        sphere->transform().setPosition(p);
    }
    co_await WaitForSeconds(0.5f);

    if (meshCollider) meshCollider->setEnabled(true);
    co_await WaitForSeconds(0.5f);

    if (!inGame || !sphere) co_return;
    const bool dunk = sphere->isdunkShoot;
    const float dist = sphere->distThrowed;
    const InGameState& g = *inGame;
    // Taken before award, so the difference afterwards is what this basket was worth, whichever
    // rule applied.
    const int homeBefore = g.score_local, awayBefore = g.score_visiting;
    if (!computerShoots() && GameModeManager::mode == GameModeManager::GameMode::TRAINING)
        if (TrainingPopUps* t = TrainingPopUps::instance()) {
            if (TrainingPopUps::state == TrainingPopUps::TutorialState::SHOOT) t->shootPerformed();
            if (TrainingPopUps::state == TrainingPopUps::TutorialState::DUNK) t->dunkPerformed();
        }
    const std::string label = award(computerShoots(), dunk, dist);

    const bool homeScored = !computerShoots();
    MatchEvents::basket(homeScored, dist, homeScored ? g.score_local - homeBefore : g.score_visiting - awayBefore, dunk,
                        g.score_local, g.score_visiting);

    GameObject* labelObject = scoreStatus ? scoreStatus->gameObject() : nullptr;
    if (scoreStatus) scoreStatus->setText(label);
    if (labelObject) {
        // A label still shrunk to nothing by the previous basket would give a target of zero and
        // stay invisible, so full size is used instead. The scale has to be read before the label
        // is made small.
        Vector3 normal = labelObject->transform().localScale();
        if (normal == Vec3::zero) normal = Vec3::one;
        labelObject->transform().setLocalScale({0.5f, 0.5f, 0.0f});
        Tween::scaleTo(labelObject, normal, unscaled(0.5f, "easeOutBounce"));
    }
    if (!GameConstants::isReplayCastVideoSupported) {
        if (auto* cam = cameraOf(inGame)) cam->isScored = false;
        co_await WaitForSeconds(1.0f);
    } else {
        co_await WaitForSeconds(0.6f);
        co_await WaitForSeconds(0.2f);
        if (!ControllerScript::isAutoReplayEnabled()) {
            if (replayButton) replayButton->SetActive(true);
        } else if (auto* rec = ReplayRecorder::instance(); rec && highlight(homeScored, dunk, label)) {
            // Played by itself only for a highlight; a tap skips it.
            rec->play();
        }
        // The behind camera frames the hoop while isScored is set, here for 1.8 s from the touch:
        // 0.5 + 0.5 + 0.6 + 0.2.
        if (auto* cam = cameraOf(inGame)) cam->isScored = false;
        co_await WaitForSeconds(1.0f);
    }

    if (scoreStatus) Tween::scaleTo(scoreStatus->gameObject(), Vec3::zero, unscaled(1.0f, "None"));
    co_await WaitForSeconds(1.0f);

    if (scoreStatus) {
        scoreStatus->setText("");
        // The text is empty by now, so growing back is unseen; it readies the label's scale for
        // the next basket.
        Tween::scaleTo(scoreStatus->gameObject(), Vec3::one, unscaled(2.0f, "None", 2.0f));
    }
    if (sphere) sphere->isdunkShoot = false;
}

void Backboard::takeSpeedAlongFace(const Collision& c) {
    Rigidbody* rb = ball ? ball->rigidbody() : nullptr;
    if (!rb || c.gameObject != ball->gameObject() || rb->isKinematic() || ball->owner || c.contacts.empty()) return;
    // Only the face towards the court (the board's -z; a touch there pushes along its depth): a
    // touch of an edge keeps its bounce.
    if (transform().InverseTransformPoint(ball->transform().position()).z > 0.0f ||
        std::fabs(Vec3::dot(c.contacts.front().normal, transform().forward())) < 0.7f)
        return;
    // Subtracting the part along the board's right leaves height and depth alone: with right (1,
    // 0, 0) a speed of (3, -2, 5) becomes (0, -2, 5).
    const Vector3 right = transform().right();
    const Vector3 v = rb->velocity();
    rb->setVelocity(v - right * Vec3::dot(v, right));
}
