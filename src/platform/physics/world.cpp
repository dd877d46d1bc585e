// The physics world: colliders in Bullet, the fixed step, contact and trigger events, ray casts.
#include "platform/physics/world.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/bullet_heap.h"

// Which colliders meet (get contacts, contact events and trigger events):
//
//   kind of A \ B        static   kinematic/attached   dynamic   trigger
//   static                 -             yes              yes      -
//   kinematic/attached    yes            yes              yes      yes
//   dynamic               yes            yes              yes      yes
//   trigger (no body)      -             yes              yes      -
//
// - "static": a collider with no rigidbody on its object or an ancestor. Two of them never meet,
//   so the court, walls and edge triggers cost nothing while nothing moves through them.
// - "kinematic/attached": a collider whose rigidbody is kinematic, or a collider on a child of a
//   rigidbody object (a player's forearm bone). Kinematic pairs do meet: players of both sides are
//   kinematic capsules and must see each other. Bullet gives such pairs no contact response, so
//   they only raise events; code pushes players apart itself.
// - A trigger never pushes; trigger against trigger raises nothing. A trigger pair raises
//   OnTriggerEnter/Stay/Exit on both sides; every other pair raises OnCollisionEnter/Stay/Exit.
// - Colliders of one rigidbody never meet each other.
// - Layers: every layer meets every layer until Physics::IgnoreLayerCollision says otherwise.
//   Layer 5 (UI) is never in the 3D world: its box colliders are touch targets only.
//
// Events go to every component of the collider's object and, when the rigidbody sits on another
// (parent) object, to that object's components too. A pair that stops because a collider left
// the world (disabled, its object deactivated or destroyed) raises its exit at the next fixed
// step to whichever side still exists and is active; a destroyed side gets nothing.

namespace {

constexpr float kTouchDistance = 0.005f;  // points this close count as touching
constexpr float kBoundsSlack = 0.01f;     // a trigger's bounds widened by this before the exact test
constexpr float kTeleportDistance = 2.0f;  // a kinematic jump this long per step is a teleport, not a sweep
constexpr float kMaxRayLength = 1.0e5f;
constexpr size_t kContactRoom = 16;        // a Bullet manifold holds four points; a pair may have several
constexpr size_t kSpareContactLists = 128;  // about the pairs a match's bodies make
constexpr int kManifoldPool = 512;
constexpr size_t kEntryRoom = 512;    // colliders in the world at once
constexpr size_t kSpareEntries = 64;  // colliders switched on mid-match
constexpr size_t kPairRoom = 1024;    // pairs that have touched
constexpr size_t kEventRoom = 256;    // a step's events

btVector3 toBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion toBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion toGlm(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// Two touching surfaces use the average of their materials.
bool combineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
    const btCollisionObject* a = w0->getCollisionObject();
    const btCollisionObject* b = w1->getCollisionObject();
    cp.m_combinedFriction = (a->getFriction() + b->getFriction()) * 0.5f;
    cp.m_combinedRestitution = (a->getRestitution() + b->getRestitution()) * 0.5f;
    return true;
}

// Drag as a per-step velocity divisor (1 + drag·dt), expressed as Bullet's per-second damping.
float dragToDamping(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

float maxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

}  // namespace

struct PhysicsWorld::RawContact {
    Vector3 onA, onB, normalOnB;  // normal points from B towards A
    float distance;
};
using RawContact = PhysicsWorld::RawContact;

struct PhysicsWorld::Entry {
    uint32_t id = 0;
    Collider* col = nullptr;
    Handle<Collider> handle;
    Rigidbody* rb = nullptr;  // attached rigidbody (this object or an ancestor)
    bool drives = false;      // carries rb's simulated body
    bool dynamic = false;     // drives and rb is not kinematic
    bool trigger = false;
    bool inBullet = false;
    bool dirty = true;
    int layer = 0;
    Vector3 scale{1.0f};
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;
    Vector3 pulledPos{0.0f};
    Quaternion pulledRot{1, 0, 0, 0};
    // The transform's world matrix when it was last given to Bullet (or taken from it): a
    // collider whose transform has not changed since is not pushed again. While the transform's
    // world version is the one seen then, its matrix was not even rebuilt.
    Matrix4 synced{1.0f};
    unsigned long long syncedVersion = 0;
    bool syncedValid = false;
};

// A pair that has touched. It stays after the pair parts, so a pair touching again costs no heap
// allocation; it goes when either collider leaves the world.
struct PhysicsWorld::Touch {
    PairKey key{0, 0};
    Entry* ea = nullptr;  // the entries of key.first and key.second
    Entry* eb = nullptr;
    bool trigger = false;
    bool seen = false;    // touching in this step
    bool paired = false;  // touching after the last step
    std::vector<RawContact> contacts;
};

struct PhysicsWorld::Event {
    enum Kind { Enter, Stay, Exit } kind = Enter;
    bool trigger = false;
    // A side is an entry while its collider stays in the world (a step's own events: no handle
    // copied for the many that nobody listens to), else a handle (a collider that left).
    Entry* ea = nullptr;
    Entry* eb = nullptr;
    Handle<Collider> a, b;  // a has the lower id
    // Enter and Stay read the contacts kept with the pair (`key`) until the pair goes.
    PairKey key{0, 0};
    bool ownContacts = true;
    Vector3 velA{0.0f}, velB{0.0f};
    std::vector<RawContact> contacts;

    Collider* colA() const { return ea ? ea->col : a.get(); }
    Collider* colB() const { return eb ? eb->col : b.get(); }
};

struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(const PhysicsWorld* w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = world->entryOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        auto* b = world->entryOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        // Trigger volumes never reach Bullet's narrow phase: the event collector tests them
        // against bounds (only enter/stay/exit is wanted of them, never a contact point).
        return a && b && !a->trigger && !b->trigger && world->meets(*a, *b);
    }
    const PhysicsWorld* world;
};

PhysicsWorld& PhysicsWorld::get() {
    // Never freed: colliders destroyed at process exit still find it.
    static PhysicsWorld* w = [] {
        auto* p = new PhysicsWorld();
        Engine::get().addSystem(p);
        return p;
    }();
    return *w;
}

PhysicsWorld::PhysicsWorld() {
    layerMasks_.fill(0xFFFFFFFFu);
    BulletHeap::install();  // the world is Bullet's first user
    createBullet();
    // Contact storage for the pairs of a match, made once: a pair that meets for the first time
    // mid-match then costs no heap allocation.
    spareContacts_.reserve(2 * kSpareContactLists);
    spareContacts_.resize(kSpareContactLists);
    for (auto& c : spareContacts_) c.reserve(kContactRoom);
    rayHits_.reserve(16);
    rayFound_.reserve(16);
    nearest_.reserve(1);
    keepRoom();
}

void PhysicsWorld::keepRoom() {
    // The lists of a match's colliders, pairs and events too: a collider switched on, a pair
    // meeting or an event of a kind seen for the first time mid-match then costs no allocation.
    entries_.reserve(kEntryRoom);
    spareEntries_.reserve(kEntryRoom);
    while (spareEntries_.size() < kSpareEntries) spareEntries_.push_back(std::make_unique<Entry>());
    triggers_.reserve(32);
    movers_.reserve(kEntryRoom);
    solids_.reserve(kEntryRoom);
    touching_.reserve(kPairRoom);
    pendingExits_.reserve(kEventRoom);
    goneScratch_.reserve(kEventRoom);
    stepEvents_.reserve(kEventRoom);
    while (stepEvents_.size() < kEventRoom) stepEvents_.emplace_back().contacts.reserve(kContactRoom);
    collision_.contacts.reserve(kContactRoom);
}

void PhysicsWorld::giveContactRoom(Touch& t) {
    if (spareContacts_.empty()) {
        t.contacts.reserve(kContactRoom);
        return;
    }
    t.contacts = std::move(spareContacts_.back());
    spareContacts_.pop_back();
}

void PhysicsWorld::createBullet() {
    // Bullet's default pools hold 4,096 contact manifolds and pair algorithms (4.4 MiB made up
    // front); a court has a few dozen bodies, and a full pool falls back to the heap.
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kManifoldPool;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kManifoldPool;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(info);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    filter_ = std::make_unique<PairFilter>(this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(toBt(gravity_));
    // Bounds of colliders without a body are refreshed when they are moved (push), not every step.
    world_->setForceUpdateAllAabbs(false);
    gContactAddedCallback = combineMaterials;
}

void PhysicsWorld::destroyBullet() {
    for (auto& e : entries_) takeOut(*e);
    world_.reset();
    filter_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    config_.reset();
}

void PhysicsWorld::reset() {
    // The objects are gone already; a fresh Bullet world makes the next run repeat this one exactly.
    for (auto& e : entries_)
        if (Collider* c = e->handle.get()) c->id_ = 0;
    destroyBullet();
    entries_.clear();
    listsStale_ = true;
    pendingExits_.clear();
    touching_.clear();
    stepEvents_.clear();
    stepEventCount_ = 0;
    keepRoom();
    nextId_ = 1;
    anyDirty_ = false;
    gravity_ = Vector3(0.0f, -9.81f, 0.0f);
    layerMasks_.fill(0xFFFFFFFFu);
    createBullet();
}

PhysicsWorld::Entry* PhysicsWorld::entryOf(const btCollisionObject* o) const {
    return o ? static_cast<Entry*>(o->getUserPointer()) : nullptr;
}

bool PhysicsWorld::meets(const Entry& a, const Entry& b) const {
    if (!a.rb && !b.rb) return false;
    if (a.rb && a.rb == b.rb) return false;
    if (a.trigger && b.trigger) return false;
    return (layerMasks_[a.layer & 31] & Layers::bit(b.layer & 31)) != 0;
}

bool PhysicsWorld::layersIgnored(int a, int b) const {
    if (a < 0 || a >= Layers::Count || b < 0 || b >= Layers::Count) return false;
    return (layerMasks_[a] & Layers::bit(b)) == 0;
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= Layers::Count || b < 0 || b >= Layers::Count) {
        Debug::LogErrorf("IgnoreLayerCollision: layers must be 0..31 (got {} and {})", a, b);
        return;
    }
    if (layersIgnored(a, b) == ignore) return;
    if (ignore) {
        layerMasks_[a] &= ~Layers::bit(b);
        layerMasks_[b] &= ~Layers::bit(a);
    } else {
        layerMasks_[a] |= Layers::bit(b);
        layerMasks_[b] |= Layers::bit(a);
    }
    readdAll();
}

void PhysicsWorld::readdAll() {
    // Bullet filters a pair when it is created: re-adding makes every pair pass the new table.
    for (auto& e : entries_) e->dirty = true;
    anyDirty_ = true;
}

void PhysicsWorld::setGravity(const Vector3& g) {
    gravity_ = g;
    world_->setGravity(toBt(g));
    for (auto& e : entries_)
        if (e->dynamic && e->inBullet) applyParams(*e);
}

size_t PhysicsWorld::bulletObjectCount() const { return static_cast<size_t>(world_->getNumCollisionObjects()); }

// ---- colliders and bodies ----

void PhysicsWorld::add(Collider* c) {
    if (c->id_) return;
    // Entries of colliders that left are kept for the next one: switching a collider on and off
    // (a forearm, a button) costs no heap allocation.
    std::unique_ptr<Entry> e;
    if (spareEntries_.empty()) {
        e = std::make_unique<Entry>();
    } else {
        e = std::move(spareEntries_.back());
        spareEntries_.pop_back();
        *e = Entry{};
    }
    listsStale_ = true;
    e->id = nextId_++;
    e->col = c;
    e->handle = c;
    c->id_ = e->id;
    entries_.push_back(std::move(e));
    anyDirty_ = true;
}

PhysicsWorld::Entry* PhysicsWorld::findEntry(uint32_t id) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const std::unique_ptr<Entry>& e, uint32_t v) { return e->id < v; });
    return it != entries_.end() && (*it)->id == id ? it->get() : nullptr;
}

PhysicsWorld::Touch& PhysicsWorld::touchOf(PairKey key) {
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                               [](const Touch& t, const PairKey& k) { return t.key < k; });
    if (it != touching_.end() && it->key == key) return *it;
    it = touching_.insert(it, Touch{});
    it->key = key;
    return *it;
}

const PhysicsWorld::Touch* PhysicsWorld::findTouch(PairKey key) const {
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                               [](const Touch& t, const PairKey& k) { return t.key < k; });
    return it != touching_.end() && it->key == key ? &*it : nullptr;
}

bool PhysicsWorld::pairedBefore(PairKey key) const {
    const Touch* t = findTouch(key);
    return t && t->paired;
}

void PhysicsWorld::remove(Collider* c) {
    if (!c->id_) return;
    uint32_t id = c->id_;
    c->id_ = 0;
    Entry* found = findEntry(id);
    if (!found) return;
    if (dispatchAt_ < stepEventCount_) settleEventsOf(*found);
    queueExitsOf(id);
    Entry& e = *found;
    Rigidbody* rb = e.drives ? e.rb : nullptr;
    takeOut(e);
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& p) { return p.get() == found; });
    spareEntries_.push_back(std::move(*it));
    entries_.erase(it);
    // Another collider on the rigidbody's object may carry the body now.
    if (rb)
        for (auto& o : entries_)
            if (o->rb == rb) {
                o->dirty = true;
                anyDirty_ = true;
            }
}

void PhysicsWorld::settleEventsOf(Entry& gone) {
    // Events of this step not yet delivered (the one being delivered too) keep the collider by
    // handle and copy their pair's contacts, as the entry and the pair are about to go.
    for (size_t i = dispatchAt_; i < stepEventCount_; ++i) {
        Event& ev = stepEvents_[i];
        if (ev.ea != &gone && ev.eb != &gone) continue;
        if (!ev.ownContacts) {
            if (const Touch* t = findTouch(ev.key)) ev.contacts.assign(t->contacts.begin(), t->contacts.end());
            ev.ownContacts = true;
        }
        if (ev.ea == &gone) {
            ev.a = gone.handle;
            ev.ea = nullptr;
        }
        if (ev.eb == &gone) {
            ev.b = gone.handle;
            ev.eb = nullptr;
        }
    }
}

const std::vector<RawContact>& PhysicsWorld::contactsOf(const Event& ev) const {
    if (!ev.ownContacts)
        if (const Touch* t = findTouch(ev.key)) return t->contacts;
    return ev.contacts;
}

void PhysicsWorld::markDirty(Collider* c) {
    Entry* e = findEntry(c->id_);
    if (!e) return;
    e->dirty = true;
    anyDirty_ = true;
}

void PhysicsWorld::materialChanged(Collider* c) {
    Entry* e = findEntry(c->id_);
    if (!e || !e->body) return;
    e->body->setFriction(c->friction());
    e->body->setRestitution(c->bounciness());
}

void PhysicsWorld::rigidbodyAdded(Rigidbody* rb) {
    rb->bodyId_ = 0;
    for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>(true)) markDirty(c);
}

void PhysicsWorld::rigidbodyRemoved(Rigidbody* rb) {
    // Rebuilt at once: nothing may keep pointing at the rigidbody.
    for (auto& e : entries_)
        if (e->rb == rb) {
            e->dynamic = false;  // its velocity has nowhere to go
            rebuild(*e);
        }
    rb->bodyId_ = 0;
}

void PhysicsWorld::rigidbodyKindChanged(Rigidbody* rb) {
    for (auto& e : entries_)
        if (e->rb == rb) {
            e->dirty = true;
            anyDirty_ = true;
        }
}

void PhysicsWorld::rigidbodyParamsChanged(Rigidbody* rb) {
    Entry* e = findEntry(rb->bodyId_);
    if (e && e->dynamic && e->inBullet) applyParams(*e);
}

btRigidBody* PhysicsWorld::bodyOf(Rigidbody* rb) {
    flushDirty();
    Entry* e = findEntry(rb->bodyId_);
    if (!e || !e->drives || !e->inBullet) return nullptr;
    return e->body.get();
}

void PhysicsWorld::flushDirty() {
    for (int pass = 0; anyDirty_ && pass < 4; ++pass) {
        anyDirty_ = false;
        // Index loop: a rebuild never adds entries, but stay safe if one ever does.
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i]->dirty) rebuild(*entries_[i]);
    }
}

void PhysicsWorld::takeOut(Entry& e) {
    listsStale_ = true;
    if (e.inBullet && world_) world_->removeRigidBody(e.body.get());
    e.inBullet = false;
    if (e.drives && e.rb) {
        // A body that stays dynamic keeps its motion across a rebuild.
        if (e.dynamic && e.body && !e.rb->isKinematic_) {
            e.rb->velocity_ = toGlm(e.body->getLinearVelocity());
            e.rb->angularVelocity_ = toGlm(e.body->getAngularVelocity());
        }
        if (e.rb->bodyId_ == e.id) e.rb->bodyId_ = 0;
    }
    e.body.reset();
    e.shape.reset();
    e.mesh.reset();
    e.drives = e.dynamic = false;
    e.rb = nullptr;
}

static btTransform worldTransformOf(const Collider& c) {
    const Transform& t = c.transform();
    return btTransform(toBt(t.rotation()), toBt(t.TransformPoint(c.center())));
}

static std::unique_ptr<btCollisionShape> buildShape(const Collider& c, const Vector3& scale,
                                                    std::unique_ptr<btTriangleMesh>& mesh) {
    const Vector3 s = glm::abs(scale);
    switch (c.kind()) {
        case ColliderKind::Box: {
            Vector3 half = glm::max(glm::abs(static_cast<const BoxCollider&>(c).size()) * s * 0.5f, Vector3(1e-4f));
            auto box = std::make_unique<btBoxShape>(toBt(half));
            // Bullet keeps the margin inside the box; small boxes (bones) need a smaller one.
            box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.25f));
            return box;
        }
        case ColliderKind::Sphere: {
            float r = std::max(std::fabs(static_cast<const SphereCollider&>(c).radius()) * maxAbs(s), 1e-4f);
            return std::make_unique<btSphereShape>(r);
        }
        case ColliderKind::Capsule: {
            const auto& cap = static_cast<const CapsuleCollider&>(c);
            int a = cap.direction();
            float lenScale = s[a];
            float radialScale = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
            float r = std::max(std::fabs(cap.radius()) * radialScale, 1e-4f);
            float cyl = std::max(0.0f, std::fabs(cap.height()) * lenScale - 2.0f * r);
            if (a == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
            if (a == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
            return std::make_unique<btCapsuleShape>(r, cyl);
        }
        case ColliderKind::Mesh: {
            const auto& m = static_cast<const MeshCollider&>(c);
            if (m.indices().empty()) return nullptr;
            mesh = std::make_unique<btTriangleMesh>();
            const auto& v = m.vertices();
            const auto& ix = m.indices();
            for (size_t i = 0; i + 2 < ix.size(); i += 3)
                mesh->addTriangle(toBt(v[ix[i]] * scale), toBt(v[ix[i + 1]] * scale), toBt(v[ix[i + 2]] * scale));
            return std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
        }
    }
    return nullptr;
}

void PhysicsWorld::rebuild(Entry& e) {
    takeOut(e);
    e.dirty = false;
    e.syncedValid = false;
    Collider* c = e.col;
    GameObject* go = c->gameObject();
    Transform& t = go->transform();
    e.layer = go->layer;
    e.trigger = c->isTrigger();
    e.scale = t.lossyScale();
    if (e.layer == Layers::UI) return;
    e.shape = buildShape(*c, e.scale, e.mesh);
    if (!e.shape) return;

    e.rb = c->attachedRigidbody();
    if (e.rb && e.rb->gameObject() == go &&
        (e.rb->bodyId_ == 0 || e.rb->bodyId_ == e.id || !findEntry(e.rb->bodyId_))) {
        if (c->kind() == ColliderKind::Mesh && !e.rb->isKinematic_) {
            Debug::LogWarningf("'{}': a mesh collider cannot move under physics; it follows its transform", go->name);
        } else {
            e.drives = true;
            e.dynamic = !e.rb->isKinematic_;
            e.rb->bodyId_ = e.id;
        }
    }

    const float mass = e.dynamic ? std::max(e.rb->mass_, 1e-4f) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (e.dynamic) e.shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, e.shape.get(), inertia);
    ci.m_startWorldTransform = worldTransformOf(*c);
    ci.m_friction = c->friction();
    ci.m_restitution = c->bounciness();
    e.body = std::make_unique<btRigidBody>(ci);
    e.body->setUserPointer(&e);
    int flags = e.body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (!e.dynamic) flags |= e.rb ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    e.body->setCollisionFlags(flags);
    if (e.rb && !e.dynamic) e.body->setActivationState(DISABLE_DEACTIVATION);
    e.body->setInterpolationWorldTransform(ci.m_startWorldTransform);
    world_->addRigidBody(e.body.get(), 1, -1);  // the pair filter decides who meets
    e.inBullet = true;
    listsStale_ = true;
    if (e.dynamic) {
        applyParams(e);
        e.body->setLinearVelocity(toBt(e.rb->velocity_));
        e.body->setAngularVelocity(toBt(e.rb->angularVelocity_));
        // A fast ball must not tunnel through a thin rim.
        btVector3 sc;
        btScalar radius;
        e.shape->getBoundingSphere(sc, radius);
        e.body->setCcdMotionThreshold(radius * 0.5f);
        e.body->setCcdSweptSphereRadius(radius * 0.4f);
        e.pulledPos = t.position();
        e.pulledRot = t.rotation();
    }
}

void PhysicsWorld::applyParams(Entry& e) {
    Rigidbody* rb = e.rb;
    btRigidBody* b = e.body.get();
    if (rb->useGravity_) {
        b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(toBt(gravity_));
    } else {
        b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(btVector3(0, 0, 0));
    }
    const float dt = Time::fixedDeltaTime;
    b->setDamping(dragToDamping(rb->drag_, dt), dragToDamping(rb->angularDrag_, dt));
    const int k = rb->constraints_;
    using namespace RigidbodyConstraints;
    b->setLinearFactor(btVector3(k & FreezePositionX ? 0 : 1, k & FreezePositionY ? 0 : 1, k & FreezePositionZ ? 0 : 1));
    b->setAngularFactor(btVector3(k & FreezeRotationX ? 0 : 1, k & FreezeRotationY ? 0 : 1, k & FreezeRotationZ ? 0 : 1));
    b->activate(true);
}

// ---- the step ----

void PhysicsWorld::push(bool fixed) {
    flushDirty();
    for (auto& ep : entries_) {
        Entry& e = *ep;
        GameObject* go = e.col->gameObject();
        if (go->layer != e.layer) {
            rebuild(e);
            continue;
        }
        if (!e.inBullet) continue;
        Transform& t = go->transform();
        if (fixed && e.drives) {
            Rigidbody* rb = e.rb;
            if (rb->hasMovePosition_) t.setPosition(rb->movePosition_);
            if (rb->hasMoveRotation_) t.setRotation(rb->moveRotation_);
            rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
        }
        // Unmoved since the last push or pull: Bullet holds this pose already (a kinematic body
        // given the same pose again would get the same zero velocity from it).
        const unsigned long long version = t.worldVersion();
        if (e.syncedValid && version == e.syncedVersion) continue;
        e.syncedVersion = version;
        const Matrix4& world = t.localToWorldMatrix();
        if (e.syncedValid && world == e.synced) continue;
        e.synced = world;
        e.syncedValid = true;
        if (Vec3::distance(t.lossyScale(), e.scale) > 1e-5f) {
            rebuild(e);
            continue;
        }
        const btTransform wt = worldTransformOf(*e.col);
        if (e.dynamic) {
            // Only a move made by code since the last pull puts the body somewhere new.
            if (Vec3::distance(t.position(), e.pulledPos) > 1e-5f ||
                std::fabs(glm::dot(t.rotation(), e.pulledRot)) < 1.0f - 1e-6f) {
                e.body->setWorldTransform(wt);
                e.body->setInterpolationWorldTransform(wt);
                e.body->activate(true);
                e.pulledPos = t.position();
                e.pulledRot = t.rotation();
            }
        } else {
            e.body->setWorldTransform(wt);
            if (!e.rb) world_->updateSingleAabb(e.body.get());
            // Kinematic bodies get the velocity of their move from Bullet (last pose → this one),
            // which lets them push the ball; a jump across the court is a teleport instead.
            if (!e.rb || (wt.getOrigin() - e.body->getInterpolationWorldTransform().getOrigin()).length() >
                             kTeleportDistance)
                e.body->setInterpolationWorldTransform(wt);
        }
    }
}

void PhysicsWorld::pull() {
    for (auto& ep : entries_) {
        Entry& e = *ep;
        if (!e.dynamic || !e.inBullet) continue;
        const btTransform& wt = e.body->getWorldTransform();
        const Quaternion q = glm::normalize(toGlm(wt.getRotation()));
        Transform& t = e.col->transform();
        t.setRotation(q);
        t.setPosition(toGlm(wt.getOrigin()) - q * (e.col->center() * e.scale));
        e.pulledPos = t.position();
        e.pulledRot = t.rotation();
        e.synced = t.localToWorldMatrix();
        e.syncedVersion = t.worldVersion();
        e.syncedValid = true;
    }
}

void PhysicsWorld::syncTransforms() {
    push(false);
    world_->updateAabbs();
}

void PhysicsWorld::fixedStep(float dt) {
    push(true);
    world_->stepSimulation(dt, 0);  // exactly one internal step of dt
    pull();
    stepEventCount_ = 0;
    for (Event& exit : pendingExits_) {
        Event& ev = nextEvent();
        ev.kind = exit.kind;
        ev.trigger = exit.trigger;
        ev.a = std::move(exit.a);
        ev.b = std::move(exit.b);
        ev.velA = exit.velA;
        ev.velB = exit.velB;
    }
    pendingExits_.clear();
    collectEvents();
    dispatch(stepEvents_, stepEventCount_);
    // The slots keep their storage, not their colliders.
    for (size_t i = 0; i < stepEventCount_; ++i) {
        stepEvents_[i].a.reset();
        stepEvents_[i].b.reset();
    }
}

PhysicsWorld::Event& PhysicsWorld::nextEvent() {
    if (stepEventCount_ == stepEvents_.size()) {
        stepEvents_.emplace_back();
        stepEvents_.back().contacts.reserve(kContactRoom);
    }
    Event& ev = stepEvents_[stepEventCount_++];
    ev.ea = ev.eb = nullptr;
    ev.ownContacts = true;
    ev.contacts.clear();
    return ev;
}

namespace {

// deliver's list of components, with room made before the first frame.
std::vector<Handle<Component>> g_deliverScratch = [] {
    std::vector<Handle<Component>> v;
    v.reserve(64);
    return v;
}();

// Whether some component of the collider's object or of its rigidbody's object has `hook`.
bool listens(const Collider& col, uint8_t hook) {
    const GameObject* go = col.gameObject();
    if (go->contactHooks() & hook) return true;
    const Rigidbody* rb = col.attachedRigidbody();
    return rb && rb->gameObject() != go && (rb->gameObject()->contactHooks() & hook);
}

// Calls `fn` on every live component of the collider's object and of its rigidbody's object that
// overrides `hook` (the others' hooks are empty), in the order of the components.
template <class Fn>
void deliver(Collider& col, uint8_t hook, Fn&& fn) {
    GameObject* objs[2] = {col.gameObject(), nullptr};
    if (Rigidbody* rb = col.attachedRigidbody(); rb && rb->gameObject() != objs[0]) objs[1] = rb->gameObject();
    for (GameObject* go : objs) {
        if (!go || !(go->contactHooks() & hook)) continue;
        Handle<GameObject> alive(go);
        if (go->destroyRequested() || !go->activeInHierarchy()) continue;
        // The components are noted first, as a callback may add or remove some; the list is kept
        // between calls (events are not delivered from inside a callback) so it costs no allocation.
        std::vector<Handle<Component>>& scratch = g_deliverScratch;
        std::vector<Handle<Component>> comps;
        comps.swap(scratch);
        comps.clear();
        for (auto& c : go->components())
            if (c->hasContactHook(hook)) comps.emplace_back(c.get());
        for (auto& h : comps) {
            // A callback may destroy or deactivate this very object.
            if (!alive || go->destroyRequested() || !go->activeInHierarchy()) break;
            Component* c = h.get();
            if (c && !c->destroyRequested()) fn(*c);
        }
        comps.clear();
        scratch.swap(comps);
    }
}

// Fills `c` (its contact list keeps its storage from the last event).
void makeCollision(Collision& c, Collider& self, Collider& other, const std::vector<RawContact>& raw, bool selfIsA,
                   const Vector3& velSelf, const Vector3& velOther) {
    c.contacts.clear();
    c.gameObject = other.gameObject();
    c.collider = &other;
    c.rigidbody = other.attachedRigidbody();
    c.transform = c.rigidbody ? &c.rigidbody->transform() : &other.transform();
    c.relativeVelocity = velSelf - velOther;
    c.contacts.reserve(raw.size());
    for (const RawContact& r : raw) {
        ContactPoint p;
        // The point lies on the other collider's surface; the normal pushes this one out.
        p.point = selfIsA ? r.onB : r.onA;
        p.normal = selfIsA ? r.normalOnB : -r.normalOnB;
        p.separation = r.distance;
        p.thisCollider = &self;
        p.otherCollider = &other;
        c.contacts.push_back(p);
    }
}

}  // namespace

static Vector3 velocityOf(const btRigidBody* b) { return b ? toGlm(b->getLinearVelocity()) : Vector3(0.0f); }

void PhysicsWorld::queueExitsOf(uint32_t id) {
    for (auto it = touching_.begin(); it != touching_.end();) {
        if (it->key.first != id && it->key.second != id) {
            ++it;
            continue;
        }
        Entry* a = findEntry(it->key.first);
        Entry* b = findEntry(it->key.second);
        if (it->paired && a && b) {
            Event ev;
            ev.kind = Event::Exit;
            ev.trigger = it->trigger;
            ev.a = a->handle;
            ev.b = b->handle;
            ev.velA = velocityOf(a->body.get());
            ev.velB = velocityOf(b->body.get());
            pendingExits_.push_back(std::move(ev));
        }
        it->contacts.clear();
        if (it->contacts.capacity() > 0) spareContacts_.push_back(std::move(it->contacts));
        it = touching_.erase(it);
    }
}

namespace {
// Whether an object is on its way out (it or a parent is being destroyed).
bool leaving(const GameObject* go) {
    for (const Transform* t = &go->transform(); t; t = t->parent())
        if (t->gameObject()->destroyRequested()) return true;
    return false;
}
}  // namespace

void PhysicsWorld::deliverExitsOf(Collider* gone) {
    if (Engine::get().unloading()) return;
    // Taken out first: a callback may destroy more colliders, which comes back here.
    std::vector<Event> mine;
    mine.swap(goneScratch_);
    mine.clear();
    for (auto it = pendingExits_.begin(); it != pendingExits_.end();) {
        if (it->a.get() == gone || it->b.get() == gone) {
            mine.push_back(std::move(*it));
            it = pendingExits_.erase(it);
        } else {
            ++it;
        }
    }
    for (Event& ev : mine) {
        const bool goneIsA = ev.a.get() == gone;
        Collider* self = (goneIsA ? ev.b : ev.a).get();
        if (!self || self == gone || leaving(self->gameObject())) continue;
        if (ev.trigger) {
            deliver(*self, ContactHook::TriggerExit, [&](Component& c) { c.OnTriggerExit(*gone); });
        } else if (listens(*self, ContactHook::CollisionExit)) {
            Collision col;
            makeCollision(col, *self, *gone, ev.contacts, !goneIsA, goneIsA ? ev.velB : ev.velA,
                          goneIsA ? ev.velA : ev.velB);
            deliver(*self, ContactHook::CollisionExit, [&](Component& c) { c.OnCollisionExit(col); });
        }
    }
    mine.clear();
    goneScratch_.swap(mine);
}

// A trigger volume as this step's overlap tests read it: the other's box in the world axes
// against the trigger's own box (tested on both sets of axes, so a turned box is fair), or box
// against box in the world axes for other trigger shapes. Made once per trigger and step.
struct PhysicsWorld::TriggerVolume {
    void make(const Entry& trigger) {
        made = true;
        const btTransform& tt = trigger.body->getWorldTransform();
        const auto* shape = trigger.shape->getShapeType() == BOX_SHAPE_PROXYTYPE
                                ? static_cast<const btBoxShape*>(trigger.shape.get())
                                : nullptr;
        box = shape != nullptr;
        if (!box) {
            const btBroadphaseProxy* own = trigger.body->getBroadphaseHandle();
            valid = own != nullptr;
            if (valid) {
                lo = own->m_aabbMin;
                hi = own->m_aabbMax;
            }
            return;
        }
        half = shape->getHalfExtentsWithMargin();
        origin = tt.getOrigin();
        const btMatrix3x3& basis = tt.getBasis();
        for (int axis = 0; axis < 3; ++axis) {
            // World axes: the box's extent along each is the sum of its turned half sizes.
            const btVector3 row = basis.getRow(axis);
            reach[axis] = std::fabs(row.x()) * half.x() + std::fabs(row.y()) * half.y() + std::fabs(row.z()) * half.z();
            cols[axis] = basis.getColumn(axis);
        }
    }

    // Whether `other` (not a trigger) overlaps, by the bounds Bullet keeps for its body (as of this
    // step's collision pass, with its contact margin).
    bool overlaps(const Entry& other) const {
        const btBroadphaseProxy* proxy = other.body->getBroadphaseHandle();
        if (!proxy) return false;
        const btVector3 olo = proxy->m_aabbMin, ohi = proxy->m_aabbMax;
        if (!box)
            return valid && olo.x() <= hi.x() && ohi.x() >= lo.x() && olo.y() <= hi.y() && ohi.y() >= lo.y() &&
                   olo.z() <= hi.z() && ohi.z() >= lo.z();
        const btVector3 otherCentre = (olo + ohi) * 0.5f, otherHalf = (ohi - olo) * 0.5f;
        const btVector3 d = otherCentre - origin;
        for (int axis = 0; axis < 3; ++axis)
            if (std::fabs(d[axis]) > reach[axis] + otherHalf[axis]) return false;
        // The trigger's own axes.
        for (int axis = 0; axis < 3; ++axis) {
            const btVector3& col = cols[axis];
            const float r = std::fabs(col.x()) * otherHalf.x() + std::fabs(col.y()) * otherHalf.y() +
                            std::fabs(col.z()) * otherHalf.z();
            if (std::fabs(d.dot(col)) > half[axis] + r) return false;
        }
        return true;
    }

    bool made = false;
    bool box = false;
    bool valid = false;
    btVector3 lo{0, 0, 0}, hi{0, 0, 0};  // the trigger's own bounds (shapes other than a box)
    btVector3 half{0, 0, 0}, origin{0, 0, 0};
    float reach[3] = {0.0f, 0.0f, 0.0f};
    btVector3 cols[3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
};

void PhysicsWorld::collectEvents() {
    for (Touch& t : touching_) {
        t.seen = false;
        t.contacts.clear();
    }
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        Entry* a = entryOf(m->getBody0());
        Entry* b = entryOf(m->getBody1());
        if (!a || !b || !meets(*a, *b)) continue;
        const bool swap = a->id > b->id;
        const PairKey key = swap ? PairKey{b->id, a->id} : PairKey{a->id, b->id};
        // The solver may turn a fast body back a little short of the surface it meets (the point
        // is still apart when the step ends): a point that pushed is a touch as well.
        auto touches = [](const btManifoldPoint& cp) {
            return cp.getDistance() <= kTouchDistance || cp.getAppliedImpulse() > 0.0f;
        };
        bool touching = false;
        for (int j = 0; j < m->getNumContacts() && !touching; ++j) touching = touches(m->getContactPoint(j));
        // A pair the solver holds apart stays in touch while Bullet keeps its points (it drops them
        // past its breaking threshold), so a body turned back short and settling in does not touch
        // twice. Pairs that only raise events keep the plain distance.
        const bool solved = (a->dynamic || b->dynamic) && !a->trigger && !b->trigger;
        const bool staying = !touching && solved && m->getNumContacts() > 0 && pairedBefore(key);
        if (!touching && !staying) continue;
        Touch* touch = nullptr;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& cp = m->getContactPoint(j);
            if (!staying && !touches(cp)) continue;
            if (!touch) {
                touch = &touchOf(key);
                touch->ea = swap ? b : a;
                touch->eb = swap ? a : b;
                touch->trigger = false;
                touch->seen = true;
                if (touch->contacts.capacity() == 0) giveContactRoom(*touch);
            }
            RawContact rc;
            rc.onA = toGlm(swap ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA());
            rc.onB = toGlm(swap ? cp.getPositionWorldOnA() : cp.getPositionWorldOnB());
            rc.normalOnB = toGlm(swap ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB);
            rc.distance = cp.getDistance();
            touch->contacts.push_back(rc);
        }
    }
    // Trigger volumes against everything they meet, by bounds. A trigger without a rigidbody meets
    // only colliders that have one. The lists change only when a collider enters or leaves Bullet.
    if (listsStale_) {
        triggers_.clear();
        movers_.clear();
        solids_.clear();
        for (auto& e : entries_) {
            if (!e->inBullet) continue;
            if (e->trigger) triggers_.push_back(e.get());
            else {
                solids_.push_back(e.get());
                if (e->rb) movers_.push_back(e.get());
            }
        }
        listsStale_ = false;
    }
    for (Entry* t : triggers_) {
        // The trigger's bounds in Bullet hold its volume (widened here past any rounding between
        // the two): what they miss, the volume misses too, and the volume is made only for what
        // they meet.
        const btBroadphaseProxy* tp = t->body->getBroadphaseHandle();
        if (!tp) continue;
        const btVector3 slack(kBoundsSlack, kBoundsSlack, kBoundsSlack);
        const btVector3 tlo = tp->m_aabbMin - slack, thi = tp->m_aabbMax + slack;
        TriggerVolume volume;
        auto test = [&](Entry& o) {
            const btBroadphaseProxy* op = o.body->getBroadphaseHandle();
            if (!op) return;
            const btVector3 &olo = op->m_aabbMin, &ohi = op->m_aabbMax;
            if (olo.x() > thi.x() || ohi.x() < tlo.x() || olo.y() > thi.y() || ohi.y() < tlo.y() ||
                olo.z() > thi.z() || ohi.z() < tlo.z())
                return;
            if (!meets(*t, o)) return;
            if (!volume.made) volume.make(*t);
            if (!volume.overlaps(o)) return;
            const bool first = t->id < o.id;
            Touch& touch = touchOf(first ? PairKey{t->id, o.id} : PairKey{o.id, t->id});
            touch.ea = first ? t : &o;
            touch.eb = first ? &o : t;
            touch.trigger = true;
            touch.seen = true;
        };
        if (t->rb) {
            for (Entry* o : solids_) test(*o);
        } else {
            for (Entry* o : movers_) test(*o);
        }
    }
    for (Touch& p : touching_) {
        if (!p.paired || p.seen) continue;
        p.paired = false;
        Event& ev = nextEvent();
        ev.kind = Event::Exit;
        ev.trigger = p.trigger;
        ev.ea = p.ea;
        ev.eb = p.eb;
        ev.velA = velocityOf(p.ea->body.get());
        ev.velB = velocityOf(p.eb->body.get());
    }
    for (Touch& touch : touching_) {
        if (!touch.seen) continue;
        Event& ev = nextEvent();
        ev.kind = touch.paired ? Event::Stay : Event::Enter;
        ev.trigger = touch.trigger;
        ev.ea = touch.ea;
        ev.eb = touch.eb;
        ev.key = touch.key;
        ev.ownContacts = false;
        ev.velA = velocityOf(touch.ea->body.get());
        ev.velB = velocityOf(touch.eb->body.get());
        touch.paired = true;
    }
}


void PhysicsWorld::dispatch(std::vector<Event>& events, size_t count) {
    static constexpr uint8_t kTriggerHooks[3] = {ContactHook::TriggerEnter, ContactHook::TriggerStay,
                                                 ContactHook::TriggerExit};
    static constexpr uint8_t kCollisionHooks[3] = {ContactHook::CollisionEnter, ContactHook::CollisionStay,
                                                   ContactHook::CollisionExit};
    for (size_t i = 0; i < count; ++i) {
        dispatchAt_ = i;
        Event& ev = events[i];
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? ev.colA() : ev.colB();
            Collider* other = side == 0 ? ev.colB() : ev.colA();
            if (!self || !other) break;
            if (ev.trigger) {
                deliver(*self, kTriggerHooks[ev.kind], [&](Component& c) {
                    if (ev.kind == Event::Enter) c.OnTriggerEnter(*other);
                    else if (ev.kind == Event::Stay) c.OnTriggerStay(*other);
                    else c.OnTriggerExit(*other);
                });
            } else {
                // The collision is filled only for a side where something listens.
                const uint8_t hook = kCollisionHooks[ev.kind];
                if (!listens(*self, hook)) continue;
                Collision& col = collision_;
                makeCollision(col, *self, *other, contactsOf(ev), side == 0, side == 0 ? ev.velA : ev.velB,
                              side == 0 ? ev.velB : ev.velA);
                deliver(*self, hook, [&](Component& c) {
                    if (ev.kind == Event::Enter) c.OnCollisionEnter(col);
                    else if (ev.kind == Event::Stay) c.OnCollisionStay(col);
                    else c.OnCollisionExit(col);
                });
            }
        }
    }
    dispatchAt_ = kNotDispatching;
}

// ---- ray casts ----

namespace {

struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(uint32_t mask, bool triggers, std::vector<PhysicsWorld::RayHit>& hits)
        : mask(mask), triggers(triggers), hits(hits) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // exact to the surface
        hits.clear();
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* e = static_cast<const PhysicsWorld::Entry*>(o->getUserPointer());
        return e && (triggers || !e->trigger) && (mask & Layers::bit(e->layer & 31)) != 0;
    }
    // Keeps the nearest hit of every object; the ray is never shortened, so a shape the ray starts
    // inside cannot hide the ones behind it. A ray crosses a handful of objects: a flat list will do.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* o = r.m_collisionObject;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        auto it = std::find_if(hits.begin(), hits.end(), [o](const PhysicsWorld::RayHit& h) { return h.object == o; });
        if (it == hits.end()) {
            hits.push_back({o, r.m_hitFraction, n});
        } else if (r.m_hitFraction < it->fraction) {
            it->fraction = r.m_hitFraction;
            it->normal = n;
        }
        m_collisionObject = o;
        return m_closestHitFraction;
    }

    uint32_t mask;
    bool triggers;
    std::vector<PhysicsWorld::RayHit>& hits;
};

}  // namespace

void PhysicsWorld::raycast(const Vector3& origin, const Vector3& dir, float maxDistance, uint32_t layerMask,
                           bool includeTriggers, bool nearestOnly, std::vector<RaycastHit>& out) {
    out.clear();
    const Vector3 d = Vec3::normalized(dir);
    if (Vec3::sqrMagnitude(d) == 0.0f || !(maxDistance > 0.0f)) return;
    syncTransforms();
    const float len = std::min(maxDistance, kMaxRayLength);
    RayCollector cb(layerMask, includeTriggers, rayHits_);
    world_->rayTest(toBt(origin), toBt(origin + d * len), cb);
    rayFound_.clear();
    for (const RayHit& hit : rayHits_) {
        const Entry* e = entryOf(hit.object);
        Collider* c = e ? e->handle.get() : nullptr;
        if (!c) continue;
        // A ray that starts inside a solid shape does not see that shape.
        if (c->kind() != ColliderKind::Mesh && Vec3::distance(c->ClosestPoint(origin), origin) < 1e-5f) continue;
        RaycastHit h;
        h.distance = hit.fraction * len;
        h.point = origin + d * h.distance;
        h.normal = Vec3::normalized(toGlm(hit.normal));
        h.collider = c;
        h.rigidbody = e->rb;
        h.transform = e->rb ? &e->rb->transform() : &c->transform();
        rayFound_.push_back({e->id, h});
    }
    std::sort(rayFound_.begin(), rayFound_.end(), [](const RayFound& x, const RayFound& y) {
        if (x.hit.distance != y.hit.distance) return x.hit.distance < y.hit.distance;
        return x.id < y.id;
    });
    for (const RayFound& f : rayFound_) {
        out.push_back(f.hit);
        if (nearestOnly) break;
    }
}
