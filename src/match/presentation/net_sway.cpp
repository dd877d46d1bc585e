// Net motion by its transform only: a stretch down and a squeeze that ring out, no mesh rebuilt.
#include "match/presentation/net_sway.h"

#include <cmath>

#include "match/sphere.h"

void NetSway::Update() {
    if (ball) {
        // The ball's centre inside the net's cylinder counts as a ball going through.
        const Vector3 local = transform().InverseTransformPoint(ball->transform().position());
        const bool inside = local.x * local.x + local.z * local.z < radius * radius && local.y < 0.0f && local.y > -length;
        if (inside && !inside_) {
            swing = 1.0f;
            phase_ = 0.0f;
        }
        inside_ = inside;
    }
    if (swing <= 0.0f) return;
    const float dt = Time::deltaTime;
    swing = std::max(0.0f, swing - dt / kSettleSeconds);
    phase_ += dt * 14.0f;
    const float s = swing * std::sin(phase_);
    transform().setLocalScale({1.0f - 0.12f * s, 1.0f + 0.35f * swing + 0.15f * s, 1.0f - 0.12f * s});
    if (swing <= 0.0f) transform().setLocalScale(Vec3::one);
}
