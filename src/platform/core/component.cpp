// Component helpers that forward to the engine's scheduler.
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    Engine::get().enabledChanged(this);
}

void Component::invoke(float delay, std::function<void()> fn, std::string_view key, bool unscaled) {
    // A rate of -1 marks a single call, which runInvokes forgets once it has fired.
    Engine::get().addInvoke(this, delay, -1.0f, std::move(fn), key, unscaled);
}
void Component::invokeRepeating(float delay, float rate, std::function<void()> fn, std::string_view key) {
    // A negative rate would turn this into a single call, so it is raised to 0, which repeats on
    // each frame's pass once the delay is over.
    Engine::get().addInvoke(this, delay, std::max(0.0f, rate), std::move(fn), key, false);
}
// A null key matches every call of this component, named or not.
void Component::cancelInvoke() { Engine::get().cancelInvokes(this, nullptr); }
void Component::cancelInvoke(const std::string& key) { Engine::get().cancelInvokes(this, &key); }
bool Component::isInvoking() const { return Engine::get().hasInvoke(this, nullptr); }
bool Component::isInvoking(const std::string& key) const { return Engine::get().hasInvoke(this, &key); }

RoutineId Component::StartCoroutine(Routine r) { return Engine::get().startRoutine(this, std::move(r)); }
void Component::StopCoroutine(RoutineId id) { Engine::get().stopRoutine(this, id); }
void Component::StopAllCoroutines() { Engine::get().stopRoutines(this); }

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrowing the current exception lets the handlers tell its type; it ends here as a log
        // line.
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("routine failed: ") + e.what());
    } catch (...) {
        Debug::LogError("routine failed");
    }
}

// release hands the coroutine frame to the engine, which frees it.
void Routine::await_suspend(handle_type parent) { Engine::get().startChildRoutine(release(), parent); }
