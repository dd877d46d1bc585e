// Rigidbody: makes the collider on its object move under physics, or be moved by code (kinematic).
#pragma once
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 1 << 1;
inline constexpr int FreezePositionY = 1 << 2;
inline constexpr int FreezePositionZ = 1 << 3;
inline constexpr int FreezeRotationX = 1 << 4;
inline constexpr int FreezeRotationY = 1 << 5;
inline constexpr int FreezeRotationZ = 1 << 6;
inline constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

// The body takes its shape from the (first) collider on the same object. Colliders on child objects
// belong to the body for events (attachedRigidbody) but follow their transforms like kinematic
// shapes; they do not add to the body's dynamics. A rigidbody without a collider is not simulated.
class Rigidbody final : public Component {
public:
    ~Rigidbody() override;
    float mass() const { return mass_; }
    void setMass(float m);
    // Kinematic bodies are moved by code (transform or MovePosition) and push dynamic ones.
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool k);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool g);
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    int constraints() const { return constraints_; }
    void setConstraints(int c);
    bool freezeRotation() const {
        return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
    }
    void setFreezeRotation(bool f);

    // A kinematic body keeps what is set here and starts with it once it turns dynamic.
    Vector3 velocity() const;
    void setVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second
    void setAngularVelocity(const Vector3& w);
    void AddForce(const Vector3& f, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& t, ForceMode mode = ForceMode::Force);

    Vector3 position() const;
    Quaternion rotation() const;
    // Moves the body at the next fixed step; kinematic bodies sweep there and push what they meet.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    bool isSleeping() const;
    void WakeUp();
    void Sleep();

    void Awake() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    uint32_t bodyId_ = 0;  // collider id that carries the body, 0 while none
    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    int constraints_ = RigidbodyConstraints::None;
    Vector3 velocity_{0.0f};
    Vector3 angularVelocity_{0.0f};
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector3 movePosition_{0.0f};
    Quaternion moveRotation_{1, 0, 0, 0};
};
