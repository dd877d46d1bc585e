// Trigger around a hoop area: a player leaving it is no longer in the area.
#pragma once
#include "platform/core/core.h"

class Area : public Behaviour {
public:
    void OnTriggerExit(Collider& other) override;
};
