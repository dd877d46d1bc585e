// The hoop's net swings and stretches when the ball drops through it, then settles.
#pragma once
#include "platform/core/core.h"

class Sphere;

class NetSway : public Behaviour {
public:
    Handle<Sphere> ball;
    float radius = 0.4f;  // of the rim the net hangs from
    float length = 0.7f;
    float swing = 0.0f;   // 1 when the ball has just gone through, fading to 0

    static constexpr float kSettleSeconds = 1.2f;

    void Update() override;

private:
    float phase_ = 0.0f;
    bool inside_ = false;
};
