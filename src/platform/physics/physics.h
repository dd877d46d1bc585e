// Physics for game code: colliders, rigidbodies, contact and trigger events, ray casts and layers.
#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/layers.h"
#include "platform/physics/rigidbody.h"

enum class QueryTriggerInteraction { Collide, Ignore };

struct Physics {
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
    // Rays skip the IgnoreRaycast layer unless asked.
    static constexpr uint32_t DefaultRaycastLayers = ~Layers::bit(Layers::IgnoreRaycast);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Nearest hit along the ray; `dir` need not be normalised. Rays that start inside a shape do not hit it.
    static bool Raycast(const Vector3& origin, const Vector3& dir, RaycastHit& hit, float maxDistance = Infinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Every collider the ray crosses up to `maxDistance` (one hit each), nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance = Infinity,
                                              uint32_t layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // The same into a caller's buffer (cleared first): a kept buffer makes a ray per frame free.
    static void RaycastAll(const Vector3& origin, const Vector3& dir, std::vector<RaycastHit>& out,
                           float maxDistance = Infinity, uint32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    static Vector3 gravity();
    static void setGravity(const Vector3& g);
    // Layers a and b stop (or start again) meeting; events and contacts between them go too.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // Pushes transforms set by code into the world now (ray casts do this themselves).
    static void SyncTransforms();
};
