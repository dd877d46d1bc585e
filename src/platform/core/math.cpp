// Rotation helpers that need more than one line.
#include "platform/core/math.h"

namespace Quat {
Vector3 eulerAngles(const Quaternion& q) {
    // Inverse of euler(): q = Ry * Rx * Rz.
    Matrix4 m = glm::mat4_cast(q);
    // With m = Ry * Rx * Rz, glm's m[column][row] makes m[2][1] equal to -sin(x), so pitch comes
    // from this one element.
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = ±90 yaw and roll turn about the same axis, so roll is set to 0 and yaw takes
        // both: euler(90, 30, 10) reads back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float r) {
        float d = glm::degrees(r);
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        // A tiny negative such as -1e-6 rounds to exactly 360 after the addition above; this
        // brings it to 0.
        if (d >= 360.0f) d -= 360.0f;
        return d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion lookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    Vector3 f = Vec3::normalized(forwardIn);
    if (Vec3::sqrMagnitude(f) < 1e-10f) return identity;
    Vector3 r = Vec3::cross(upIn, f);
    if (Vec3::sqrMagnitude(r) < 1e-10f) {
        // Looking straight along up: pick any right.
        r = Vec3::cross(std::fabs(f.y) < 0.99f ? Vec3::up : Vec3::right, f);
    }
    r = Vec3::normalized(r);
    Vector3 u = Vec3::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

float angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    float d = std::fabs(glm::dot(a, b));
    d = std::min(d, 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

Quaternion rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float a = angle(from, to);
    // Also keeps the division below away from zero.
    if (a < 1e-4f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / a));
}
}  // namespace Quat
