// Net motion by its transform only: a stretch down and a squeeze that ring out, no mesh rebuilt.
#include "match/presentation/net_sway.h"

#include <algorithm>
#include <cmath>

#include "match/ball_and_hoops/sphere.h"

void NetSway::Update() {
    if (ball) {
        // The ball's centre inside the net's cylinder counts as a ball going through. A ball
        // farther than twice the cylinder's reach cannot be inside: no inverse matrix for it.
        const Vector3 ballPos = ball->transform().position();
        const Vector3 scale = transform().lossyScale();
        const float reach = 2.0f * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}) *
                            std::sqrt(radius * radius + length * length);
        bool inside = false;
        if (Vec3::sqrMagnitude(ballPos - transform().position()) <= reach * reach) {
            const Vector3 local = transform().InverseTransformPoint(ballPos);
            inside = local.x * local.x + local.z * local.z < radius * radius && local.y < 0.0f && local.y > -length;
        }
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
