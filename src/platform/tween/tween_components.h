// Widget-style tween components: scale, position, alpha and colour between two values, that play when
// enabled, stop when disabled and can be replayed forwards or backwards.
#pragma once
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/tween/tintable.h"
#include "platform/tween/tween.h"

enum class TweenStyle { Once, Loop, PingPong };

// Shared timing of the tween components. factor() runs 0..1 from `from` to `to`; playing backwards
// runs it 1..0. A Once tween that reaches its end disables itself and calls onFinished; enabling it
// again replays it from its start in the same direction.
class Tweener : public Behaviour {
public:
    float duration = 1.0f;
    float delay = 0.0f;  // before each play
    TweenStyle style = TweenStyle::Once;
    std::string easing = "linear";
    bool ignoreTimeScale = true;
    std::function<void()> onFinished;

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Enables the tween and plays it from where it stands in the given direction.
    void Play(bool forward);
    // Back to the start of the current direction, applied at once (the tween keeps its enabled flag).
    void ResetToBeginning();
    // Stops and applies the value at the given factor.
    void Sample(float factor);

    float factor() const { return factor_; }
    bool forward() const { return forward_; }

    void OnEnable() override;
    void Update() override;

protected:
    // Applies the eased progress (0 = from, 1 = to).
    virtual void apply(float eased) = 0;

private:
    float factor_ = 0.0f;
    float delayLeft_ = 0.0f;
    bool forward_ = true;
    bool finished_ = false;
    bool delayPending_ = true;  // the delay is taken on the first update of each play
    std::string easeName_;
    EaseFn ease_ = nullptr;
    float eased(float f);
};

class TweenScale : public Tweener {
public:
    Vector3 from{1.0f};
    Vector3 to{1.0f};
protected:
    void apply(float e) override;
};

class TweenPosition : public Tweener {
public:
    Vector3 from{0.0f};
    Vector3 to{0.0f};
    bool worldSpace = false;  // local position unless set
protected:
    void apply(float e) override;
};

// Drives a Tintable: the one set with setTarget, else the first component of this object that is one.
class TintTweener : public Tweener {
public:
    // `c` must implement Tintable; anything else is refused with a warning.
    void setTarget(Component* c);
protected:
    Tintable* target();
private:
    Handle<Component> target_;
    bool warned_ = false;
};

class TweenAlpha : public TintTweener {
public:
    float from = 1.0f;
    float to = 1.0f;
protected:
    void apply(float e) override;
};

class TweenColor : public TintTweener {
public:
    Vector4 from{1.0f};
    Vector4 to{1.0f};
protected:
    void apply(float e) override;
};
