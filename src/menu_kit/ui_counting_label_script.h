// A number on a result screen that counts up from 0 to its target, one a frame, and may bounce when it arrives.
//
// Use: create the label's object with this component (and a UILabel), then set `endingValue` right
// away, before the first frame; `endingAnimation` makes the label bounce in from twice its size on
// arrival. The label counts once: later changes of `endingValue` after it has arrived are ignored.
#pragma once
#include "platform/core/core.h"

class UILabel;

class UICountingLabelScript : public Behaviour {
public:
    int endingValue = 0;
    int index = 0;
    bool endingAnimation = false;

    // The value `index` takes on arrival, which stops the counting for good.
    static constexpr int kArrived = 99999999;

    void Start() override;
    void Update() override;

    bool arrived() const { return index == kArrived; }

private:
    void show(int value);
    Handle<UILabel> label_;
};
