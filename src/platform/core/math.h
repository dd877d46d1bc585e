// 3D math for a y-up, z-forward world: vectors, rotations and the helpers game code reaches for.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <algorithm>
#include <cmath>

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
// cross(up, forward) gives right; Quat::lookRotation relies on this order of operands.
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};

inline float magnitude(const Vector3& v) { return glm::length(v); }
inline float sqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
inline float distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
inline float dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
inline Vector3 cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
// Vectors of length 1e-5 or less become zero instead of being divided by a near-zero length, so
// callers can test the result for zero, as Quat::lookRotation does.
inline Vector3 normalized(const Vector3& v) {
    float m = glm::length(v);
    return m > 1e-5f ? v / m : Vector3(0);
}
inline Vector3 lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
// Steps at most maxDelta along the straight line and lands exactly on the target without
// overshooting: from (0,0,0) to (10,0,0) with maxDelta 4 gives (4,0,0), and once 4 or less remains
// the target itself is returned.
inline Vector3 moveTowards(const Vector3& cur, const Vector3& target, float maxDelta) {
    Vector3 d = target - cur;
    float m = glm::length(d);
    if (m <= maxDelta || m < 1e-6f) return target;
    return cur + d / m * maxDelta;
}
// Unsigned angle in degrees between two directions; 0 when either is zero.
inline float angle(const Vector3& a, const Vector3& b) {
    float den = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (den < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
    float c = std::clamp(glm::dot(a, b) / den, -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}
inline Vector3 horizontal(const Vector3& v) { return {v.x, 0.0f, v.z}; }
}  // namespace Vec3

namespace Quat {
// The constructor takes w first, so this is w = 1 with no vector part.
inline const Quaternion identity{1, 0, 0, 0};
// Euler angles in degrees, applied about z, then x, then y (yaw last).
inline Quaternion euler(float x, float y, float z) {
    // The rightmost factor acts first. Quat::eulerAngles reads its angles from this exact product,
    // so a change of order here has to be made there too.
    return glm::angleAxis(glm::radians(y), Vector3(0, 1, 0)) *
           glm::angleAxis(glm::radians(x), Vector3(1, 0, 0)) *
           glm::angleAxis(glm::radians(z), Vector3(0, 0, 1));
}
inline Quaternion euler(const Vector3& e) { return euler(e.x, e.y, e.z); }
Vector3 eulerAngles(const Quaternion& q);  // degrees, each in [0, 360)
inline Quaternion angleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(glm::radians(degrees), Vec3::normalized(axis));
}
// Rotation whose forward (+z) looks along `forward` with `up` as close to up as possible.
Quaternion lookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
// t is clamped, so the result stays between a and b; glm's own slerp would extrapolate.
inline Quaternion slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f));
}
inline Quaternion inverse(const Quaternion& q) { return glm::inverse(q); }
float angle(const Quaternion& a, const Quaternion& b);  // degrees
Quaternion rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
}  // namespace Quat

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
// Returns t itself once within d, so repeated steps settle on it instead of swinging around it: 3
// towards 10 by 2 gives 5, and 9 gives 10.
inline float moveTowards(float c, float t, float d) {
    if (std::fabs(t - c) <= d) return t;
    return c + (t > c ? d : -d);
}
// Works with a greater than b as well: (10, 0, 2.5) gives -7.5 / -10 = 0.75. Equal ends give 0
// instead of a division by zero.
inline float inverseLerp(float a, float b, float v) { return a != b ? clamp01((v - a) / (b - a)) : 0.0f; }
// floor rather than fmod keeps negative t in range: repeat(-1, 3) is -1 + 3 = 2. len must not be
// zero.
inline float repeat(float t, float len) { return t - std::floor(t / len) * len; }
// Rises from 0 to len and falls back over a period of 2 * len: pingPong(5, 3) is 3 - |5 - 3| = 1.
inline float pingPong(float t, float len) {
    t = repeat(t, len * 2.0f);
    return len - std::fabs(t - len);
}
}  // namespace Mathf
