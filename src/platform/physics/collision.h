// What a contact, a collision event and a ray hit report to game code.
#pragma once
#include <vector>

#include "platform/core/math.h"

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// `normal` points from the other collider towards this one (the way this one is pushed out);
// `separation` is negative while the shapes overlap.
struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// Passed to OnCollisionEnter/Stay/Exit; describes the other side. Pointers are valid only during the
// callback. `relativeVelocity` is this side's velocity minus the other's. Exit carries no contacts.
struct Collision {
    GameObject* gameObject = nullptr;  // the other collider's object
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;    // the other collider's attached rigidbody, if any
    Transform* transform = nullptr;    // the other rigidbody's transform, else the collider's
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity{0.0f};
};

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
};
