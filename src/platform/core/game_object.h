// Scene objects: name, tag, layer, active flag, a transform in a parent/child hierarchy, and components.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

class Component;
class GameObject;

// One id per component class, taken from the address of a per-class static.
using ComponentTypeId = const void*;
template <class T>
ComponentTypeId componentTypeId() {
    static const char key = 0;
    return &key;
}

namespace component_types {
// Whether a component of class `id` is a T, answered once per pair by `probe` and then remembered.
// A fixed table, so a lookup never allocates; a full table falls back to asking every time.
template <class T>
bool isA(ComponentTypeId id, bool (*probe)(const Component*), const Component* c) {
    struct Entry {
        ComponentTypeId id;
        bool yes;
    };
    static Entry table[48];
    static int used = 0;
    for (int i = 0; i < used; ++i)
        if (table[i].id == id) return table[i].yes;
    const bool yes = probe(c);
    if (used < 48) table[used++] = {id, yes};
    return yes;
}
}  // namespace component_types

// The collision and trigger hooks, one bit each (which ones a component class overrides).
namespace ContactHook {
inline constexpr uint8_t CollisionEnter = 1 << 0;
inline constexpr uint8_t CollisionStay = 1 << 1;
inline constexpr uint8_t CollisionExit = 1 << 2;
inline constexpr uint8_t TriggerEnter = 1 << 3;
inline constexpr uint8_t TriggerStay = 1 << 4;
inline constexpr uint8_t TriggerExit = 1 << 5;
inline constexpr uint8_t All = 0x3F;
}  // namespace ContactHook

enum class Space { Self, World };

// Something that owes transforms their local values and writes them when one is used (an
// animation that poses only the bones something looks at). Every use of an owed transform, its
// own values or its world ones (and so those of anything under it), has the pose written first.
class DeferredPose {
public:
    virtual void applyPose() = 0;

protected:
    ~DeferredPose() = default;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : go_(&owner) {}
    GameObject* gameObject() const { return go_; }

    // Local (relative to the parent).
    const Vector3& localPosition() const {
        settle();
        return localPos_;
    }
    void setLocalPosition(const Vector3& p) {
        settle();
        localPos_ = p;
        moved();
    }
    const Quaternion& localRotation() const {
        settle();
        return localRot_;
    }
    void setLocalRotation(const Quaternion& q) {
        settle();
        localRot_ = glm::normalize(q);
        moved();
    }
    const Vector3& localScale() const { return localScale_; }
    void setLocalScale(const Vector3& s) {
        localScale_ = s;
        moved();
    }
    Vector3 localEulerAngles() const { return Quat::eulerAngles(localRotation()); }
    void setLocalEulerAngles(const Vector3& e) {
        settle();
        localRot_ = Quat::euler(e);
        moved();
    }
    // Moves on each time the world matrix is rebuilt (after a change here or above): a reader that
    // mirrors the transform elsewhere (physics) skips it while this is what it last saw.
    unsigned long long worldVersion() const {
        world();
        return worldVersion_;
    }

    // World.
    Vector3 position() const;
    void setPosition(const Vector3& p);
    Quaternion rotation() const;
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return Quat::eulerAngles(rotation()); }
    void setEulerAngles(const Vector3& e) { setRotation(Quat::euler(e)); }
    Vector3 lossyScale() const;
    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Matrix4 localMatrix() const;

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    void setForward(const Vector3& f) { setRotation(Quat::lookRotation(f)); }

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vec3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vec3::up) { LookAt(target.position(), worldUp); }
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void Rotate(const Vector3& eulers, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void Translate(const Vector3& v, Space space = Space::Self);

    // `pose` owes this transform its local values (null: paid). The world values here and below
    // are stale until it pays, so the first use of any of them has it pay. A pose owed by another
    // is paid first: it was due before this one.
    void owePose(DeferredPose* pose) {
        if (pose && owedPose_ && owedPose_ != pose) owedPose_->applyPose();
        owedPose_ = pose;
        if (pose) moved();
    }
    DeferredPose* owedPose() const { return owedPose_; }

    // Hierarchy.
    Transform* parent() const;
    void SetParent(Transform* p, bool worldPositionStays = true);
    void SetParent(GameObject* p, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;
    // Finds a descendant by a slash-separated path of names ("Panel/OkButton"); active or not.
    Transform* Find(std::string_view path) const;
    // Depth-first search of every descendant by name.
    Transform* FindDeep(std::string_view name) const;
    Transform* root() const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const Transform* other) const;
    const std::vector<GameObject*>& children() const { return children_; }
    // Path of names from the root ("HUD/PauseButton").
    std::string path() const;

private:
    friend class GameObject;
    friend class Engine;
    // A local change: this transform's and every descendant's world values are stale. A stale
    // transform's descendants are all stale already, so the walk stops there.
    void moved();
    void refreshWorld() const;
    void settle() const {
        if (owedPose_) owedPose_->applyPose();
    }
    const Matrix4& world() const {
        if (worldStale_) refreshWorld();
        return world_;
    }
    // Whether the world matrix is the identity (made fresh first).
    bool isIdentity() const {
        if (worldStale_) refreshWorld();
        return worldIdentity_;
    }
    GameObject* go_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vector3 localPos_{0.0f};
    Quaternion localRot_{1, 0, 0, 0};
    Vector3 localScale_{1.0f};
    // World values, rebuilt on first use after a change here or above.
    mutable Matrix4 world_{1.0f};
    mutable Quaternion worldRot_{1, 0, 0, 0};
    mutable bool worldStale_ = true;
    mutable bool worldIdentity_ = false;
    mutable unsigned long long worldVersion_ = 0;
    DeferredPose* owedPose_ = nullptr;
};

class GameObject : public Object {
public:
    // Creates an object in the running world (owned by the engine).
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T, class... A>
    T* AddComponent(A&&... args);
    // `c` as a T, or none: the class id answers at once for an exact match and, through a table
    // kept per T, for base classes, without a dynamic_cast per call.
    template <class T>
    static T* componentAs(Component* c);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = componentAs<T>(c.get()); t && !t->destroyRequested()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = componentAs<T>(c.get()); t && !t->destroyRequested()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : transform_.children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->transform_.parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Lookups over the loaded scenes; only active objects are found, as a player would see them.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    bool keptAcrossScenes() const { return dontDestroyOnLoad_; }

    // The ContactHook bits of every component added here (a removed one's bits stay), so an event
    // passes over an object where nothing can listen.
    uint8_t contactHooks() const { return contactHooks_; }
    // Moves on with every change of any object's parent and every component added; with a
    // destroyed component's own notice, it tells cached lookups up the hierarchy when to look again.
    static unsigned long long hierarchyVersion() { return hierarchyVersion_; }
    static void hierarchyChanged() { ++hierarchyVersion_; }

private:
    friend class Engine;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject* go);
    explicit GameObject(std::string n);
    void attach(std::unique_ptr<Component> c);
    void refreshActive(bool parentActive);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = componentAs<T>(c.get()); t && !t->destroyRequested()) out.push_back(t);
        for (auto* ch : transform_.children_) ch->collectInChildren<T>(out, includeInactive);
    }

    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool dontDestroyOnLoad_ = false;
    uint8_t contactHooks_ = 0;
    static inline unsigned long long hierarchyVersion_ = 1;
};

// Destroy at the end of the frame (or after `delay` seconds of game time).
void Destroy(GameObject* go, float delay = 0.0f);
void Destroy(Component* c, float delay = 0.0f);
void DontDestroyOnLoad(GameObject* go);
