// Sideline wall and trigger: the ball out starts a throw-in, players who wander out walk home.
#pragma once
#include "platform/core/core.h"

class Sphere;

class Side : public Behaviour {
public:
    Handle<Sphere> sphere;
    bool baseLine = false;

    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& c) override;

private:
    void startThrowIn();
};
