// Colliders: box, sphere, capsule and static triangle mesh shapes on scene objects.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

class Rigidbody;

// World-space axis-aligned box.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 size{0.0f};
    Vector3 extents() const { return size * 0.5f; }
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }
    bool Contains(const Vector3& p) const;
};

enum class ColliderKind { Box, Sphere, Capsule, Mesh };

// A shape in the physics world. It is in the world while it is enabled and its object is active
// (and its object is not on the UI layer). The shape follows the object's transform and scale.
class Collider : public Component {
public:
    ~Collider() override;
    virtual ColliderKind kind() const = 0;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool t);
    // Offset of the shape in the object's local frame.
    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& c);
    // Surface material; two touching colliders use the average of each.
    float bounciness() const { return bounciness_; }
    void setBounciness(float b);
    float friction() const { return friction_; }
    void setFriction(float f);

    // The rigidbody on this object or the nearest ancestor, if any (kept until the hierarchy changes).
    Rigidbody* attachedRigidbody() const;
    // World bounds of the shape, from its transform (also while out of the world).
    Bounds bounds() const;
    // Nearest point of the shape to `p` (p itself when inside); mesh colliders use their bounds.
    Vector3 ClosestPoint(const Vector3& p) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // World id of this collider (0 while out of the world); for the physics layer.
    uint32_t physicsId() const { return id_; }

protected:
    // The shape's parameters changed: the live shape is rebuilt before the next step or query.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    uint32_t id_ = 0;
    bool isTrigger_ = false;
    Vector3 center_{0.0f};
    float bounciness_ = 0.0f;
    float friction_ = 0.6f;
    mutable Rigidbody* attached_ = nullptr;
    mutable unsigned long long attachedVersion_ = 0;  // GameObject::hierarchyVersion() when found
};

class BoxCollider final : public Collider {
public:
    ColliderKind kind() const override { return ColliderKind::Box; }
    const Vector3& size() const { return size_; }
    void setSize(const Vector3& s);

private:
    Vector3 size_{1.0f};
};

class SphereCollider final : public Collider {
public:
    ColliderKind kind() const override { return ColliderKind::Sphere; }
    float radius() const { return radius_; }
    void setRadius(float r);

private:
    float radius_ = 0.5f;
};

// `height` is the whole length including both caps; `direction` is the axis (0 x, 1 y, 2 z).
class CapsuleCollider final : public Collider {
public:
    ColliderKind kind() const override { return ColliderKind::Capsule; }
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    int direction() const { return direction_; }
    void setDirection(int axis);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// A static triangle mesh (hoop rims). On a dynamic rigidbody it acts as if the body were kinematic.
class MeshCollider final : public Collider {
public:
    ColliderKind kind() const override { return ColliderKind::Mesh; }
    // Triangles as index triples into `vertices` (local space). Bad indices reject the mesh.
    bool setMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
};
