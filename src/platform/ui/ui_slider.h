// Progress bars and sliders: a value in 0..1 shown by a fill widget; a slider also follows the pointer.
#pragma once
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_widget.h"

class UIProgressBar : public UIWidget {
public:
    // The widget that grows from the left edge with the value (its full width is the bar's width).
    Handle<UIWidget> fill;
    // Raised with the new value whenever it changes.
    UIEvent<float> onChange;

    float value() const { return value_; }
    // Clamped to 0..1; NaN reads as 0.
    void setValue(float v);
    // Lays the fill out for the current value (after the bar is resized).
    virtual void updateFill();

    void Start() override { updateFill(); }

protected:
    float value_ = 0.0f;
};

class UISlider : public UIProgressBar, public UIEventReceiver {
public:
    // Optional knob placed at the value along the bar.
    Handle<GameObject> thumb;
    // Steps the value snaps to (0 or 1: continuous).
    int numberOfSteps = 0;

    // Value under a root-space point along the bar.
    float valueAt(Vector2 uiPoint) const;
    void OnPress(bool pressed) override;
    void OnDrag(Vector2 uiPoint, Vector2 uiDelta) override;
    void updateFill() override;
};
