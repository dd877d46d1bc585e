// The Physics entry points: ray casts, gravity and the layer table, over the one world.
#include "platform/physics/physics.h"

#include "platform/physics/world.h"

// Gives game code static calls that forward to the one PhysicsWorld and keep no state here. The
// ray casts all end in PhysicsWorld::raycast, which clears the output list, brings Bullet up to
// date with moved transforms and sorts the hits by distance; they differ in whose list is filled
// and whether it stops at one hit. The gravity, layer and sync calls pass straight through.
bool Physics::Raycast(const Vector3& origin, const Vector3& dir, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld& world = PhysicsWorld::get();
    std::vector<RaycastHit>& hits = world.nearestBuffer();
    world.raycast(origin, dir, maxDistance, layerMask, triggers == QueryTriggerInteraction::Collide, true, hits);
    // The list is empty on a miss, but also for a zero direction or a maxDistance not above zero;
    // `hit` then keeps its old value.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    RaycastAll(origin, dir, out, maxDistance, layerMask, triggers);
    return out;
}

void Physics::RaycastAll(const Vector3& origin, const Vector3& dir, std::vector<RaycastHit>& out, float maxDistance,
                         uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld::get().raycast(origin, dir, maxDistance, layerMask, triggers == QueryTriggerInteraction::Collide,
                                false, out);
}

Vector3 Physics::gravity() { return PhysicsWorld::get().gravity(); }
void Physics::setGravity(const Vector3& g) { PhysicsWorld::get().setGravity(g); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::get().ignoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::get().layersIgnored(a, b); }
void Physics::SyncTransforms() { PhysicsWorld::get().syncTransforms(); }
