// Labels of a match-result panel (win/loss logos, draw rows); acts by the name of its object.
#pragma once
#include "platform/core/core.h"

class MatchSummaryMenuListener : public Behaviour {
public:
    void Awake() override;
    void Start() override;
    void OnClick();
};
