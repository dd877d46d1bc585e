// Labels of a match-result panel (win/loss logos, draw rows); acts by the name of its object.
#pragma once
#include "platform/core/core.h"
#include "platform/ui/ui_events.h"

// Receives the click of its own touch target, so a button object needs no further binding.
class MatchSummaryMenuListener : public Behaviour, public UIEventReceiver {
public:
    void Awake() override;
    void Start() override;
    void OnClick() override;
};
