// Components and behaviours: the lifecycle hooks the engine calls, delayed calls and routines.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/game_object.h"
#include "platform/core/routine.h"

class Collider;
struct Collision;

// Id of a started routine, for StopCoroutine.
using RoutineId = unsigned long long;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return go_; }
    Transform& transform() const { return go_->transform(); }
    const std::string& name() const { return go_->name; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool isActiveAndEnabled() const { return enabled_ && go_ && go_->activeInHierarchy(); }

    template <class T>
    T* GetComponent() const { return go_->GetComponent<T>(); }
    // Whether the class overrides the collision or trigger hook `hook` (a ContactHook bit).
    bool hasContactHook(uint8_t hook) const { return (contactHooks_ & hook) != 0; }

    // Lifecycle, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Raised by the physics layer after each fixed step.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // Delayed and repeating calls in game time (or real time when `unscaled`); an optional key
    // lets them be cancelled or queried by name.
    void invoke(float delay, std::function<void()> fn, std::string_view key = {}, bool unscaled = false);
    void invokeRepeating(float delay, float rate, std::function<void()> fn, std::string_view key = {});
    void cancelInvoke();
    void cancelInvoke(const std::string& key);
    bool isInvoking() const;
    bool isInvoking(const std::string& key) const;

    // Runs the routine at once up to its first wait.
    RoutineId StartCoroutine(Routine r);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

private:
    friend class Engine;
    friend class GameObject;
    GameObject* go_ = nullptr;
    ComponentTypeId typeId_ = nullptr;  // the concrete class, set when added
    // Which per-frame hooks the class overrides; the frame walks only those lists.
    bool hasFixedUpdate_ = true;
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
    // The collision and trigger hooks the class overrides (ContactHook bits); events go only to those.
    uint8_t contactHooks_ = ContactHook::All;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableSent_ = false;
    bool started_ = false;
};

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Component* base = raw;
    base->typeId_ = componentTypeId<T>();
    // A hook that the class does not override is still Component's own (empty) one.
    base->hasFixedUpdate_ = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    base->hasUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    base->hasLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    using OnCollision = void (Component::*)(const Collision&);
    using OnTrigger = void (Component::*)(Collider&);
    base->contactHooks_ =
        (std::is_same_v<decltype(&T::OnCollisionEnter), OnCollision> ? 0 : ContactHook::CollisionEnter) |
        (std::is_same_v<decltype(&T::OnCollisionStay), OnCollision> ? 0 : ContactHook::CollisionStay) |
        (std::is_same_v<decltype(&T::OnCollisionExit), OnCollision> ? 0 : ContactHook::CollisionExit) |
        (std::is_same_v<decltype(&T::OnTriggerEnter), OnTrigger> ? 0 : ContactHook::TriggerEnter) |
        (std::is_same_v<decltype(&T::OnTriggerStay), OnTrigger> ? 0 : ContactHook::TriggerStay) |
        (std::is_same_v<decltype(&T::OnTriggerExit), OnTrigger> ? 0 : ContactHook::TriggerExit);
    attach(std::move(c));
    return raw;
}

template <class T>
T* GameObject::componentAs(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(c);  // an interface beside Component
    } else {
        if (c->typeId_ == componentTypeId<T>()) return static_cast<T*>(c);
        if constexpr (std::is_final_v<T>) {
            return nullptr;
        } else {
            if (!c->typeId_) return dynamic_cast<T*>(c);
            auto probe = [](const Component* x) { return dynamic_cast<const T*>(x) != nullptr; };
            return component_types::isA<T>(c->typeId_, probe, c) ? static_cast<T*>(c) : nullptr;
        }
    }
}

// A component with behaviour; the same hooks, named as game code expects.
class Behaviour : public Component {};
using MonoBehaviour = Behaviour;
