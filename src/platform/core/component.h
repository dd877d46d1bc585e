// Components and behaviours: the lifecycle hooks the engine calls, delayed calls and routines.
#pragma once
#include <functional>
#include <string>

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
    void invoke(float delay, std::function<void()> fn, std::string key = {}, bool unscaled = false);
    void invokeRepeating(float delay, float rate, std::function<void()> fn, std::string key = {});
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
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableSent_ = false;
    bool started_ = false;
};

// A component with behaviour; the same hooks, named as game code expects.
class Behaviour : public Component {};
using MonoBehaviour = Behaviour;
