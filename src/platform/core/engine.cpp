// The frame loop, the scheduler of delayed calls and routines, and safe destruction.
#include "platform/core/engine.h"

#include <algorithm>
#include <deque>

#include "platform/core/log.h"
#include "platform/core/small_pool.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

Engine& Engine::get() {
    // Never destroyed: systems (physics) are leaked singletons too, and tearing the world down
    // during static destruction would reach them in an unknown order. Runs end with reset().
    static Engine* e = new Engine();
    return *e;
}

Engine::Engine() {
    // Room for what a match schedules at once, made before its first frame.
    invokes_.reserve(256);
    routines_.reserve(128);
    runningFrames_.reserve(16);
    doomedFrames_.reserve(16);
    pendingDestroy_.reserve(64);
    destroyDue_.reserve(64);
    destroyLater_.reserve(64);
}

// While a scope is open, registerComponent queues new components, so a group of objects can be
// built in full before the first Awake. Scopes nest: with two open, closing the inner one takes
// the depth from 2 to 1 and returns; closing the outer one reaches 0 and awakens the queue.
Engine::BuildScope::BuildScope() { ++Engine::get().buildDepth_; }
Engine::BuildScope::~BuildScope() {
    Engine& e = Engine::get();
    if (--e.buildDepth_ > 0) return;
    // Awake may create more objects; those awaken at once since the scope is closed.
    for (size_t i = 0; i < e.pendingAwake_.size(); ++i) {
        Component* c = e.pendingAwake_[i];
        // A component can be queued twice, by registerComponent and by activationChanged; awoken_
        // makes the second entry do nothing. Those on inactive objects awaken later, through
        // activationChanged.
        if (!c || c->removing_ || c->destroyRequested_ || c->awoken_) continue;
        if (c->go_->activeInHierarchy()) e.awaken(c);
    }
    e.pendingAwake_.clear();
}

void Engine::addSystem(EngineSystem* s) {
    if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}
void Engine::removeSystem(EngineSystem* s) { systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end()); }

GameObject* Engine::createObject(std::string name, GameObject* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    GameObject* go = objects_.back().get();
    if (parent) {
        go->transform_.parent_ = parent;
        parent->transform_.children_.push_back(go);
        go->activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return go;
}

std::vector<GameObject*> Engine::rootObjects() const {
    std::vector<GameObject*> out;
    rootObjects(out);
    return out;
}

void Engine::rootObjects(std::vector<GameObject*>& out) const {
    out.clear();
    for (auto& o : objects_)
        if (!o->transform_.parent_ && !o->removing_) out.push_back(o.get());
}

// Files a new component into the lists the frame walks. Its go_ must already be set. Outside a
// BuildScope, Awake and OnEnable run before this returns when the object is active; Start waits
// for startPending.
void Engine::registerComponent(Component* c) {
    components_.push_back(c);
    ++componentsRevision_;
    if (c->hasFixedUpdate_) fixedUpdaters_.push_back(c);
    if (c->hasUpdate_) updaters_.push_back(c);
    if (c->hasLateUpdate_) lateUpdaters_.push_back(c);
    unstarted_.push_back(c);
    startsDue_ = true;
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(c);
    } else if (c->go_->activeInHierarchy()) {
        awaken(c);
    }
}

void Engine::awaken(Component* c) {
    startsDue_ = true;
    // Each flag is set before its hook runs, so a hook that toggles the component or its object
    // and comes back here cannot receive the same call twice. Awake is given to disabled
    // components too.
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    if (c->enabled_ && !c->enableSent_ && !c->destroyRequested_ && c->go_->activeInHierarchy()) {
        c->enableSent_ = true;
        c->OnEnable();
    }
}

void Engine::activationChanged(GameObject* go, bool nowActive) {
    startsDue_ = true;
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->removing_ || c->destroyRequested_) continue;
        if (nowActive) {
            if (!c->awoken_ && buildDepth_ > 0) {
                pendingAwake_.push_back(c);
                continue;
            }
            if (!go->activeInHierarchy()) return;  // a hook deactivated it again
            awaken(c);
        } else {
            // Deactivating an object stops its routines for good, whereas disabling a component
            // leaves them running. Delayed calls go on in both cases, since runInvokes looks at
            // neither state.
            stopRoutines(c);
            if (c->enableSent_) {
                c->enableSent_ = false;
                c->OnDisable();
            }
        }
    }
}

void Engine::enabledChanged(Component* c) {
    startsDue_ = true;
    // A component not yet awake gets no call here: awaken reads enabled_ later and sends OnEnable
    // then. enableSent_ keeps OnEnable and OnDisable paired, whether the cause is the component's
    // flag, its object's state or destruction.
    if (!c->awoken_ || !c->go_->activeInHierarchy() || c->destroyRequested_) return;
    if (c->enabled_ && !c->enableSent_) {
        c->enableSent_ = true;
        c->OnEnable();
    } else if (!c->enabled_ && c->enableSent_) {
        c->enableSent_ = false;
        c->OnDisable();
    }
}

// ---- frame ----

void Engine::step(float unscaledDt) {
    Time::unscaledDeltaTime = unscaledDt;
    // The cap applies before the scale and only to game time. With a maximum of 0.1 and a scale of
    // 0.5, a frame of 0.4 s moves time by 0.05 but unscaledTime by 0.4.
    float dt = std::min(unscaledDt, Time::maximumDeltaTime) * Time::timeScale;
    Time::deltaTime = dt;
    Time::unscaledTime += unscaledDt;
    Time::realtimeSinceStartup += unscaledDt;
    Time::time += dt;
    ++Time::frameCount;

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->beginFrame();
    startPending();
    runFixed();
    // The first pass lets components made since the last frame take part in the fixed steps; this
    // one starts those the fixed steps created, so they can get Update this frame.
    startPending();

    // Index loops over the count at the start: a hook may add components, which wait for Start.
    size_t n = updaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updaters_[i];
        if (c->started_ && c->enabled_ && !c->destroyRequested_ && c->go_->activeInHierarchy_) c->Update();
    }
    runInvokes();
    runRoutines();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterUpdate();
    n = lateUpdaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = lateUpdaters_[i];
        if (c->started_ && c->enabled_ && !c->destroyRequested_ && c->go_->activeInHierarchy_) c->LateUpdate();
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->endFrame();
    // Destruction comes after the hook loops, because compact shrinks the component lists those
    // loops walk by index. Until then a destroyed component is only flagged and skipped.
    processDestroys();
    if (sceneChange_) {
        // Moved out first, so a change requested while the callback runs is kept for the end of
        // the next step.
        auto fn = std::move(sceneChange_);
        sceneChange_ = nullptr;
        fn();
    }
}

void Engine::startPending() {
    // Only a new, awoken, enabled or activated component can have become ready to start; the
    // components of inactive objects wait in the list without being looked at every frame.
    if (!startsDue_) return;
    startsDue_ = false;
    // Start may create components that also start this frame.
    for (size_t i = 0; i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        if (!c || c->started_ || c->removing_) continue;
        if (c->destroyRequested_) continue;
        if (c->awoken_ && c->enabled_ && c->go_->activeInHierarchy_) {
            c->started_ = true;
            // Emptied rather than erased, because Start may append to this list while it is being
            // walked.
            unstarted_[i] = nullptr;
            c->Start();
        }
    }
    unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(),
                                     [](Component* c) { return !c || c->started_ || c->removing_; }),
                      unstarted_.end());
}

void Engine::runFixed() {
    const float fdt = Time::fixedDeltaTime;
    fixedAccumulator_ += Time::deltaTime;
    int guard = 0;
    // Game time is spent in whole fixed steps and the rest is carried over: with a step of 0.02, a
    // frame of 0.05 runs two steps and leaves 0.01. The small tolerance keeps float rounding from
    // postponing a step that is due. At most 64 steps run per frame; time beyond that stays in the
    // accumulator.
    while (fixedAccumulator_ >= fdt - 1e-6f && guard++ < 64) {
        fixedAccumulator_ -= fdt;
        float saved = Time::deltaTime;
        Time::deltaTime = fdt;
        Time::inFixedStep = true;
        size_t n = fixedUpdaters_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = fixedUpdaters_[i];
            if (c->started_ && c->enabled_ && !c->destroyRequested_ && c->go_->activeInHierarchy_) c->FixedUpdate();
        }
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(fdt);
        Time::fixedTime += fdt;
        Time::inFixedStep = false;
        Time::deltaTime = saved;
    }
}

// ---- delayed calls ----

namespace {
// The names of delayed calls, each kept once for the process (a game has a few dozen) in one
// block made before the first frame, so a name first met mid-match costs no heap allocation.
struct KeyTable {
    static constexpr size_t kNames = 512, kChars = 16384;
    std::vector<std::string_view> names;
    std::vector<char> chars;
    std::deque<std::string> overflow;  // past the block's room
    KeyTable() {
        names.reserve(kNames);
        chars.reserve(kChars);
    }
};
KeyTable& keyTable() {
    static KeyTable* t = new KeyTable();  // never freed: pending calls at exit still name theirs
    return *t;
}
[[maybe_unused]] KeyTable& g_keysMade = keyTable();

// Returns a view that stays valid for the rest of the process, so an Invoke can hold a name
// without owning it. Names are never removed and the search is linear, so keys should come from a
// small fixed set.
std::string_view internKey(std::string_view key) {
    if (key.empty()) return {};
    KeyTable& t = keyTable();
    for (std::string_view k : t.names)
        if (k == key) return k;
    if (t.names.size() < KeyTable::kNames && t.chars.size() + key.size() <= KeyTable::kChars) {
        // Within the reserve: the block never moves, so the views stay valid.
        const size_t at = t.chars.size();
        t.chars.insert(t.chars.end(), key.begin(), key.end());
        return t.names.emplace_back(t.chars.data() + at, key.size());
    }
    for (const std::string& k : t.overflow)
        if (k == key) return k;
    return t.overflow.emplace_back(key);
}
}  // namespace

void Engine::addInvoke(Component* owner, float delay, float rate, std::function<void()> fn, std::string_view key,
                       bool unscaled) {
    // A call added during Update is counted down in the same frame; one added by another delayed
    // call first counts on the next. With a delay of 0.05 and frames of 0.02, the remaining time
    // goes 0.03, 0.01, -0.01 and the call fires on the third pass.
    invokes_.push_back({owner, owner->lifeToken(), std::max(0.0f, delay), rate, unscaled, internKey(key),
                        std::move(fn), nextId_++});
}

void Engine::cancelInvokes(const Component* owner, const std::string* key) {
    // Calls are only emptied here, since this may run from inside one of them; runInvokes erases
    // them after its pass. The token test matters because a new component may get the address of a
    // freed one and must not match its old calls.
    for (auto& inv : invokes_)
        if (inv.owner == owner && inv.token->alive && (!key || inv.key == *key)) inv.fn = nullptr;
}

bool Engine::hasInvoke(const Component* owner, const std::string* key) const {
    for (auto& inv : invokes_)
        if (inv.owner == owner && inv.fn && inv.token->alive && (!key || inv.key == *key)) return true;
    return false;
}

void Engine::runInvokes() {
    size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        Invoke& inv = invokes_[i];
        if (!inv.fn || !inv.token->alive || inv.owner->destroyRequested_) {
            inv.fn = nullptr;
            continue;
        }
        inv.remaining -= inv.unscaled ? Time::unscaledDeltaTime : Time::deltaTime;
        if (inv.remaining > 0.0f) continue;
        std::function<void()> fn;
        if (inv.rate < 0.0f) {
            fn = std::move(inv.fn);
            inv.fn = nullptr;
        } else {
            // The overshoot carries into the next interval: with a rate of 0.1, firing at -0.01
            // leaves 0.09. A call lagging by more than its rate is set to 0, so missed firings are
            // dropped and there is at most one per pass.
            inv.remaining += inv.rate;
            if (inv.remaining < 0.0f) inv.remaining = 0.0f;
            // Runs a copy, so the call can cancel itself, which empties inv.fn, without destroying
            // the function being executed.
            fn = inv.fn;
        }
        fn();  // may add or cancel calls; invokes_ may reallocate
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [](const Invoke& v) { return !v.fn || !v.token->alive; }),
                   invokes_.end());
}

// ---- routines ----

void Engine::dropRoutine(Routine::handle_type h) {
    // A coroutine frame cannot be freed while its body is still on the stack, as when a routine
    // stops itself or deactivates its own object. Such a frame is noted here and runStep frees it
    // once the step has returned.
    if (std::find(runningFrames_.begin(), runningFrames_.end(), h) != runningFrames_.end()) doomedFrames_.push_back(h);
    else h.destroy();
}

// Runs one step of `h`; false when it was stopped during the step (its frame is freed then).
bool Engine::runStep(Routine::handle_type h) {
    runningFrames_.push_back(h);
    h.resume();
    runningFrames_.pop_back();
    auto it = std::find(doomedFrames_.begin(), doomedFrames_.end(), h);
    if (it == doomedFrames_.end()) return true;
    doomedFrames_.erase(it);
    h.destroy();
    return false;
}

Engine::RoutineEntry* Engine::findRoutine(RoutineId id) {
    for (auto& e : routines_)
        if (e.id == id) return &e;
    return nullptr;
}

namespace {
// A routine's finished flag, shared with a parent that waits for it.
std::shared_ptr<bool> doneFlag() { return std::allocate_shared<bool>(SmallPool::Allocator<bool>{}, false); }
}  // namespace

RoutineId Engine::startRoutine(Component* owner, Routine r) {
    auto h = r.release();
    if (!h) return 0;
    if (!owner->go_->activeInHierarchy() || owner->destroyRequested_) {
        Debug::LogWarning("routine not started: its object '" + owner->go_->name + "' is inactive");
        h.destroy();
        return 0;
    }
    RoutineId id = nextId_++;
    auto token = owner->lifeToken();
    // Listed before its first step, so a stop from inside that step finds it.
    routines_.push_back({owner, token, h, id, doneFlag()});
    Component* saved = currentOwner_;
    currentOwner_ = owner;
    bool alive = runStep(h);
    currentOwner_ = saved;
    // Looked up by id after the step, because routines started inside it may have made routines_
    // move its entries.
    RoutineEntry* e = findRoutine(id);
    if (alive && (h.done() || !token->alive)) {
        h.destroy();
        alive = false;
    }
    // The entry is only emptied, as runRoutines may be walking the list; it erases empty entries
    // after its pass. The caller gets the id even when the routine has already finished.
    if (!alive && e) e->h = {};
    return id;
}

// Makes the parent wait on a flag shared with the child's entry. The child takes its first step at
// once, inside the parent's co_await; even if it finishes there, the parent goes on only when a
// later runRoutines check finds the flag set. Both belong to the same component, so stopRoutines
// ends them together.
void Engine::startChildRoutine(Routine::handle_type child, Routine::handle_type parent) {
    auto done = doneFlag();
    parent.promise().wait = Routine::WaitKind::Child;
    parent.promise().childDone = done;
    Component* owner = currentOwner_;
    if (!owner) {
        child.destroy();
        *done = true;
        return;
    }
    RoutineId id = nextId_++;
    routines_.push_back({owner, owner->lifeToken(), child, id, done});
    bool alive = runStep(child);
    if (alive && child.done()) {
        child.destroy();
        alive = false;
    }
    if (!alive) {
        if (RoutineEntry* e = findRoutine(id)) e->h = {};
        *done = true;
    }
}

void Engine::stopRoutine(const Component* owner, RoutineId id) {
    for (auto& e : routines_)
        if (e.owner == owner && e.id == id && e.h) {
            dropRoutine(e.h);
            e.h = {};
        }
}

void Engine::stopRoutines(const Component* owner) {
    for (auto& e : routines_)
        if (e.owner == owner && e.h) {
            dropRoutine(e.h);
            e.h = {};
        }
}

bool Engine::resume(RoutineEntry& entry) {
    auto h = entry.h;
    auto token = entry.token;
    Component* owner = entry.owner;
    auto done = entry.done;
    // Kept as an index because the step may start routines and reallocate the vector, leaving
    // entry dangling. The index holds since entries are emptied, not erased, while steps run.
    size_t idx = static_cast<size_t>(&entry - routines_.data());
    h.promise().wait = Routine::WaitKind::None;
    h.promise().until = nullptr;
    h.promise().childDone.reset();
    Component* saved = currentOwner_;
    currentOwner_ = owner;
    bool alive = runStep(h);
    currentOwner_ = saved;
    RoutineEntry& e = routines_[idx];  // the vector may have grown
    if (!alive || !e.h) return false;  // stopped from inside
    if (h.done()) {
        h.destroy();
        e.h = {};
        *done = true;
        return false;
    }
    return true;
}

void Engine::runRoutines() {
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = routines_[i];
        if (!e.h) continue;
        if (!e.token->alive || e.owner->destroyRequested_) {
            dropRoutine(e.h);
            e.h = {};
            *e.done = true;
            continue;
        }
        auto& p = e.h.promise();
        bool ready = false;
        switch (p.wait) {
            case Routine::WaitKind::None:
            case Routine::WaitKind::NextFrame: ready = true; break;
            case Routine::WaitKind::Scaled:
                // Waits are checked once a frame and end on the first check at or past their time,
                // with no carry-over: 1 s left with frames of 0.4 goes 0.6, 0.2, -0.2 and resumes
                // on the third pass.
                p.remaining -= Time::deltaTime;
                ready = p.remaining <= 0.0f;
                break;
            case Routine::WaitKind::Unscaled:
                p.remaining -= Time::unscaledDeltaTime;
                ready = p.remaining <= 0.0f;
                break;
            case Routine::WaitKind::Until: ready = !p.until || p.until(); break;
            case Routine::WaitKind::Child: ready = !p.childDone || *p.childDone; break;
        }
        if (ready) resume(routines_[i]);
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return !e.h; }),
                    routines_.end());
}

// ---- destruction ----

void Engine::destroy(GameObject* go, float delay) {
    if (!go || go->removing_) return;
    if (delay <= 0.0f) {
        // Nothing is freed here. The flag makes the frame loop, delayed calls and routines skip
        // the object's components at once, while the closing hooks and the freeing wait for
        // processDestroys. With a positive delay the object goes on as normal until its time runs
        // out.
        go->destroyRequested_ = true;
        for (auto& c : go->components_) c->destroyRequested_ = true;
    }
    pendingDestroy_.push_back({go->lifeToken(), go, nullptr, delay});
}

void Engine::destroy(Component* c, float delay) {
    if (!c || c->removing_) return;
    if (delay <= 0.0f) c->destroyRequested_ = true;
    pendingDestroy_.push_back({c->lifeToken(), nullptr, c, delay});
}

void Engine::processDestroys() {
    bool any = false;
    // OnDestroy may destroy more; loop until quiet (bounded).
    // The lists keep their storage between frames, so destroying costs no allocation of its own.
    for (int round = 0; round < 16 && !pendingDestroy_.empty(); ++round) {
        std::vector<PendingDestroy> due;
        // Taken into a local list, as the hooks run below may call destroy and add to
        // pendingDestroy_; those requests are handled in the next round.
        due.swap(destroyDue_);
        due.clear();
        destroyLater_.clear();
        for (auto& p : pendingDestroy_) {
            if (!p.token->alive) continue;
            // Only round 0 counts delays down, so extra rounds in one frame do not subtract its
            // time twice.
            if (round == 0 && p.remaining > 0.0f) p.remaining -= Time::deltaTime;
            if (p.remaining > 0.0f) destroyLater_.push_back(p);
            else due.push_back(p);
        }
        pendingDestroy_.swap(destroyLater_);
        destroyLater_.clear();
        if (due.empty()) {
            destroyDue_.swap(due);
            break;
        }
        for (auto& p : due) {
            if (!p.token->alive) continue;
            if (p.go) destroyNow(p.go);
            else destroyComponentNow(p.comp);
            any = true;
        }
        due.clear();
        destroyDue_.swap(due);
        compact();
        // Delayed entries were already counted down this frame.
        if (std::all_of(pendingDestroy_.begin(), pendingDestroy_.end(),
                        [](const PendingDestroy& p) { return p.remaining > 0.0f; }))
            break;
    }
    if (any || needsCompact_) compact();
}

// Runs the closing hooks for an object and then its descendants, without freeing anything. For
// each component OnDisable comes first, if OnEnable was sent, then OnDestroy, if Awake ran.
// removing_ is set after the hooks and makes a repeated visit return.
void Engine::markDestroyed(GameObject* go) {
    if (go->removing_) return;
    go->destroyRequested_ = true;
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->removing_) continue;
        c->destroyRequested_ = true;
        if (c->enableSent_) {
            c->enableSent_ = false;
            c->OnDisable();
        }
        if (c->awoken_) c->OnDestroy();
        c->removing_ = true;
    }
    go->removing_ = true;
    auto kids = go->transform_.children_;
    for (GameObject* k : kids) markDestroyed(k);
}

void Engine::destroyNow(GameObject* go) {
    if (go->removing_) return;
    // Only the top of a destroyed tree is unlinked, so a surviving parent keeps no pointer to it.
    // Links within the tree stay until compact clears them.
    if (GameObject* p = go->transform_.parent_) {
        auto& sib = p->transform_.children_;
        sib.erase(std::remove(sib.begin(), sib.end(), go), sib.end());
        go->transform_.parent_ = nullptr;
        go->transform_.moved();
    }
    markDestroyed(go);
    needsCompact_ = true;
}

void Engine::destroyComponentNow(Component* c) {
    if (c->removing_) return;
    c->destroyRequested_ = true;
    if (c->enableSent_) {
        c->enableSent_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    c->removing_ = true;
    needsCompact_ = true;
}

void Engine::compact() {
    needsCompact_ = false;
    ++componentsRevision_;
    auto gone = [](Component* c) { return !c || c->removing_; };
    // These lists hold raw pointers and the test reads the component, so they must be purged
    // before the owning pointers below are erased; in the other order the test would read freed
    // memory.
    for (auto* list : {&components_, &fixedUpdaters_, &updaters_, &lateUpdaters_})
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
    unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(), gone), unstarted_.end());
    pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), gone), pendingAwake_.end());
    // Removed components of surviving objects.
    for (auto& o : objects_) {
        if (o->removing_) continue;
        auto& cs = o->components_;
        cs.erase(std::remove_if(cs.begin(), cs.end(), [](const std::unique_ptr<Component>& c) { return c->removing_; }),
                 cs.end());
    }
    // Then whole objects, keeping the order of the rest; freeing them kills their handles.
    std::vector<std::unique_ptr<GameObject>> dead;
    dead.swap(deadScratch_);
    dead.clear();
    size_t kept = 0;
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (objects_[i]->removing_) {
            dead.push_back(std::move(objects_[i]));
        } else {
            // Survivors slide down in order: with A, a removed B and C, A stays at 0, C moves from
            // 2 to 1 and resize cuts the list to 2.
            if (kept != i) objects_[kept] = std::move(objects_[i]);
            ++kept;
        }
    }
    objects_.resize(kept);
    // Children may point at parents in the same batch: clear links before freeing.
    for (auto& d : dead) {
        d->transform_.children_.clear();
        d->transform_.parent_ = nullptr;
    }
    dead.clear();
    deadScratch_.swap(dead);
}

void Engine::destroySceneObjects() {
    ++unloading_;
    // The list is a copy, so hooks may create or unlink objects while it is walked. Only a root's
    // dontDestroyOnLoad_ counts; its descendants stay or go with it.
    for (GameObject* r : rootObjects())
        if (!r->dontDestroyOnLoad_) destroyNow(r);
    compact();
    --unloading_;
}

void Engine::sendApplicationPause(bool paused) {
    for (size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->removing_ && components_[i]->awoken_) components_[i]->OnApplicationPause(paused);
}

void Engine::sendApplicationQuit() {
    for (size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->removing_ && components_[i]->awoken_) components_[i]->OnApplicationQuit();
}

void Engine::reset() {
    ++unloading_;
    // Objects go first, dontDestroyOnLoad_ ones included, so their closing hooks run before the
    // time, scenes and systems are reset.
    for (GameObject* r : rootObjects()) destroyNow(r);
    compact();
    --unloading_;
    // The entries hold bare coroutine handles, so clearing the list without this would leak their
    // frames.
    for (auto& e : routines_)
        if (e.h) dropRoutine(e.h);
    routines_.clear();
    invokes_.clear();
    pendingDestroy_.clear();
    pendingAwake_.clear();
    unstarted_.clear();
    sceneChange_ = nullptr;
    fixedAccumulator_ = 0.0f;
    quitRequested_ = false;
    Time::reset();
    SceneManager::reset();
    for (auto* s : systems_) s->reset();
}
