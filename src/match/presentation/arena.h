// The arena around the court: stands with a moving crowd, backdrop, arena floor, team flags, shields, cheerleaders.
#pragma once
#include "platform/core/core.h"

class InGameState;

// Bobs the crowd's two halves out of step; livelier for a few seconds after every basket.
class CrowdMotion : public Behaviour {
public:
    Handle<InGameState> game;
    std::vector<Handle<GameObject>> evenRows;
    std::vector<Handle<GameObject>> oddRows;
    float excitement = 0.0f;  // 1 right after a basket, fading to 0

    static constexpr float kCalmHeight = 0.04f;
    static constexpr float kCheerHeight = 0.35f;
    static constexpr float kFadeSeconds = 4.0f;

    void Update() override;

private:
    int lastTotal_ = -1;
    float phase_ = 0.0f;
};

namespace Arena {
// Builds everything around the court once the court, the camera and its match state exist.
void build(InGameState* game);
}  // namespace Arena
