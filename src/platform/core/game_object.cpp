// Transform math, hierarchy and object lookups.
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/engine.h"

// ---- Transform ----

Matrix4 Transform::localMatrix() const {
    settle();
    // translate * rotate * scale written out: the rotation's columns scaled, the position last.
    const glm::mat3 r = glm::mat3_cast(localRot_);
    Matrix4 m;
    m[0] = Vector4(r[0] * localScale_.x, 0.0f);
    m[1] = Vector4(r[1] * localScale_.y, 0.0f);
    m[2] = Vector4(r[2] * localScale_.z, 0.0f);
    m[3] = Vector4(localPos_, 1.0f);
    return m;
}

// Marks this transform and everything below it stale; the matrices are rebuilt later, by
// refreshWorld.
void Transform::moved() {
    // A stale transform has only stale ones below it, because refreshWorld freshens parents first.
    // The walk can therefore stop here, and moving an object many times between reads costs one
    // walk of its subtree.
    if (worldStale_) return;
    worldStale_ = true;
    for (GameObject* c : children_) c->transform_.moved();
}

void Transform::refreshWorld() const {
    settle();
    // The parent is made fresh first: a fresh transform never sits under a stale one. Under a
    // parent that leaves the world as it is (a team's or a scene's holder) the products with its
    // identity matrix are skipped.
    if (parent_ && !parent_->transform_.isIdentity()) {
        const Transform& p = parent_->transform_;
        world_ = p.world() * localMatrix();
        worldRot_ = p.worldRot_ * localRot_;
    } else {
        world_ = localMatrix();
        worldRot_ = localRot_;
    }
    // Both tests are exact, so even a tiny offset gives false. The rotation is compared as well as
    // the matrix because a negated identity quaternion gives the same matrix, yet skipping its
    // product would flip the sign of a child's worldRot_.
    worldIdentity_ = world_ == Matrix4(1.0f) && worldRot_ == Quat::identity;
    worldStale_ = false;
    ++worldVersion_;
}

Matrix4 Transform::localToWorldMatrix() const { return world(); }

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(world()); }

Vector3 Transform::position() const {
    settle();
    if (!parent_) return localPos_;
    // Column 3 of the matrix holds the translation.
    return Vector3(world()[3]);
}

void Transform::setPosition(const Vector3& p) {
    settle();
    if (!parent_ || parent_->transform_.isIdentity()) {
        localPos_ = p;
    } else {
        // The parent's inverse carries the world point into the parent's space. With an unrotated
        // parent at x = 10 and scale 2, a world x of 14 is stored as (14 - 10) / 2 = 2.
        localPos_ = Vector3(glm::inverse(parent_->transform_.world()) * Vector4(p, 1.0f));
    }
    moved();
}

Quaternion Transform::rotation() const {
    settle();
    if (!parent_) return localRot_;
    // Called for its effect: worldRot_ is refreshed together with the matrix.
    world();
    return worldRot_;
}

void Transform::setRotation(const Quaternion& q) {
    settle();
    if (!parent_ || parent_->transform_.isIdentity()) {
        localRot_ = glm::normalize(q);
    } else {
        // Solves parent * local = q for local. Under a parent turned 90 degrees about y, a wanted
        // 120 about y is stored as 30. Normalizing keeps rounding errors from building up over
        // repeated turns.
        localRot_ = glm::normalize(glm::inverse(parent_->transform_.rotation()) * q);
    }
    moved();
}

// Multiplies the scales up the chain axis by axis and ignores rotations, so under a rotated parent
// with uneven scale it only approximates the true world scale. A local (1, 2, 1) under (3, 3, 3)
// gives (3, 6, 3).
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (GameObject* p = parent_; p; p = p->transform_.parent_) s *= p->transform_.localScale_;
    return s;
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(world() * Vector4(p, 1.0f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}
// With w = 0 the translation drops out, while rotation and scale still apply; points use w = 1.
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(world() * Vector4(v, 0.0f)); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return Vector3(worldToLocalMatrix() * Vector4(v, 0.0f));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 d = worldPoint - position();
    // Closer than 1e-6 units there is no usable direction, so the rotation stays as it was.
    if (Vec3::sqrMagnitude(d) < 1e-12f) return;
    setRotation(Quat::lookRotation(d, worldUp));
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    Quaternion q = Quat::angleAxis(degrees, axis);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation() * q);
    else
        setRotation(q * rotation());
}

void Transform::Rotate(const Vector3& eulers, Space space) {
    Quaternion q = Quat::euler(eulers);
    if (space == Space::Self)
        setLocalRotation(localRotation() * q);
    else
        setRotation(q * rotation());
}

// Swings the position about the point and turns the object by the same angle. Half a turn about y
// around the origin takes (1, 0, 0) to (-1, 0, 0), facing the other way.
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quat::angleAxis(degrees, axis);
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::Translate(const Vector3& v, Space space) {
    setPosition(position() + (space == Space::Self ? TransformDirection(v) : v));
}

Transform* Transform::parent() const { return parent_ ? &parent_->transform_ : nullptr; }

void Transform::SetParent(GameObject* p, bool worldPositionStays) {
    SetParent(p ? &p->transform_ : nullptr, worldPositionStays);
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    GameObject* np = p ? p->go_ : nullptr;
    if (np == parent_) return;
    // The walk starts at the new parent itself, so parenting an object to itself is refused too,
    // before anything has changed.
    for (GameObject* a = np; a; a = a->transform_.parent_)
        if (a == go_) return;  // would make a cycle
    // The world pose must be read while the old parent is still linked, since it is worked out
    // through the parent chain.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->transform_.children_;
        sib.erase(std::remove(sib.begin(), sib.end(), go_), sib.end());
    }
    parent_ = np;
    if (np) np->transform_.children_.push_back(go_);
    GameObject::hierarchyChanged();
    // The cached world matrix still reflects the old parent. When worldPositionStays is false the
    // local values are kept, so the object shifts with its new parent.
    moved();
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        // Divides out the new parent's scale per axis: a world scale of 6 under 3 becomes 2. An
        // axis where the parent's scale is 0 takes the world value undivided.
        Vector3 ps = np ? np->transform_.lossyScale() : Vector3(1.0f);
        setLocalScale(Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                              ps.z != 0 ? ws.z / ps.z : ws.z));
    }
    // Comes last so that enable and disable hooks see the final parent and pose. An object without
    // a parent counts as being under an active one.
    go_->refreshActive(np ? np->activeInHierarchy() : true);
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= static_cast<int>(children_.size())) return nullptr;
    return &children_[static_cast<size_t>(i)]->transform_;
}

// Follows the path through direct children, inactive ones included. Empty parts are skipped, so
// "a//b" equals "a/b" and an empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        // The first child with the name is taken and there is no going back: if two are called "a"
        // and only the second holds "b", "a/b" gives null.
        for (GameObject* c : cur->children_)
            if (!c->destroyRequested() && c->name == part) {
                next = &c->transform_;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

// Searches depth first, so a match inside the first child wins over a second child of that name.
// This transform itself is not tested.
Transform* Transform::FindDeep(std::string_view name) const {
    for (GameObject* c : children_) {
        if (c->destroyRequested()) continue;
        if (c->name == name) return &c->transform_;
        if (Transform* t = c->transform_.FindDeep(name)) return t;
    }
    return nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = &t->parent_->transform_;
    return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->transform_.children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), go_) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->transform_.children_;
    sib.erase(std::remove(sib.begin(), sib.end(), go_), sib.end());
    // The index counts positions with the object already taken out: in A, B, C, moving A to 2
    // gives B, C, A, and 9 is clamped to 2.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, go_);
}

// A transform counts as a child of itself; a null `other` gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent()) if (t == other) return true;
    return false;
}

std::string Transform::path() const {
    std::string p = go_->name;
    for (GameObject* a = parent_; a; a = a->transform_.parent_) p = a->name + "/" + p;
    return p;
}

// ---- GameObject ----

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Engine::get().createObject(std::move(name), parent);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner must be set before registration, which may run hooks that call gameObject().
    raw->go_ = this;
    contactHooks_ |= raw->contactHooks_;
    components_.push_back(std::move(c));
    hierarchyChanged();
    Engine::get().registerComponent(raw);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    // Under an inactive parent only activeSelf_ changes; it takes effect once the parent becomes
    // active.
    refreshActive(transform_.parent_ ? transform_.parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Children depend only on this result and their own flag, so an unchanged result ends the
    // walk.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Engine::get().activationChanged(this, now);
    // Children see the change after their parent, as engines order OnEnable/OnDisable. They are
    // noted first (a hook may reparent one) on one stack shared by the nested calls, so switching
    // an object on or off costs no heap allocation.
    static std::vector<GameObject*> stack;
    const size_t base = stack.size();
    stack.insert(stack.end(), transform_.children_.begin(), transform_.children_.end());
    const size_t end = stack.size();
    // Uses indices because a nested call may grow the shared stack and move its storage; each call
    // trims it back to its own base.
    for (size_t i = base; i < end; ++i) stack[i]->refreshActive(now);
    stack.resize(base);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    auto& objs = Engine::get().objects();
    if (nameOrPath.find('/') == std::string_view::npos) {
        for (auto& o : objs)
            if (o->activeInHierarchy_ && !o->destroyRequested() && o->name == nameOrPath) return o.get();
        return nullptr;
    }
    bool fromRoot = nameOrPath.front() == '/';
    if (fromRoot) nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    // Unlike Transform::Find, this tries each object with the first name until one leads to an
    // active end. Without a leading slash the path may start at any depth; "/ui/panel" accepts
    // only a parentless "ui".
    for (auto& o : objs) {
        if (o->destroyRequested() || o->name != first || (fromRoot && o->transform_.parent_)) continue;
        Transform* t = o->transform_.Find(rest);
        if (t && t->gameObject()->activeInHierarchy_) return t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (auto& o : Engine::get().objects())
        if (o->activeInHierarchy_ && !o->destroyRequested() && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto& o : Engine::get().objects())
        if (o->activeInHierarchy_ && !o->destroyRequested() && o->tag == tag) out.push_back(o.get());
    return out;
}

void Destroy(GameObject* go, float delay) {
    if (go) Engine::get().destroy(go, delay);
}
void Destroy(Component* c, float delay) {
    if (c) Engine::get().destroy(c, delay);
}
void DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // The flag goes on the topmost ancestor, so a call for a nested child marks its root, not the
    // child.
    GameObject* root = go->transform().root()->gameObject();
    root->dontDestroyOnLoad_ = true;
}
