// The ball's watcher: a ray along the ball's travel that stops it at a blocking forearm and ends dunks at the board.
#pragma once
#include "platform/core/core.h"
#include "platform/physics/physics.h"

class Sphere;

class AnimationController : public Behaviour {
public:
    RaycastHit hit;
    Handle<Sphere> sphere;
    static inline bool blockEffect = true;

    static constexpr float kRayLength = 5.0f;
    static constexpr float kBlockDistance = 0.75f;
    static constexpr float kBoardDistance = 0.4f;

    void Start() override;
    void LateUpdate() override;
    // A burst where the ball is (the forearm's block shows it); the next one can follow 3 s later.
    void specialblockEffects();

    static void resetStatics() { blockEffect = true; }

private:
    void aimAlongTravel();
    bool worthCasting() const;
};
