// On-screen pass area of the older kind: a touch inside its rectangle holds the pass flag.
#pragma once
#include "platform/core/core.h"

class Sphere;

class Pass_Script : public Behaviour {
public:
    Handle<Sphere> sphere;
    // Screen rectangle in pixels, y up from the bottom-left.
    Vector2 rectMin{0.0f}, rectMax{0.0f};

    void Update() override;
    bool contains(const Vector2& p) const;
};
