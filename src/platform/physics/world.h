// The physics world over Bullet: one entry per collider in the world, the fixed step, events and queries.
// Private to src/platform/physics: the only header that includes Bullet.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"

class PhysicsWorld : public EngineSystem {
public:
    // The one world; made and registered with the engine on first use, lives for the process.
    static PhysicsWorld& get();

    // Collider lifecycle (OnEnable / OnDisable / property changes).
    void add(Collider* c);
    void remove(Collider* c);
    // A collider being destroyed: the exits of the pairs it left go now to the other sides, while
    // it can still be named (nothing is told while a scene is torn down).
    void deliverExitsOf(Collider* gone);
    void markDirty(Collider* c);
    void materialChanged(Collider* c);

    // Rigidbody lifecycle and settings.
    void rigidbodyAdded(Rigidbody* rb);
    void rigidbodyRemoved(Rigidbody* rb);
    void rigidbodyKindChanged(Rigidbody* rb);  // kinematic flag or mass
    void rigidbodyParamsChanged(Rigidbody* rb);  // gravity, drag, constraints
    // The simulated body of `rb`, after pending rebuilds; null while it has none.
    btRigidBody* bodyOf(Rigidbody* rb);

    void syncTransforms();
    // Hits into `out` (cleared first), nearest first; the world's own scratch lists are kept, so
    // a ray into a caller's kept buffer costs no heap allocation.
    void raycast(const Vector3& origin, const Vector3& dir, float maxDistance, uint32_t layerMask,
                 bool includeTriggers, bool nearestOnly, std::vector<RaycastHit>& out);
    Vector3 gravity() const { return gravity_; }
    void setGravity(const Vector3& g);
    void ignoreLayerCollision(int a, int b, bool ignore);
    bool layersIgnored(int a, int b) const;
    std::vector<RaycastHit>& nearestBuffer() { return nearest_; }

    void fixedStep(float dt) override;
    void reset() override;

    // Test and bench probes.
    size_t bulletObjectCount() const;

    struct Entry;
    struct RawContact;
    // One object's nearest crossing of a ray (Bullet's side of a ray cast).
    struct RayHit {
        const btCollisionObject* object;
        btScalar fraction;
        btVector3 normal;
    };

private:
    PhysicsWorld();
    struct Touch;
    struct Event;
    struct TriggerVolume;
    using PairKey = std::pair<uint32_t, uint32_t>;

    void createBullet();
    void keepRoom();
    void destroyBullet();
    void flushDirty();
    void rebuild(Entry& e);
    void takeOut(Entry& e);
    void applyParams(Entry& e);
    void push(bool fixed);
    void pull();
    void collectEvents();
    void dispatch(std::vector<Event>& events, size_t count);
    // The next of this step's event slots (reused from earlier steps, contacts cleared).
    Event& nextEvent();
    void queueExitsOf(uint32_t id);
    void readdAll();
    bool meets(const Entry& a, const Entry& b) const;
    Entry* entryOf(const btCollisionObject* o) const;

    friend struct PairFilter;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    // Ordered by id (ids only grow, so adding appends): deterministic walks, lookups by halving.
    std::vector<std::unique_ptr<Entry>> entries_;
    Entry* findEntry(uint32_t id) const;
    std::vector<Entry*> triggers_;  // this step's trigger volumes (storage kept)
    std::vector<Entry*> movers_;    // this step's other colliders with a rigidbody (storage kept)
    std::vector<Entry*> solids_;    // every collider in Bullet that is not a trigger
    bool listsStale_ = true;        // a collider entered or left Bullet since the lists were made
    std::vector<Event> pendingExits_;                    // pairs broken by a collider leaving the world
    std::vector<Event> goneScratch_;                     // deliverExitsOf's list, storage kept
    std::vector<std::unique_ptr<Entry>> spareEntries_;   // entries of colliders that left, for reuse
    std::vector<std::vector<RawContact>> spareContacts_;  // contact storage of pairs that went
    Collision collision_;                                // the event being delivered; keeps its contact storage
    // Pairs that touch or touched (kept so a step costs no heap allocation) and a step's events.
    // Ordered by pair (lower id first); a pair is found by halving and inserted in place.
    std::vector<Touch> touching_;
    Touch& touchOf(PairKey key);
    const Touch* findTouch(PairKey key) const;
    bool pairedBefore(PairKey key) const;
    // A collider leaving the world while this step's events are delivered: the rest of its events
    // keep it by handle, with their own copy of the contacts.
    void settleEventsOf(Entry& gone);
    const std::vector<RawContact>& contactsOf(const Event& ev) const;
    void giveContactRoom(Touch& t);
    std::vector<Event> stepEvents_;
    struct RayFound {
        uint32_t id;
        RaycastHit hit;
    };
    std::vector<RayHit> rayHits_;      // a ray's crossings, storage kept
    std::vector<RayFound> rayFound_;   // the same as game hits, storage kept
    std::vector<RaycastHit> nearest_;  // Physics::Raycast's one hit
    size_t stepEventCount_ = 0;
    static constexpr size_t kNotDispatching = static_cast<size_t>(-1);
    size_t dispatchAt_ = kNotDispatching;  // the event being delivered
    uint32_t nextId_ = 1;
    bool anyDirty_ = false;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    std::array<uint32_t, Layers::Count> layerMasks_{};  // bit b of [a]: layers a and b meet
};
