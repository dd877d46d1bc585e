// Rigidbody settings and motion, read from and written to its Bullet body when it has one.
#include "platform/physics/rigidbody.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/physics/world.h"

namespace {
// Stores a body's settings and motion in fields and passes changes on to the Bullet body that
// PhysicsWorld owns. A new mass or kinematic flag marks the body for a rebuild, while gravity use,
// drag and constraints are applied to the live one. Velocities live in Bullet while the body is
// dynamic and in the fields otherwise; the world copies them across when it rebuilds. Move targets
// wait in fields for the next fixed step.
btVector3 toBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
}  // namespace

// Colliders keep the rigidbody they found up their hierarchy: tell them to look again.
Rigidbody::~Rigidbody() { GameObject::hierarchyChanged(); }

void Rigidbody::Awake() { PhysicsWorld::get().rigidbodyAdded(this); }
void Rigidbody::OnDestroy() { PhysicsWorld::get().rigidbodyRemoved(this); }

// The body moving under physics, or null (kinematic, no collider, out of the world).
static btRigidBody* dynamicBody(Rigidbody* rb) {
    if (rb->isKinematic()) return nullptr;
    // bodyOf carries out pending rebuilds first, so the pointer is current, but a later rebuild
    // frees it: fetch it for each use and do not keep it.
    btRigidBody* b = PhysicsWorld::get().bodyOf(rb);
    return b && !b->isStaticOrKinematicObject() ? b : nullptr;
}

void Rigidbody::setMass(float m) {
    // Written as a negation so that NaN is refused too.
    if (!(m > 0.0f)) {
        Debug::LogWarningf("rigidbody '{}': mass {} is not positive; kept {}", name(), m, mass_);
        return;
    }
    if (m == mass_) return;
    mass_ = m;
    // A rebuild is needed because the inertia is worked out from the mass and the shape there.
    PhysicsWorld::get().rigidbodyKindChanged(this);
}

void Rigidbody::setIsKinematic(bool k) {
    if (k == isKinematic_) return;
    isKinematic_ = k;
    // The flag is already set, so the rebuild does not copy the old body's motion back over these
    // zeros.
    if (k) velocity_ = angularVelocity_ = Vector3(0.0f);
    PhysicsWorld::get().rigidbodyKindChanged(this);
}

void Rigidbody::setUseGravity(bool g) {
    if (g == useGravity_) return;
    useGravity_ = g;
    PhysicsWorld::get().rigidbodyParamsChanged(this);
}

void Rigidbody::setDrag(float d) {
    drag_ = std::max(0.0f, d);
    PhysicsWorld::get().rigidbodyParamsChanged(this);
}

void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = std::max(0.0f, d);
    PhysicsWorld::get().rigidbodyParamsChanged(this);
}

void Rigidbody::setConstraints(int c) {
    constraints_ = c & RigidbodyConstraints::FreezeAll;
    PhysicsWorld::get().rigidbodyParamsChanged(this);
}

void Rigidbody::setFreezeRotation(bool f) {
    // Works on all three rotation bits (112) and keeps the position bits: FreezePositionY (4)
    // becomes 116 and then 4 again. Clearing also drops a single frozen rotation axis.
    setConstraints(f ? constraints_ | RigidbodyConstraints::FreezeRotation
                     : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

Vector3 Rigidbody::velocity() const {
    if (btRigidBody* b = dynamicBody(const_cast<Rigidbody*>(this))) return toGlm(b->getLinearVelocity());
    return velocity_;
}

void Rigidbody::setVelocity(const Vector3& v) {
    velocity_ = v;
    if (btRigidBody* b = dynamicBody(this)) {
        b->setLinearVelocity(toBt(v));
        // Setting zero leaves a sleeping body asleep.
        if (Vec3::sqrMagnitude(v) > 0.0f) b->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = dynamicBody(const_cast<Rigidbody*>(this))) return toGlm(b->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
    if (btRigidBody* b = dynamicBody(this)) {
        b->setAngularVelocity(toBt(w));
        if (Vec3::sqrMagnitude(w) > 0.0f) b->activate(true);
    }
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody* b = dynamicBody(this);
    if (!b) {
        // Not simulated yet: only instant changes can be kept.
        if (mode == ForceMode::Impulse) velocity_ += f / mass_;
        else if (mode == ForceMode::VelocityChange) velocity_ += f;
        return;
    }
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(toBt(f)); break;
        // Bullet divides by the mass again: 3 on a mass of 2 is applied as force 6 and accelerates
        // by 3.
        case ForceMode::Acceleration: b->applyCentralForce(toBt(f * mass_)); break;
        case ForceMode::Impulse: b->applyCentralImpulse(toBt(f)); break;
        case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + toBt(f)); break;
    }
    b->activate(true);
}

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody* b = dynamicBody(this);
    if (!b) {
        // An impulse cannot be kept here, as its effect depends on the inertia, which only a built
        // body has.
        if (mode == ForceMode::VelocityChange) angularVelocity_ += t;
        return;
    }
    switch (mode) {
        case ForceMode::Force: b->applyTorque(toBt(t)); break;
        // Bullet stores the inverse inertia; inverting it gives the torque that yields `t` as
        // angular acceleration, whatever the shape.
        case ForceMode::Acceleration: b->applyTorque(b->getInvInertiaTensorWorld().inverse() * toBt(t)); break;
        case ForceMode::Impulse: b->applyTorqueImpulse(toBt(t)); break;
        case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + toBt(t)); break;
    }
    b->activate(true);
}

// A waiting target counts as the position, so two moves by 1 from position() before a step add up
// to 2.
Vector3 Rigidbody::position() const { return hasMovePosition_ ? movePosition_ : transform().position(); }
Quaternion Rigidbody::rotation() const { return hasMoveRotation_ ? moveRotation_ : transform().rotation(); }

void Rigidbody::MovePosition(const Vector3& p) {
    // Kinematic bodies count here too. Without a body no step would pick the target up, so the
    // transform moves at once.
    if (!PhysicsWorld::get().bodyOf(this)) {
        transform().setPosition(p);
        return;
    }
    movePosition_ = p;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!PhysicsWorld::get().bodyOf(this)) {
        transform().setRotation(q);
        return;
    }
    // glm makes an all-zero quaternion the identity here.
    moveRotation_ = glm::normalize(q);
    hasMoveRotation_ = true;
}

bool Rigidbody::isSleeping() const {
    btRigidBody* b = dynamicBody(const_cast<Rigidbody*>(this));
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = dynamicBody(this)) b->activate(true);
}

void Rigidbody::Sleep() {
    if (btRigidBody* b = dynamicBody(this)) {
        // Motion is cleared first, or the body would carry on with it when woken.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
    }
}
