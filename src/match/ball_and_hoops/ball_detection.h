// Trigger behind a baseline: a ball that leaves there becomes a throw-in at the nearest goal-ring spot.
#pragma once
#include <vector>

#include "platform/core/core.h"

class Sphere;

class BallDetection : public Behaviour {
public:
    Handle<Sphere> sphere;
    bool baseLine = true;
    std::vector<Handle<GameObject>> goalRing;
    Handle<GameObject> nearestRing;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};
