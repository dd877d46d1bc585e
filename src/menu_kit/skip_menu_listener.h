// A skip button: hides itself on its tap when its object is "btnSkip".
#pragma once
#include "platform/core/core.h"
#include "platform/ui/ui_events.h"

class SkipMenuListener : public Behaviour, public UIEventReceiver {
public:
    void OnClick() override;
};
