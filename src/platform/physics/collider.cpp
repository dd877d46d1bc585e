// Colliders: their settings, world bounds and closest points; the world keeps the Bullet side.
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world.h"

namespace {
// Answers world-space questions about colliders straight from the transform and the shape's
// fields, and tells PhysicsWorld when its side has to follow. Enabling adds the collider;
// disabling, destroying and the destructor remove it. Setters store the value first and then, if
// id_ is set, report a changed shape or material. bounds() and ClosestPoint() switch on kind() and
// cast to the matching subclass, so kind() must agree with the real type.
float maxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
Vector3 axisOf(int a) { return a == 0 ? Vec3::right : a == 2 ? Vec3::forward : Vec3::up; }

// Bounds takes a centre and a full size, not a half size: 1 and 5 on an axis give centre 3 and
// size 4.
Bounds fromMinMax(const Vector3& lo, const Vector3& hi) { return {(lo + hi) * 0.5f, hi - lo}; }

// World segment and radius of a capsule.
void capsuleWorld(const CapsuleCollider& c, Vector3& p0, Vector3& p1, float& r) {
    const Transform& t = c.transform();
    const Vector3 s = glm::abs(t.lossyScale());
    const int a = c.direction();
    // The radius grows with the larger scale of the two axes across the capsule. Direction 1,
    // scale (2, 3, 1), radius 0.5 and height 2 give r = 1 and half = 2 * 3 * 0.5 - 1 = 2.
    r = std::fabs(c.radius()) * std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    // The height includes both round caps. When it is less than the diameter, half becomes 0 and
    // the capsule turns into a sphere.
    const float half = std::max(0.0f, std::fabs(c.height()) * s[a] * 0.5f - r);
    const Vector3 mid = t.TransformPoint(c.center());
    // Rotated but not scaled, because `half` already holds the scale.
    const Vector3 ax = t.rotation() * axisOf(a);
    p0 = mid - ax * half;
    p1 = mid + ax * half;
}
}  // namespace

bool Bounds::Contains(const Vector3& p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

Collider::~Collider() {
    // The world is touched only while id_ is still set.
    if (id_) PhysicsWorld::get().remove(this);
}

void Collider::OnEnable() { PhysicsWorld::get().add(this); }
void Collider::OnDisable() { PhysicsWorld::get().remove(this); }
// Goes further than OnDisable(): once the collider is removed, the world is also asked to deliver
// its exits.
void Collider::OnDestroy() {
    PhysicsWorld& w = PhysicsWorld::get();
    w.remove(this);
    w.deliverExitsOf(this);
}

void Collider::shapeChanged() {
    if (id_) PhysicsWorld::get().markDirty(this);
}

void Collider::setIsTrigger(bool t) {
    // Setting the same value again returns early, so it does not mark the shape dirty.
    if (t == isTrigger_) return;
    isTrigger_ = t;
    shapeChanged();
}

void Collider::setCenter(const Vector3& c) {
    if (c == center_) return;
    center_ = c;
    shapeChanged();
}

void Collider::setBounciness(float b) {
    bounciness_ = std::clamp(b, 0.0f, 1.0f);
    // Bounciness and friction go through materialChanged() instead of the dirty mark that shape
    // changes use.
    if (id_) PhysicsWorld::get().materialChanged(this);
}

void Collider::setFriction(float f) {
    friction_ = std::max(0.0f, f);
    if (id_) PhysicsWorld::get().materialChanged(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    GameObject* go = gameObject();
    if (!go) return nullptr;
    // Looked for again once a parent or a component may have changed, once the one found is on its
    // way out, and always while this object is torn down (its links are being cut).
    if (attachedVersion_ == GameObject::hierarchyVersion() && !go->destroyRequested() &&
        !(attached_ && attached_->destroyRequested()))
        return attached_;
    // A null answer is cached as well, so a collider without a body does not search its parents on
    // every call.
    attached_ = go->GetComponentInParent<Rigidbody>();
    attachedVersion_ = GameObject::hierarchyVersion();
    return attached_;
}

Bounds Collider::bounds() const {
    const Transform& t = transform();
    switch (kind()) {
        case ColliderKind::Box: {
            const Vector3 h = static_cast<const BoxCollider*>(this)->size() * 0.5f;
            Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
            for (int i = 0; i < 8; ++i) {
                // Each bit of i picks a side on one axis: i = 5 (binary 101) is +x, -y, +z. The
                // min and max below sort the corners, so a negative size does no harm.
                Vector3 corner = center_ + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
                Vector3 w = t.TransformPoint(corner);
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
            return fromMinMax(lo, hi);
        }
        case ColliderKind::Sphere: {
            // The largest scale applies on all axes, so the shape stays a sphere: radius 0.5 under
            // scale (1, 3, 2) gives r = 1.5.
            const float r = std::fabs(static_cast<const SphereCollider*>(this)->radius()) * maxAbs(t.lossyScale());
            return {t.TransformPoint(center_), Vector3(2.0f * r)};
        }
        case ColliderKind::Capsule: {
            Vector3 p0, p1;
            float r;
            capsuleWorld(*static_cast<const CapsuleCollider*>(this), p0, p1, r);
            // The box around the two end points, widened by r on each side, holds the whole
            // capsule.
            return fromMinMax(glm::min(p0, p1) - Vector3(r), glm::max(p0, p1) + Vector3(r));
        }
        case ColliderKind::Mesh: {
            const auto& v = static_cast<const MeshCollider*>(this)->vertices();
            // Without vertices the loop would leave lo above hi, so an empty mesh gives a box of
            // zero size at the object's position.
            if (v.empty()) return {t.position(), Vector3(0.0f)};
            Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
            for (const Vector3& p : v) {
                Vector3 w = t.TransformPoint(p);
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
            return fromMinMax(lo, hi);
        }
    }
    return {};
}

Vector3 Collider::ClosestPoint(const Vector3& p) const {
    const Transform& t = transform();
    switch (kind()) {
        case ColliderKind::Box: {
            // The clamp needs its lower limit below its upper one, hence abs for negative sizes.
            // Clamping in local space takes care of rotation.
            const Vector3 h = glm::abs(static_cast<const BoxCollider*>(this)->size()) * 0.5f;
            const Vector3 local = glm::clamp(t.InverseTransformPoint(p), center_ - h, center_ + h);
            return t.TransformPoint(local);
        }
        case ColliderKind::Sphere: {
            const Vector3 c = t.TransformPoint(center_);
            const float r = std::fabs(static_cast<const SphereCollider*>(this)->radius()) * maxAbs(t.lossyScale());
            const Vector3 d = p - c;
            const float m = glm::length(d);
            // A point inside comes back unchanged, which also avoids dividing by zero at the
            // centre. With c at the origin and r = 2, (5, 0, 0) gives (2, 0, 0).
            return m <= r ? p : c + d / m * r;
        }
        case ColliderKind::Capsule: {
            Vector3 p0, p1;
            float r;
            capsuleWorld(*static_cast<const CapsuleCollider*>(this), p0, p1, r);
            const Vector3 seg = p1 - p0;
            const float len2 = glm::dot(seg, seg);
            // The place of p along the segment, held between its ends. From (0, -2, 0) to (0, 2,
            // 0), p = (3, -1, 0) gives k = 4 / 16 = 0.25 and q = (0, -1, 0). A segment of zero
            // length uses p0.
            const float k = len2 > 0.0f ? std::clamp(glm::dot(p - p0, seg) / len2, 0.0f, 1.0f) : 0.0f;
            const Vector3 q = p0 + seg * k;
            const Vector3 d = p - q;
            const float m = glm::length(d);
            return m <= r ? p : q + d / m * r;
        }
        case ColliderKind::Mesh: {
            // Worked out against the world box, not the triangles, so the result may lie off the
            // mesh surface.
            const Bounds b = bounds();
            return glm::clamp(p, b.min(), b.max());
        }
    }
    return p;
}

void BoxCollider::setSize(const Vector3& s) {
    if (s == size_) return;
    size_ = s;
    shapeChanged();
}

void SphereCollider::setRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    shapeChanged();
}

void CapsuleCollider::setRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    if (h == height_) return;
    height_ = h;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    // capsuleWorld() indexes the scale with this value, so anything outside 0 to 2 must not be
    // stored.
    if (axis < 0 || axis > 2) {
        Debug::LogErrorf("capsule direction must be 0, 1 or 2 (got {}); keeping {}", axis, direction_);
        return;
    }
    if (axis == direction_) return;
    direction_ = axis;
    shapeChanged();
}

bool MeshCollider::setMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    // Both checks run before a member is touched, so a refused mesh leaves the old one whole. Six
    // indices make two triangles, and with 4 vertices each must be 0 to 3. An accepted mesh
    // therefore has at least one vertex.
    const bool badCount = indices.empty() || indices.size() % 3 != 0;
    const bool badIndex = std::any_of(indices.begin(), indices.end(),
                                      [&](int i) { return i < 0 || static_cast<size_t>(i) >= vertices.size(); });
    if (badCount || badIndex) {
        Debug::LogErrorf("mesh collider on '{}': {} indices for {} vertices is not a triangle list; mesh kept",
                         gameObject() ? gameObject()->name : std::string("?"), indices.size(), vertices.size());
        return false;
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shapeChanged();
    return true;
}
