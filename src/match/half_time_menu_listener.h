// The half-time panel: its start button resumes play.
#pragma once
#include "platform/core/core.h"

class HalfTimeMenuListener : public Behaviour {
public:
    void startMatchButtonClicked();
};
