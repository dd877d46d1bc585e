// Reports the mode of every match to the design-event hook and, in training, clears the court of opponents.
#pragma once
#include "platform/core/core.h"

class TrainingMatchSettings : public Behaviour {
public:
    void Start() override;
};
