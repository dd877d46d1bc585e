// Team-name labels and the pause button; what it does depends on the name of its object.
#pragma once
#include "platform/core/core.h"

class HudScript : public Behaviour {
public:
    void Start() override;
    // Bound to the object's button click.
    void OnClick();
};
