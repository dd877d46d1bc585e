// Progress bar fill layout and slider pointer handling.
#include "platform/ui/ui_slider.h"

#include <cmath>

#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_root.h"

// Turns a value or a pointer position into a bar layout. Presses and drags go through valueAt to
// setValue, which stores the value, lays out the fill and any thumb through the virtual
// updateFill, then raises onChange, so listeners see a finished bar.
void UIProgressBar::setValue(float v) {
    if (std::isnan(v)) v = 0.0f;
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value_) return;
    value_ = v;
    updateFill();
    onChange(value_);
}

void UIProgressBar::updateFill() {
    UIWidget* f = fill.get();
    if (!f || f == this) return;
    // The fill grows from the bar's left edge.
    f->setWidth(width_ * value_);
    Vector3 p = f->transform().localPosition();
    // A bar 200 wide at 0.25 has a fill 50 wide centred at -75, covering -100..-50.
    p.x = -width_ * 0.5f + f->width() * 0.5f;
    f->transform().setLocalPosition(p);
}

float UISlider::valueAt(Vector2 uiPoint) const {
    UIRect r = rootRect();
    float w = r.size().x;
    if (w <= 0.0f) return value_;
    float v = std::clamp((uiPoint.x - r.min.x) / w, 0.0f, 1.0f);
    if (numberOfSteps > 1) {
        // Both ends count as steps: with 5 steps, 0.3 * 4 rounds to 1 and gives 0.25.
        float steps = static_cast<float>(numberOfSteps - 1);
        v = std::round(v * steps) / steps;
    }
    return v;
}

void UISlider::updateFill() {
    UIProgressBar::updateFill();
    if (GameObject* t = thumb.get()) {
        Vector3 p = t->transform().localPosition();
        p.x = -width_ * 0.5f + width_ * value_;
        t->transform().setLocalPosition(p);
    }
}

void UISlider::OnPress(bool pressed) {
    if (pressed) setValue(valueAt(UICamera::currentPoint()));
}

void UISlider::OnDrag(Vector2 uiPoint, Vector2) { setValue(valueAt(uiPoint)); }
