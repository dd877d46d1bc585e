// Counts the label up a unit a frame; on arrival stops for good and optionally bounces in from double size.
#include "menu_kit/ui_counting_label_script.h"

#include <string>

#include "platform/tween/tween.h"
#include "platform/ui/ui_label.h"

void UICountingLabelScript::Start() {
    label_ = Handle<UILabel>(GetComponent<UILabel>());
    show(0);
}

void UICountingLabelScript::show(int value) {
    if (UILabel* l = label_.get()) l->setText(std::to_string(value));
}

void UICountingLabelScript::Update() {
    if (index < endingValue) {
        ++index;
        show(index);
    } else if (index == endingValue) {
        index = kArrived;
        if (endingAnimation) {
            TweenParams p;
            p.duration = 1.0f;
            p.easing = "easeOutBounce";
            // Result screens may show while the game is paused.
            p.ignoreTimeScale = true;
            Tween::scaleFrom(gameObject(), Vector3(2.0f), p);
        }
    }
}
