// Baseline trigger: the ball out behind a baseline becomes a throw-in from the nearest goal-ring spot.
#include "match/ball_and_hoops/ball_detection.h"

#include "game_state/tags.h"
#include "match/state/in_game_state.h"
#include "match/ball_and_hoops/sphere.h"
#include "platform/physics/physics.h"

void BallDetection::Start() {
    goalRing.clear();
    for (GameObject* g : GameObject::FindGameObjectsWithTag(Tags::kGoalRings)) goalRing.emplace_back(g);
}

void BallDetection::OnTriggerEnter(Collider& /*other*/) {
    Debug::Log("check: ball detected outside, resetting player and ball position to baseline");
    const Vector3 here = transform().position();
    for (const auto& g : goalRing) {
        if (!g) continue;
        Vector3 p = g->transform().position();
        if (Vec3::distance(p, here) < 12.0f) {
            nearestRing = g;
            Debug::Logf("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z);
        }
    }
    if (!sphere || !sphere->inGame) return;
    InGameState& g = *sphere->inGame;
    sphere->owner = nullptr;
    g.state = InGameState::GameState::THROW_IN;
    // No ring in range yet: take the throw-in where the ball went out rather than from nowhere.
    Vector3 spot = nearestRing ? nearestRing->transform().position() : sphere->transform().position();
    g.positionSide = {spot.x, sphere->transform().position().y, spot.z};
    g.baseLine = baseLine;
}
