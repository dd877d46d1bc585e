// The arena around the court: stands with a moving crowd, backdrop, arena floor, team flags, shields, cheerleaders.
#pragma once
#include <memory>

#include "platform/core/core.h"

class InGameState;
class InstancedMeshRenderer;
class Material;

// The crowd sways in its seats; at a basket it stands and cheers for a few seconds, louder at a
// three or a dunk. The banks' crowd shader does the moving from the excitement and the clock.
class CrowdMotion : public Behaviour {
public:
    Handle<InGameState> game;
    std::vector<Handle<InstancedMeshRenderer>> banks;
    float excitement = 0.0f;  // 1 right after a basket (kLoud after a three or a dunk), fading to 0

    static constexpr float kLoud = 1.6f;
    static constexpr float kFadeSeconds = 4.0f;

    void Update() override;

private:
    int lastTotal_ = -1;
    int lastDunks_ = -1;
    float clock_ = 0.0f;
};

// The scoreboard hung over the centre circle: both sides' names and points on its four screens,
// redrawn when the score changes (only where a window draws; headless it does nothing).
class Scoreboard : public Behaviour {
public:
    Handle<InGameState> game;
    std::shared_ptr<Material> screen;
    void Update() override;

private:
    int shownLocal_ = -1, shownVisiting_ = -1;
};

namespace Arena {
// Builds everything around the court once the court, the camera and its match state exist.
void build(InGameState* game);
// The empty arena as the menus show it behind the main menu: court, hoops, stands with their
// crowd, lamps and key light, under `parent`. Draws nothing at random (the menus' draws stay
// the game's own).
void buildBackdrop(GameObject* parent);
}  // namespace Arena
