// The world and its frame loop: objects, systems, delayed calls, routines, destruction and scene changes.
//
// One frame: input and other systems' begin; fixed steps (FixedUpdate, then each system's fixed step,
// which raises contact and trigger events); Start of new components; Update; delayed calls and
// routines; systems after update (animation, tweens); LateUpdate; systems' end of frame; removal of
// what was destroyed; a requested scene change.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"

// An engine service that takes part in the frame (physics, animation, tweens, input, audio).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void beginFrame() {}
    virtual void fixedStep(float /*dt*/) {}
    virtual void afterUpdate() {}
    virtual void endFrame() {}
    // Everything in the world is about to be wiped (tests, shutdown).
    virtual void reset() {}
};

class Engine {
public:
    static Engine& get();

    // Runs one frame of `unscaledDt` real seconds.
    void step(float unscaledDt);
    // Destroys every object (kept or not), drops all calls and routines, resets time and systems.
    void reset();
    void addSystem(EngineSystem* s);
    void removeSystem(EngineSystem* s);

    // Objects created while a scope is open get Awake/OnEnable when the outermost scope closes,
    // after their builder has set their fields (templates and scene builders use it).
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> rootObjects() const;
    void rootObjects(std::vector<GameObject*>& out) const;  // into a caller's buffer (cleared first)
    const std::vector<Component*>& components() const { return components_; }
    // Changes whenever a component joins or leaves components() (its order changes with it), so a
    // reader can keep a list drawn from it until the count moves.
    unsigned long long componentsRevision() const { return componentsRevision_; }
    size_t objectCount() const { return objects_.size(); }

    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (auto* t = GameObject::componentAs<T>(c); t && !c->destroyRequested() &&
                                                          (includeInactive || c->gameObject()->activeInHierarchy()))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        findObjectsOfType(out, includeInactive);
        return out;
    }
    // The same into a caller's buffer (cleared first), for lookups that run every frame.
    template <class T>
    void findObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        for (Component* c : components_)
            if (auto* t = GameObject::componentAs<T>(c); t && !c->destroyRequested() &&
                                                          (includeInactive || c->gameObject()->activeInHierarchy()))
                out.push_back(t);
    }

    // Application-wide events.
    void sendApplicationPause(bool paused);
    void sendApplicationQuit();
    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }

    // Used by GameObject/Component/Scene code.
    GameObject* createObject(std::string name, GameObject* parent);
    void registerComponent(Component* c);
    void destroy(GameObject* go, float delay);
    void destroy(Component* c, float delay);
    void activationChanged(GameObject* go, bool nowActive);
    void enabledChanged(Component* c);
    void addInvoke(Component* owner, float delay, float rate, std::function<void()> fn, std::string_view key,
                   bool unscaled);
    void cancelInvokes(const Component* owner, const std::string* key);
    bool hasInvoke(const Component* owner, const std::string* key) const;
    RoutineId startRoutine(Component* owner, Routine r);
    void startChildRoutine(Routine::handle_type child, Routine::handle_type parent);
    void stopRoutine(const Component* owner, RoutineId id);
    void stopRoutines(const Component* owner);
    // Destroys every object not kept across scenes, at once (scene loading).
    void destroySceneObjects();
    // True while a scene (or the whole engine) is being torn down: objects then go without
    // telling each other.
    bool unloading() const { return unloading_ > 0; }
    void setSceneChangeHandler(std::function<void()> fn) { sceneChange_ = std::move(fn); }

private:
    Engine();
    struct Invoke {
        Component* owner;
        std::shared_ptr<LifeToken> token;
        float remaining;
        float rate;  // < 0: once
        bool unscaled;
        std::string_view key;  // interned: a delayed call by name costs no string of its own
        std::function<void()> fn;
        unsigned long long id;
    };
    struct RoutineEntry {
        Component* owner;
        std::shared_ptr<LifeToken> token;
        Routine::handle_type h;
        RoutineId id;
        std::shared_ptr<bool> done;
    };
    struct PendingDestroy {
        std::shared_ptr<LifeToken> token;
        GameObject* go;
        Component* comp;
        float remaining;
    };

    void awaken(Component* c);
    void startPending();
    void runFixed();
    void runInvokes();
    void runRoutines();
    bool resume(RoutineEntry& e);
    bool runStep(Routine::handle_type h);
    void dropRoutine(Routine::handle_type h);
    RoutineEntry* findRoutine(RoutineId id);
    void processDestroys();
    void destroyNow(GameObject* go);
    void destroyComponentNow(Component* c);
    void markDestroyed(GameObject* go);
    void compact();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    unsigned long long componentsRevision_ = 0;
    // The components whose class overrides each per-frame hook, in the order of components_.
    std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> unstarted_;  // registered, Start not yet called
    bool startsDue_ = false;             // something happened that may let one of them start
    Component* currentOwner_ = nullptr;  // the component whose routine is being resumed
    // Routine frames being resumed (innermost last), and those stopped meanwhile: a frame that is
    // still executing may only be freed once it has suspended again.
    std::vector<Routine::handle_type> runningFrames_;
    std::vector<Routine::handle_type> doomedFrames_;
    std::vector<EngineSystem*> systems_;
    std::vector<Invoke> invokes_;
    std::vector<RoutineEntry> routines_;
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<PendingDestroy> destroyDue_, destroyLater_;  // processDestroys' lists, storage kept
    std::vector<std::unique_ptr<GameObject>> deadScratch_;    // compact's list, storage kept
    std::function<void()> sceneChange_;
    float fixedAccumulator_ = 0.0f;
    int buildDepth_ = 0;
    unsigned long long nextId_ = 1;
    bool needsCompact_ = false;
    bool quitRequested_ = false;
    int unloading_ = 0;
};

template <class T>
T* FindObjectOfType(bool includeInactive = false) { return Engine::get().findObjectOfType<T>(includeInactive); }
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) { return Engine::get().findObjectsOfType<T>(includeInactive); }

// The components of class T, kept from one revision of the engine's list to the next: a lookup
// that runs every frame walks its own few entries, not every component of the scene.
template <class T>
class KeptComponents {
public:
    // The first active one, as FindObjectOfType<T>() gives it.
    T* first() {
        refresh();
        for (T* t : all_)
            if (live(t)) return t;
        return nullptr;
    }
    // The active ones in the engine's order, as findObjectsOfType fills them.
    void active(std::vector<T*>& out) {
        refresh();
        out.clear();
        for (T* t : all_)
            if (live(t)) out.push_back(t);
    }

private:
    static bool live(const T* t) {
        const Component* c = t;
        return !c->destroyRequested() && c->gameObject()->activeInHierarchy();
    }
    void refresh() {
        Engine& e = Engine::get();
        if (revision_ == e.componentsRevision()) return;
        e.findObjectsOfType(all_, true);
        revision_ = e.componentsRevision();
    }
    std::vector<T*> all_;
    unsigned long long revision_ = ~0ull;
};
