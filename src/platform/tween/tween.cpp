// Easing functions, and the tween system that runs move, scale and value tweens.
#include "platform/tween/tween.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/statics.h"
#include "platform/core/time.h"

// ---- Easings ----

namespace Easing {
namespace {
constexpr float kPi = 3.14159265358979f;
// Sets how far the Back curves swing past their ends, about a tenth of the distance: easeInBack
// dips to about -0.1 near t = 0.42, and easeOutBack, its mirror, peaks near 1.1.
constexpr float kBack = 1.70158f;
}  // namespace

float linear(float t) { return t; }
float easeInQuad(float t) { return t * t; }
float easeOutQuad(float t) { return t * (2.0f - t); }
float easeInOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f; }
float easeInCubic(float t) { return t * t * t; }
float easeOutCubic(float t) { return 1.0f - std::pow(1.0f - t, 3.0f); }
float easeInOutCubic(float t) { return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f; }
float easeInQuart(float t) { return t * t * t * t; }
float easeOutQuart(float t) { return 1.0f - std::pow(1.0f - t, 4.0f); }
float easeInOutQuart(float t) { return t < 0.5f ? 8.0f * std::pow(t, 4.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f; }
float easeInQuint(float t) { return std::pow(t, 5.0f); }
float easeOutQuint(float t) { return 1.0f - std::pow(1.0f - t, 5.0f); }
float easeInOutQuint(float t) { return t < 0.5f ? 16.0f * std::pow(t, 5.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f; }
float easeInSine(float t) { return 1.0f - std::cos(t * kPi / 2.0f); }
float easeOutSine(float t) { return std::sin(t * kPi / 2.0f); }
float easeInOutSine(float t) { return -(std::cos(kPi * t) - 1.0f) / 2.0f; }
// 2^(10t - 10) is still about 0.001 at t = 0, so that end is pinned to exactly 0; the other Expo
// curves pin theirs for the same reason.
float easeInExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
float easeOutExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float easeInOutExpo(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
}
// A t just past 1 would make the root's argument negative and the result NaN; the max keeps it at
// 0.
float easeInCirc(float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); }
float easeOutCirc(float t) { return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f))); }
float easeInOutCirc(float t) {
    return t < 0.5f ? (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t))) / 2.0f
                    : (std::sqrt(std::max(0.0f, 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f))) + 1.0f) / 2.0f;
}
float easeInBack(float t) { return (kBack + 1.0f) * t * t * t - kBack * t * t; }
float easeOutBack(float t) {
    float u = t - 1.0f;
    return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}
float easeInOutBack(float t) {
    // Each half is drawn at half height, so a larger constant is needed to keep the swing: with s
    // about 2.59 the full curve dips 0.2, which halves to the same 0.1.
    const float s = kBack * 1.525f;
    return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((s + 1.0f) * 2.0f * t - s)) / 2.0f
                    : (std::pow(2.0f * t - 2.0f, 2.0f) * ((s + 1.0f) * (t * 2.0f - 2.0f) + s) + 2.0f) / 2.0f;
}
float easeInElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
}
float easeOutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
}
float easeInOutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // The period is 4.5 in units of 20t, or 0.225 of t. The phase 11.125 makes the sine -1 at t =
    // 0.5, so both branches give 0.5 there.
    const float c = 2.0f * kPi / 4.5f;
    return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f
                    : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f + 1.0f;
}
float easeOutBounce(float t) {
    // n is d squared, so the first parabola reaches 1 at t = 1 / d. Each later one is centred on
    // its own stretch and raised to meet 1 again: 0.5 / d from the second centre gives 0.25 +
    // 0.75.
    const float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float easeInBounce(float t) { return 1.0f - easeOutBounce(1.0f - t); }
float easeInOutBounce(float t) {
    return t < 0.5f ? (1.0f - easeOutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + easeOutBounce(2.0f * t - 1.0f)) / 2.0f;
}
float spring(float t) {
    // pow with a fractional exponent gives NaN for a negative base, so a t past 1 must not reach
    // it. The curve overshoots on the way: t = 0.5 gives about 1.05, t = 1 exactly 1.
    t = std::clamp(t, 0.0f, 1.0f);
    return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) * (1.0f + 1.2f * (1.0f - t));
}

namespace {
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Keys must be lower case, since lookups pass through lower() first. A new easing needs an entry
// here to be found by name.
const std::map<std::string, EaseFn>& table() {
    static const std::map<std::string, EaseFn> t = {
        {"linear", linear},
        {"easeinquad", easeInQuad}, {"easeoutquad", easeOutQuad}, {"easeinoutquad", easeInOutQuad},
        {"easeincubic", easeInCubic}, {"easeoutcubic", easeOutCubic}, {"easeinoutcubic", easeInOutCubic},
        {"easeinquart", easeInQuart}, {"easeoutquart", easeOutQuart}, {"easeinoutquart", easeInOutQuart},
        {"easeinquint", easeInQuint}, {"easeoutquint", easeOutQuint}, {"easeinoutquint", easeInOutQuint},
        {"easeinsine", easeInSine}, {"easeoutsine", easeOutSine}, {"easeinoutsine", easeInOutSine},
        {"easeinexpo", easeInExpo}, {"easeoutexpo", easeOutExpo}, {"easeinoutexpo", easeInOutExpo},
        {"easeincirc", easeInCirc}, {"easeoutcirc", easeOutCirc}, {"easeinoutcirc", easeInOutCirc},
        {"easeinback", easeInBack}, {"easeoutback", easeOutBack}, {"easeinoutback", easeInOutBack},
        {"easeinelastic", easeInElastic}, {"easeoutelastic", easeOutElastic}, {"easeinoutelastic", easeInOutElastic},
        {"easeinbounce", easeInBounce}, {"easeoutbounce", easeOutBounce}, {"easeinoutbounce", easeInOutBounce},
        {"spring", spring},
    };
    return t;
}

std::set<std::string>& warned() {
    static std::set<std::string>* w = [] {
        auto* s = new std::set<std::string>;
        StaticResets::add([s] { s->clear(); });
        return s;
    }();
    return *w;
}
}  // namespace

bool known(std::string_view name) { return table().count(lower(name)) > 0; }

EaseFn byName(std::string_view name) {
    std::string key = lower(name);
    auto it = table().find(key);
    if (it != table().end()) return it->second;
    // An empty name or "none" takes the default silently; another unknown name warns once, as
    // insert reports true only for a new key.
    if (!key.empty() && key != "none" && warned().insert(key).second)
        Debug::LogWarningf("Unknown easing '{}', using easeOutQuad", name);
    return defaultEase;
}
}  // namespace Easing

// ---- Tween system ----

namespace {

enum class Kind { Position, Scale, Value };

// One tween's whole state, from make() to recycle(). Position and Scale tweens use target, from
// and to; Value tweens use vfrom, vto and onUpdate.
struct Entry {
    TweenId id = 0;
    Kind kind = Kind::Value;
    Handle<GameObject> target;
    // Tells a tween that never had a target from one whose target has gone, since the handle is
    // empty in both cases; hasOwner does the same for owner.
    bool hasTarget = false;
    Handle<Component> owner;
    bool hasOwner = false;
    bool fromGiven = false;  // *From tweens: run from the given value to the start value
    Vector3 from{0.0f}, to{0.0f};
    float vfrom = 0.0f, vto = 0.0f;
    std::function<void(float)> onUpdate;
    TweenParams p;
    EaseFn ease = Easing::defaultEase;
    float delayLeft = 0.0f;
    float elapsed = 0.0f;
    bool started = false;
    // Only a mark: the entry stays in the list until the sweep at the end of afterUpdate(), so
    // references to it hold while callbacks run.
    bool removed = false;
};

// Entries of finished tweens, kept for the next ones; a few dozen are made before the first
// frame (the system itself joins the engine when first used, in its place among the systems).
constexpr size_t kTweenRoom = 256;
std::vector<std::unique_ptr<Entry>>& spareTweens() {
    static auto* spare = [] {
        auto* v = new std::vector<std::unique_ptr<Entry>>();  // never freed, like the system
        v->reserve(kTweenRoom);
        for (int i = 0; i < 64; ++i) v->push_back(std::make_unique<Entry>());
        return v;
    }();
    return *spare;
}
// Nothing reads this; its initialiser builds the pool during static initialisation. Without it the
// 64 entries would be allocated when the first tween is made.
[[maybe_unused]] auto& g_spareTweensMade = spareTweens();

// Owns the tweens and advances them in afterUpdate(). An entry goes from make() through add() into
// entries_, begins when its delay runs out, is marked removed when done, stopped, displaced or
// orphaned, and returns to the spare pool through recycle().
class TweenSystem : public EngineSystem {
public:
    TweenSystem() { entries_.reserve(kTweenRoom); }

    static TweenSystem& get() {
        // Never destroyed: the engine keeps a pointer to it until the process ends.
        static TweenSystem* s = [] {
            auto* sys = new TweenSystem;
            Engine::get().addSystem(sys);
            return sys;
        }();
        return *s;
    }

    TweenId add(std::unique_ptr<Entry> e) {
        // Ids start at 1 and reset() does not restart them, so 0 can mean no tween and an old id
        // does not match a tween started after a reset.
        e->id = nextId_++;
        e->ease = Easing::byName(e->p.easing);
        e->delayLeft = std::max(0.0f, e->p.delay);
        TweenId id = e->id;
        entries_.push_back(std::move(e));
        return id;
    }

    Entry* find(TweenId id) {
        for (auto& e : entries_)
            if (e->id == id && !e->removed) return e.get();
        return nullptr;
    }

    // A Value tween belongs to its owner's object; one without an owner belongs to no object, so
    // stopAll() and countOn() pass it by.
    bool belongsTo(const Entry& e, const GameObject* go) const {
        if (e.hasTarget) return e.target.get() == go;
        if (e.hasOwner) {
            Component* c = e.owner.get();
            return c && c->gameObject() == go;
        }
        return false;
    }

    void stopAll(const GameObject* go) {
        for (auto& e : entries_)
            if (belongsTo(*e, go)) e->removed = true;
    }

    int countOn(const GameObject* go) const {
        int n = 0;
        for (auto& e : entries_)
            if (!e->removed && belongsTo(*e, go)) ++n;
        return n;
    }

    void afterUpdate() override {
        // Callbacks may add tweens (they start next frame) or stop any of them.
        const size_t n = entries_.size();
        // Goes by index because a callback's add() may reallocate entries_; the Entry itself stays
        // put behind its unique_ptr, so the reference given to advance() holds.
        for (size_t i = 0; i < n; ++i) advance(*entries_[i]);
        // Recycling leaves a null pointer in the slot, which the erase then drops. The rest keep
        // the order they were added in, so of two tweens beginning in one frame the later one wins
        // in begin().
        for (auto& e : entries_)
            if (e->removed) recycle(std::move(e));
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e; });
    }

    void reset() override {
        for (auto& e : entries_) recycle(std::move(e));
        entries_.clear();
    }

    // A fresh entry: kept ones first, so a tween started mid-match costs no heap allocation.
    std::unique_ptr<Entry> make() {
        auto& spare = spareTweens();
        if (spare.empty()) return std::make_unique<Entry>();
        std::unique_ptr<Entry> e = std::move(spare.back());
        spare.pop_back();
        return e;
    }
    void recycle(std::unique_ptr<Entry> e) {
        *e = Entry{};  // lets go of its target and callbacks now
        spareTweens().push_back(std::move(e));
    }

private:
    void advance(Entry& e) {
        if (e.removed) return;
        if ((e.hasTarget && !e.target) || (e.hasOwner && (!e.owner || e.owner->destroyRequested()))) {
            e.removed = true;  // its object is gone
            return;
        }
        float dt = e.p.ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime;
        if (e.delayLeft > 0.0f) {
            e.delayLeft -= dt;
            if (e.delayLeft > 0.0f) return;
            // The time left over after the delay counts towards the tween: a delay of 0.1 and a
            // frame of 0.25 leave dt = 0.15.
            dt = -e.delayLeft;
            e.delayLeft = 0.0f;
        }
        if (!e.started) begin(e);
        e.elapsed += dt;

        float t;
        bool done = false;
        const float d = e.p.duration;
        // No duration to divide by, so the end value applies at once. A looping tween of this kind
        // does not finish by itself and reapplies it each frame.
        if (d <= 0.0f) {
            t = 1.0f;
            done = e.p.loop == LoopType::None;
        } else if (e.p.loop == LoopType::None) {
            t = std::min(e.elapsed / d, 1.0f);
            done = e.elapsed >= d;
        } else if (e.p.loop == LoopType::Loop) {
            t = Mathf::repeat(e.elapsed, d) / d;
        } else {
            t = Mathf::pingPong(e.elapsed, d) / d;
        }
        apply(e, e.ease(t));
        if (e.removed) return;  // stopped from its own update
        if (done) {
            // Marked before the callback runs, so isRunning() is already false inside it.
            e.removed = true;
            if (e.p.onComplete) {
                auto fn = e.p.onComplete;
                fn();
            }
        }
    }

    void begin(Entry& e) {
        e.started = true;
        if (e.kind == Kind::Value) return;
        GameObject* go = e.target.get();
        // Read now, not when the tween was issued, so a delayed tween starts from wherever the
        // object has got to. A from-tween already has both ends.
        if (!e.fromGiven) e.from = current(e);
        // One move (or scale) tween per object: the newest that has started wins.
        for (auto& o : entries_)
            if (o.get() != &e && !o->removed && o->started && o->kind == e.kind && o->hasTarget && o->target.get() == go)
                o->removed = true;
    }

public:
    // A running tween equal to `e` (same object, kind, values and timing), or 0.
    TweenId findSame(const Entry& e) const {
        // Tweens still in their delay match too, so a delayed tween issued every frame neither
        // piles up nor restarts its wait.
        for (auto& o : entries_)
            if (!o->removed && o->hasTarget && o->target.get() == e.target.get() && o->kind == e.kind && sameTween(*o, e))
                return o->id;
        return 0;
    }

private:

    static bool sameTween(const Entry& a, const Entry& b) {
        // Only the end the caller gave is compared; the other is read from the object and may
        // differ between calls.
        return a.fromGiven == b.fromGiven && (a.fromGiven ? a.from == b.from : a.to == b.to) && a.p.local == b.p.local &&
               a.p.duration == b.p.duration && a.ease == b.ease && a.p.loop == b.p.loop &&
               a.p.ignoreTimeScale == b.p.ignoreTimeScale && a.p.delay == b.p.delay;
    }

    static Vector3 current(const Entry& e) {
        const Transform& tf = e.target->transform();
        return e.kind == Kind::Scale ? tf.localScale() : (e.p.local ? tf.localPosition() : tf.position());
    }

public:
    void set(Entry& e, const Vector3& v) {
        Transform& tf = e.target->transform();
        if (e.kind == Kind::Scale)
            tf.setLocalScale(v);
        else if (e.p.local)
            tf.setLocalPosition(v);
        else
            tf.setPosition(v);
    }
    static Vector3 currentOf(const Entry& e) { return current(e); }

private:
    // k is the eased progress and may leave the range 0 to 1, as with the Back and Elastic curves,
    // so the value can pass either end.
    void apply(Entry& e, float k) {
        if (e.kind == Kind::Value) {
            float v = e.vfrom + (e.vto - e.vfrom) * k;
            if (e.onUpdate) {
                auto fn = e.onUpdate;  // the callback may stop this tween
                fn(v);
            }
            return;
        }
        set(e, e.from + (e.to - e.from) * k);
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    TweenId nextId_ = 1;
};

TweenId addTransformTween(GameObject* target, Kind kind, Vector3 v, bool fromGiven, TweenParams p, const char* what) {
    if (!target || target->destroyRequested()) {
        Debug::LogWarningf("Tween::{} without a target ignored", what);
        return 0;
    }
    auto e = TweenSystem::get().make();
    e->kind = kind;
    e->target = Handle<GameObject>(target);
    e->hasTarget = true;
    e->fromGiven = fromGiven;
    (fromGiven ? e->from : e->to) = v;
    e->p = std::move(p);
    // The curve must be resolved before findSame(), which compares functions and not names, so
    // "EaseInQuad" and "easeinquad" match.
    e->ease = Easing::byName(e->p.easing);
    TweenSystem& sys = TweenSystem::get();
    // The same tween issued again (every frame, say) keeps the running one, so it settles.
    if (TweenId same = sys.findSame(*e)) {
        sys.recycle(std::move(e));
        return same;
    }
    if (fromGiven) {
        // A from-tween jumps to its start at once and runs back to where the object is now.
        e->to = TweenSystem::currentOf(*e);
        // Done here and not at the first update, so the object does not wait out a delay at its
        // old place. It must follow the line above, which reads the value the tween returns to.
        sys.set(*e, e->from);
    }
    return sys.add(std::move(e));
}

}  // namespace

TweenId Tween::moveTo(GameObject* target, Vector3 to, TweenParams p) {
    return addTransformTween(target, Kind::Position, to, false, std::move(p), "moveTo");
}
TweenId Tween::moveLocal(GameObject* target, Vector3 to, TweenParams p) {
    // Forced here; moveTo() and moveFrom() follow whatever p.local the caller set.
    p.local = true;
    return addTransformTween(target, Kind::Position, to, false, std::move(p), "moveLocal");
}
TweenId Tween::moveFrom(GameObject* target, Vector3 from, TweenParams p) {
    return addTransformTween(target, Kind::Position, from, true, std::move(p), "moveFrom");
}
TweenId Tween::scaleTo(GameObject* target, Vector3 to, TweenParams p) {
    return addTransformTween(target, Kind::Scale, to, false, std::move(p), "scaleTo");
}
TweenId Tween::scaleFrom(GameObject* target, Vector3 from, TweenParams p) {
    return addTransformTween(target, Kind::Scale, from, true, std::move(p), "scaleFrom");
}

// Tied to no object: apart from a reset it ends by itself or through stop(), so a looping one
// needs its id kept. Equal calls each start a new tween, as findSame() is not asked.
TweenId Tween::value(float from, float to, TweenParams p, std::function<void(float)> onUpdate) {
    auto e = TweenSystem::get().make();
    e->vfrom = from;
    e->vto = to;
    e->onUpdate = std::move(onUpdate);
    e->p = std::move(p);
    return TweenSystem::get().add(std::move(e));
}

// The owner ties the tween to a lifetime: advance() drops it, without onComplete, once the
// component is gone or being destroyed, before onUpdate would be called again.
TweenId Tween::value(Component* owner, float from, float to, TweenParams p, std::function<void(float)> onUpdate) {
    if (!owner || owner->destroyRequested()) {
        Debug::LogWarning("Tween::value with a destroyed owner ignored");
        return 0;
    }
    auto e = TweenSystem::get().make();
    e->owner = Handle<Component>(owner);
    e->hasOwner = true;
    e->vfrom = from;
    e->vto = to;
    e->onUpdate = std::move(onUpdate);
    e->p = std::move(p);
    return TweenSystem::get().add(std::move(e));
}

// Leaves the value where it is and does not run onComplete. False means the id is unknown,
// finished or already stopped.
bool Tween::stop(TweenId id) {
    Entry* e = TweenSystem::get().find(id);
    if (!e) return false;
    e->removed = true;
    return true;
}

void Tween::stopAll(GameObject* target) {
    // Null must not get through: an entry whose target is gone holds an empty handle, which would
    // compare equal to it.
    if (target) TweenSystem::get().stopAll(target);
}

bool Tween::isRunning(TweenId id) { return id != 0 && TweenSystem::get().find(id) != nullptr; }

// Counts tweens still in their delay and Value tweens bound through an owner component.
int Tween::countOn(const GameObject* target) { return target ? TweenSystem::get().countOn(target) : 0; }
