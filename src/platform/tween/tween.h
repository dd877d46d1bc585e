// Move, scale and value tweens with named easings, delay, loops and optional independence from the
// time scale; advanced once a frame after Update by the tween system.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"

// An easing maps linear progress t in [0, 1] to eased progress (0 at 0, 1 at 1; some overshoot).
using EaseFn = float (*)(float);

namespace Easing {
float linear(float t);
float easeInQuad(float t);
float easeOutQuad(float t);
float easeInOutQuad(float t);
float easeInCubic(float t);
float easeOutCubic(float t);
float easeInOutCubic(float t);
float easeInQuart(float t);
float easeOutQuart(float t);
float easeInOutQuart(float t);
float easeInQuint(float t);
float easeOutQuint(float t);
float easeInOutQuint(float t);
float easeInSine(float t);
float easeOutSine(float t);
float easeInOutSine(float t);
float easeInExpo(float t);
float easeOutExpo(float t);
float easeInOutExpo(float t);
float easeInCirc(float t);
float easeOutCirc(float t);
float easeInOutCirc(float t);
float easeInBack(float t);
float easeOutBack(float t);
float easeInOutBack(float t);
float easeInElastic(float t);
float easeOutElastic(float t);
float easeInOutElastic(float t);
float easeInBounce(float t);
float easeOutBounce(float t);
float easeInOutBounce(float t);
float spring(float t);

// The library default, used for "", "none" and any unknown name: easeOutQuad.
inline constexpr EaseFn defaultEase = easeOutQuad;
// Case-insensitive lookup by the function names above ("linear", "easeOutBounce", "easeinoutbounce").
// Unknown names give defaultEase; each distinct unknown name (other than "none") is logged once.
EaseFn byName(std::string_view name);
// True when `name` names an easing (case-insensitive).
bool known(std::string_view name);
}  // namespace Easing

enum class LoopType { None, Loop, PingPong };

struct TweenParams {
    float duration = 1.0f;
    std::string easing = "easeOutQuad";
    float delay = 0.0f;
    LoopType loop = LoopType::None;
    bool ignoreTimeScale = false;  // advance with real time (runs while the game is paused)
    bool local = false;            // move tweens: local position instead of world position
    std::function<void()> onComplete;  // once, when a non-looping tween ends (never for loops)
};

// 0 is never a valid id.
using TweenId = unsigned long long;

class Tween {
public:
    // Start values of a to-tween are read when its delay has run out. An object runs one move and one
    // scale tween: a new, different one replaces the running one when it starts; the same one issued
    // again returns the running one's id, so a tween re-issued every frame runs once and settles.
    static TweenId moveTo(GameObject* target, Vector3 to, TweenParams p);
    static TweenId moveLocal(GameObject* target, Vector3 to, TweenParams p);  // moveTo in local space
    // Jumps to `from` at once and runs back to where the object is now.
    static TweenId moveFrom(GameObject* target, Vector3 from, TweenParams p);
    static TweenId scaleTo(GameObject* target, Vector3 to, TweenParams p);   // local scale
    static TweenId scaleFrom(GameObject* target, Vector3 from, TweenParams p);
    // Calls onUpdate with the eased value each frame. With an owner the tween is dropped when the
    // owner is destroyed (prefer it whenever onUpdate captures a component).
    static TweenId value(float from, float to, TweenParams p, std::function<void(float)> onUpdate);
    static TweenId value(Component* owner, float from, float to, TweenParams p, std::function<void(float)> onUpdate);

    // Removes a tween without completing it; false when it is not running.
    static bool stop(TweenId id);
    // Removes every tween on the object (and every value tween owned by its components).
    static void stopAll(GameObject* target);
    static bool isRunning(TweenId id);
    // Tweens still running on the object.
    static int countOn(const GameObject* target);
};
