// Timing of the widget-style tween components and what each one drives.
#include "platform/tween/tween_components.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/time.h"

// Runs a factor between 0 and 1 over time, eases it and hands the result to apply(), which each
// subclass turns into a scale, position, alpha or colour. Play, OnEnable and ResetToBeginning only
// prepare a run, by setting the factor and marking the delay as pending. Update then uses up the
// delay, advances the factor, handles its ends by style and applies the value. The tint tweens
// also find the component they colour through target(), on each apply. Play clears finished_
// before enabling, because OnEnable would otherwise rewind the factor Play has just chosen.
void Tweener::Play(bool forward) {
    bool atEnd = forward ? factor_ >= 1.0f : factor_ <= 0.0f;
    forward_ = forward;
    // Playing towards an end it already reached replays it from the other end.
    if (style == TweenStyle::Once && atEnd) factor_ = forward ? 0.0f : 1.0f;
    finished_ = false;
    delayPending_ = true;
    if (!enabled()) setEnabled(true);
}

void Tweener::ResetToBeginning() {
    factor_ = forward_ ? 0.0f : 1.0f;
    finished_ = false;
    delayPending_ = true;
    apply(eased(factor_));
}

void Tweener::Sample(float f) {
    factor_ = std::clamp(f, 0.0f, 1.0f);
    apply(eased(factor_));
}

float Tweener::eased(float f) {
    // Looked up again only when the name changes.
    if (!ease_ || easeName_ != easing) {
        easeName_ = easing;
        ease_ = Easing::byName(easing);
    }
    return ease_(f);
}

void Tweener::OnEnable() {
    if (finished_) {
        finished_ = false;
        factor_ = forward_ ? 0.0f : 1.0f;
    }
    delayPending_ = true;
}

void Tweener::Update() {
    float dt = ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime;
    // The delay is read here and not in Play, so a value assigned after Play but before the first
    // update still counts.
    if (delayPending_) {
        delayPending_ = false;
        delayLeft_ = delay;
    }
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.0f) return;
        // Time left over from the delay goes into the tween: with 0.1 s of delay left and a 0.25 s
        // frame, the tween advances by 0.15 s.
        dt = -delayLeft_;
        delayLeft_ = 0.0f;
    }
    // A duration of zero or less covers the whole range in one step.
    float step = duration > 0.0f ? dt / duration : 1.0f;
    factor_ += forward_ ? step : -step;
    bool finishedNow = false;
    switch (style) {
        case TweenStyle::Once:
            if (factor_ >= 1.0f || factor_ <= 0.0f) {
                factor_ = std::clamp(factor_, 0.0f, 1.0f);
                finishedNow = true;
            }
            break;
        case TweenStyle::Loop:
            // Wrapping keeps the overshoot, so 1.25 continues at 0.25 and, playing backwards,
            // -0.25 continues at 0.75. Exactly 1 or 0 is left alone.
            if (factor_ > 1.0f) factor_ -= std::floor(factor_);
            if (factor_ < 0.0f) factor_ += std::ceil(-factor_);
            break;
        case TweenStyle::PingPong:
            // At most a few flips even for a long frame.
            for (int i = 0; i < 8 && (factor_ > 1.0f || factor_ < 0.0f); ++i) {
                // Reflects at the end that was passed: 1.3 becomes 0.7 and the direction turns. A
                // jump to 2.5 takes two flips, to -0.5 and then 0.5, and keeps its direction.
                if (factor_ > 1.0f) factor_ = 2.0f - factor_;
                else factor_ = -factor_;
                forward_ = !forward_;
            }
            factor_ = std::clamp(factor_, 0.0f, 1.0f);
            break;
    }
    apply(eased(factor_));
    if (finishedNow) {
        // The end value is already applied. finished_ makes the next OnEnable rewind, and
        // disabling comes before the callback so that a Play called from it is not switched off
        // again.
        finished_ = true;
        setEnabled(false);
        if (onFinished) {
            auto fn = onFinished;  // the callback may replace it
            fn();
        }
    }
}

void TweenScale::apply(float e) { transform().setLocalScale(from + (to - from) * e); }

void TweenPosition::apply(float e) {
    Vector3 v = from + (to - from) * e;
    if (worldSpace)
        transform().setPosition(v);
    else
        transform().setLocalPosition(v);
}

// A refused component leaves the earlier target in place.
void TintTweener::setTarget(Component* c) {
    if (c && dynamic_cast<Tintable*>(c)) {
        target_ = Handle<Component>(c);
        return;
    }
    Debug::LogWarningf("Colour tween on '{}': target has no colour", gameObject() ? gameObject()->name : std::string("?"));
}

Tintable* TintTweener::target() {
    if (Component* c = target_.get()) return dynamic_cast<Tintable*>(c);
    if (gameObject())
        for (auto& c : gameObject()->components())
            if (auto* t = dynamic_cast<Tintable*>(c.get()); t && !c->destroyRequested()) {
                // Kept in the handle so that later frames skip the search.
                target_ = Handle<Component>(c.get());
                return t;
            }
    // apply() may come here every frame, so the warning is given once per component.
    if (!warned_) {
        warned_ = true;
        Debug::LogWarningf("Colour tween on '{}' has nothing to tint", gameObject() ? gameObject()->name : std::string("?"));
    }
    return nullptr;
}

void TweenAlpha::apply(float e) {
    if (Tintable* t = target()) {
        Vector4 c = t->color();
        // Only alpha is replaced; the other channels are read back each time, so colour changes
        // made elsewhere survive.
        c.w = from + (to - from) * e;
        t->setColor(c);
    }
}

void TweenColor::apply(float e) {
    if (Tintable* t = target()) t->setColor(from + (to - from) * e);
}
