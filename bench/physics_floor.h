// The floor of a match frame: the game's own physics world, built as the match builds it, stepped
// alone with every body moved along the paths it took in a seeded match. No game component runs
// and nothing is posed: what a step costs here is what the match's physics costs at the least.
//
// A recorder sits on either side of the world's fixed step while the match plays. Before each step
// it notes every change made since the step before to the objects that carry colliders or
// rigidbodies (and their parents): activity, local pose, layer, collider and rigidbody settings,
// velocities that code set. The floor then copies those objects into an empty world (the same
// hierarchy, colliders and rigidbodies in the same order, no other component) and steps it,
// applying each step's changes just before it.
#pragma once
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/core.h"
#include "platform/physics/physics.h"
#include "platform/physics/world.h"

namespace floor_bench {

struct ObjState {
    bool active = true;
    int layer = 0;
    Vector3 pos{0.0f};
    Quaternion rot{1, 0, 0, 0};
    Vector3 scale{1.0f};
    bool operator==(const ObjState& o) const {
        return active == o.active && layer == o.layer && pos == o.pos && rot == o.rot && scale == o.scale;
    }
};

struct ColState {
    bool enabled = true;
    bool trigger = false;
    Vector3 center{0.0f};
    Vector3 shape{0.0f};  // box size; sphere (radius); capsule (radius, height, direction)
    float bounciness = 0.0f, friction = 0.6f;
    bool operator==(const ColState& o) const {
        return enabled == o.enabled && trigger == o.trigger && center == o.center && shape == o.shape &&
               bounciness == o.bounciness && friction == o.friction;
    }
};

struct RbSettings {
    bool kinematic = false, gravity = true;
    float mass = 1.0f, drag = 0.0f, angularDrag = 0.05f;
    int constraints = 0;
    bool operator==(const RbSettings& o) const {
        return kinematic == o.kinematic && gravity == o.gravity && mass == o.mass && drag == o.drag &&
               angularDrag == o.angularDrag && constraints == o.constraints;
    }
};

struct Motion {
    Vector3 velocity{0.0f}, angular{0.0f};
    bool operator==(const Motion& o) const { return velocity == o.velocity && angular == o.angular; }
};

template <class S>
struct Change {
    uint32_t step;
    uint32_t index;
    S state;
};

inline ObjState objState(const GameObject& go) {
    const Transform& t = go.transform();
    return {go.activeSelf(), go.layer, t.localPosition(), t.localRotation(), t.localScale()};
}

inline ColState colState(const Collider& c) {
    ColState s{c.enabled(), c.isTrigger(), c.center(), Vector3(0.0f), c.bounciness(), c.friction()};
    switch (c.kind()) {
        case ColliderKind::Box: s.shape = static_cast<const BoxCollider&>(c).size(); break;
        case ColliderKind::Sphere: s.shape.x = static_cast<const SphereCollider&>(c).radius(); break;
        case ColliderKind::Capsule: {
            const auto& k = static_cast<const CapsuleCollider&>(c);
            s.shape = {k.radius(), k.height(), static_cast<float>(k.direction())};
            break;
        }
        case ColliderKind::Mesh: break;
    }
    return s;
}

inline RbSettings rbSettings(const Rigidbody& r) {
    return {r.isKinematic(), r.useGravity(), r.mass(), r.drag(), r.angularDrag(), r.constraints()};
}

inline void applyCol(Collider& c, const ColState& s) {
    c.setIsTrigger(s.trigger);
    c.setCenter(s.center);
    c.setBounciness(s.bounciness);
    c.setFriction(s.friction);
    switch (c.kind()) {
        case ColliderKind::Box: static_cast<BoxCollider&>(c).setSize(s.shape); break;
        case ColliderKind::Sphere: static_cast<SphereCollider&>(c).setRadius(s.shape.x); break;
        case ColliderKind::Capsule: {
            auto& k = static_cast<CapsuleCollider&>(c);
            k.setRadius(s.shape.x);
            k.setHeight(s.shape.y);
            k.setDirection(static_cast<int>(s.shape.z));
            break;
        }
        case ColliderKind::Mesh: break;
    }
    c.setEnabled(s.enabled);
}

inline void applyRb(Rigidbody& r, const RbSettings& s) {
    r.setMass(s.mass);
    r.setUseGravity(s.gravity);
    r.setDrag(s.drag);
    r.setAngularDrag(s.angularDrag);
    r.setConstraints(s.constraints);
    r.setIsKinematic(s.kinematic);
}

// The layer table as 32 masks (bit b of [a]: layers a and b meet).
inline std::array<uint32_t, 32> layerTable() {
    std::array<uint32_t, 32> m{};
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b)
            if (!Physics::GetIgnoreLayerCollision(a, b)) m[a] |= 1u << b;
    return m;
}

// What the match did to its physics objects, step by step.
struct Recording {
    // The objects (parents before children), their parent's index (-1: a root) and names.
    std::vector<GameObject*> source;
    std::vector<int> parent;
    std::vector<std::string> names;
    std::vector<ObjState> objStart;
    // Colliders and rigidbodies in the order the match's world holds them, with their object.
    struct ColInfo {
        uint32_t object;
        ColliderKind kind;
        std::vector<Vector3> vertices;
        std::vector<int> indices;
        ColState start;
    };
    std::vector<ColInfo> colliders;
    std::vector<Collider*> colSource;
    struct RbInfo {
        uint32_t object;
        RbSettings start;
        Motion motion;
    };
    std::vector<RbInfo> rigidbodies;
    std::vector<Rigidbody*> rbSource;
    std::array<uint32_t, 32> layersStart{};
    Vector3 gravity{0.0f};

    std::vector<Change<ObjState>> objChanges;
    std::vector<Change<ColState>> colChanges;
    std::vector<Change<RbSettings>> rbChanges;
    std::vector<Change<Motion>> motionChanges;
    std::vector<Change<std::array<uint32_t, 32>>> layerChanges;
    std::vector<uint32_t> bodiesAfter;  // the world's Bullet objects after each step
    uint32_t steps = 0;

    // Last seen states, to record only changes.
    std::vector<ObjState> lastObj;
    std::vector<ColState> lastCol;
    std::vector<RbSettings> lastRb;
    std::vector<Motion> lastMotion;
    std::array<uint32_t, 32> lastLayers{};
    std::vector<Handle<GameObject>> alive;

    // Takes the physics objects of the running scene as they are now (the match's first frame done).
    void capture() {
        std::unordered_map<GameObject*, int> index;
        auto addObject = [&](GameObject* go, auto& self) -> int {
            if (auto it = index.find(go); it != index.end()) return it->second;
            Transform* pt = go->transform().parent();
            const int p = pt ? self(pt->gameObject(), self) : -1;
            const int i = static_cast<int>(source.size());
            index[go] = i;
            source.push_back(go);
            parent.push_back(p);
            names.push_back(go->name);
            objStart.push_back(objState(*go));
            return i;
        };
        std::vector<Collider*> cols;
        std::vector<Rigidbody*> rbs;
        for (Component* c : Engine::get().components()) {
            if (c->destroyRequested()) continue;
            if (auto* col = GameObject::componentAs<Collider>(c)) cols.push_back(col);
            else if (auto* rb = GameObject::componentAs<Rigidbody>(c)) rbs.push_back(rb);
        }
        // The world's order: colliders in it by id, then the rest as the engine lists them.
        std::stable_sort(cols.begin(), cols.end(), [](const Collider* a, const Collider* b) {
            const uint32_t ia = a->physicsId() ? a->physicsId() : UINT32_MAX;
            const uint32_t ib = b->physicsId() ? b->physicsId() : UINT32_MAX;
            return ia < ib;
        });
        for (Rigidbody* rb : rbs) addObject(rb->gameObject(), addObject);
        for (Collider* c : cols) {
            ColInfo info{static_cast<uint32_t>(addObject(c->gameObject(), addObject)), c->kind(), {}, {}, colState(*c)};
            if (c->kind() == ColliderKind::Mesh) {
                info.vertices = static_cast<MeshCollider*>(c)->vertices();
                info.indices = static_cast<MeshCollider*>(c)->indices();
            }
            colliders.push_back(std::move(info));
            colSource.push_back(c);
        }
        for (Rigidbody* rb : rbs) {
            rigidbodies.push_back({static_cast<uint32_t>(index[rb->gameObject()]), rbSettings(*rb),
                                   {rb->velocity(), rb->angularVelocity()}});
            rbSource.push_back(rb);
        }
        layersStart = lastLayers = layerTable();
        gravity = Physics::gravity();
        lastObj = objStart;
        for (auto& c : colliders) lastCol.push_back(c.start);
        for (auto& r : rigidbodies) {
            lastRb.push_back(r.start);
            lastMotion.push_back(r.motion);
        }
        for (GameObject* go : source) alive.emplace_back(go);
    }

    void beforeStep() {
        const auto step = steps;
        for (uint32_t i = 0; i < source.size(); ++i) {
            GameObject* go = alive[i].get();
            ObjState s = go ? objState(*go) : lastObj[i];
            if (!go) s.active = false;  // destroyed: out of the world
            if (!(s == lastObj[i])) {
                objChanges.push_back({step, i, s});
                lastObj[i] = s;
            }
        }
        for (uint32_t i = 0; i < colSource.size(); ++i) {
            if (!alive[colliders[i].object].get()) continue;
            const ColState s = colState(*colSource[i]);
            if (!(s == lastCol[i])) {
                colChanges.push_back({step, i, s});
                lastCol[i] = s;
            }
        }
        for (uint32_t i = 0; i < rbSource.size(); ++i) {
            if (!alive[rigidbodies[i].object].get()) continue;
            const Rigidbody& rb = *rbSource[i];
            const RbSettings s = rbSettings(rb);
            if (!(s == lastRb[i])) {
                rbChanges.push_back({step, i, s});
                lastRb[i] = s;
            }
            // As the step found it: set by code or left by the step before (the floor sets it only
            // where its own body moves otherwise).
            const Motion m{rb.velocity(), rb.angularVelocity()};
            if (!(m == lastMotion[i])) {
                motionChanges.push_back({step, i, m});
                lastMotion[i] = m;
            }
        }
        if (auto l = layerTable(); l != lastLayers) {
            layerChanges.push_back({step, 0, l});
            lastLayers = l;
        }
    }

    void afterStepDone() {
        bodiesAfter.push_back(static_cast<uint32_t>(PhysicsWorld::get().bulletObjectCount()));
        ++steps;
    }
};

// Sits before (or after) the physics world in the engine's list of systems.
class RecorderHook : public EngineSystem {
public:
    RecorderHook(Recording& r, bool before) : rec(r), before(before) {}
    void fixedStep(float) override {
        if (before) rec.beforeStep();
        else rec.afterStepDone();
    }
    Recording& rec;
    bool before;
};

// Puts the hooks on either side of the physics world for the run of `fn`.
template <class Fn>
void recordWhile(Recording& rec, Fn&& fn) {
    RecorderHook pre(rec, true), post(rec, false);
    EngineSystem* physics = &PhysicsWorld::get();
    Engine& e = Engine::get();
    e.removeSystem(physics);
    e.addSystem(&pre);
    e.addSystem(physics);
    e.addSystem(&post);
    fn();
    e.removeSystem(&pre);
    e.removeSystem(&post);
}

// The copied world, ready to be stepped from the recording's first step.
struct Floor {
    std::vector<GameObject*> objects;
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> rigidbodies;
    size_t objAt = 0, colAt = 0, rbAt = 0, motionAt = 0, layerAt = 0;
    // Moves of a body under physics that the floor made and its own step had not: the match's code
    // moved it then, or the copy's step went elsewhere than the match's.
    long corrections = 0;
    long otherBodies = 0;  // steps that ended with another number of bodies in the world than the match's

    void build(const Recording& r) {
        Engine::BuildScope scope;
        for (size_t i = 0; i < r.source.size(); ++i) {
            GameObject* p = r.parent[i] >= 0 ? objects[static_cast<size_t>(r.parent[i])] : nullptr;
            GameObject* go = GameObject::Create(r.names[i], p);
            const ObjState& s = r.objStart[i];
            go->layer = s.layer;
            go->transform().setLocalPosition(s.pos);
            go->transform().setLocalRotation(s.rot);
            go->transform().setLocalScale(s.scale);
            objects.push_back(go);
        }
        for (size_t i = 0; i < r.rigidbodies.size(); ++i) {
            auto* rb = objects[r.rigidbodies[i].object]->AddComponent<Rigidbody>();
            applyRb(*rb, r.rigidbodies[i].start);
            rigidbodies.push_back(rb);
        }
        for (const auto& c : r.colliders) {
            GameObject* go = objects[c.object];
            Collider* col = nullptr;
            switch (c.kind) {
                case ColliderKind::Box: col = go->AddComponent<BoxCollider>(); break;
                case ColliderKind::Sphere: col = go->AddComponent<SphereCollider>(); break;
                case ColliderKind::Capsule: col = go->AddComponent<CapsuleCollider>(); break;
                case ColliderKind::Mesh: {
                    auto* m = go->AddComponent<MeshCollider>();
                    m->setMesh(c.vertices, c.indices);
                    col = m;
                    break;
                }
            }
            applyCol(*col, c.start);
            colliders.push_back(col);
        }
        Physics::setGravity(r.gravity);
        applyLayers(r.layersStart);
        for (size_t i = 0; i < r.source.size(); ++i)
            if (!r.objStart[i].active) objects[i]->SetActive(false);
    }

    // Velocities once the bodies are in the world.
    void start(const Recording& r) {
        for (size_t i = 0; i < r.rigidbodies.size(); ++i) {
            rigidbodies[i]->setVelocity(r.rigidbodies[i].motion.velocity);
            rigidbodies[i]->setAngularVelocity(r.rigidbodies[i].motion.angular);
        }
    }

    static void applyLayers(const std::array<uint32_t, 32>& m) {
        for (int a = 0; a < 32; ++a)
            for (int b = a; b < 32; ++b) {
                const bool ignore = !(m[a] & (1u << b));
                if (Physics::GetIgnoreLayerCollision(a, b) != ignore) Physics::IgnoreLayerCollision(a, b, ignore);
            }
    }

    // The step's changes, as the match made them before its step.
    void applyChanges(const Recording& r, uint32_t step) {
        for (; layerAt < r.layerChanges.size() && r.layerChanges[layerAt].step == step; ++layerAt)
            applyLayers(r.layerChanges[layerAt].state);
        for (; objAt < r.objChanges.size() && r.objChanges[objAt].step == step; ++objAt) {
            const auto& c = r.objChanges[objAt];
            GameObject* go = objects[c.index];
            Transform& t = go->transform();
            go->layer = c.state.layer;
            if (t.localPosition() != c.state.pos) {
                if (const Rigidbody* rb = go->GetComponent<Rigidbody>(); rb && !rb->isKinematic()) ++corrections;
                t.setLocalPosition(c.state.pos);
            }
            if (t.localRotation() != c.state.rot) t.setLocalRotation(c.state.rot);
            if (t.localScale() != c.state.scale) t.setLocalScale(c.state.scale);
            if (go->activeSelf() != c.state.active) go->SetActive(c.state.active);
        }
        for (; colAt < r.colChanges.size() && r.colChanges[colAt].step == step; ++colAt)
            applyCol(*colliders[r.colChanges[colAt].index], r.colChanges[colAt].state);
        for (; rbAt < r.rbChanges.size() && r.rbChanges[rbAt].step == step; ++rbAt)
            applyRb(*rigidbodies[r.rbChanges[rbAt].index], r.rbChanges[rbAt].state);
        for (; motionAt < r.motionChanges.size() && r.motionChanges[motionAt].step == step; ++motionAt) {
            Rigidbody& rb = *rigidbodies[r.motionChanges[motionAt].index];
            const Motion& m = r.motionChanges[motionAt].state;
            if (rb.velocity() != m.velocity) rb.setVelocity(m.velocity);
            if (rb.angularVelocity() != m.angular) rb.setAngularVelocity(m.angular);
        }
    }

    // Whether the step left as many bodies in the world as the match's did (outside the timed part).
    void check(const Recording& r, uint32_t step) {
        if (PhysicsWorld::get().bulletObjectCount() != r.bodiesAfter[step]) ++otherBodies;
    }
};

}  // namespace floor_bench
