// Routines: C++20 coroutines that wait in scaled or unscaled seconds, for the next frame or for a condition.
//
//   Routine Ring::SetRingColliderAgain() {
//       co_await WaitForSeconds(0.5f);
//       ...
//   }
//   StartCoroutine(SetRingColliderAgain());
//
// The scheduler resumes them after the frame's updates; a routine whose component is destroyed
// (or whose object is deactivated) is dropped without running again.
#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/small_pool.h"

class Routine {
public:
    enum class WaitKind { None, NextFrame, Scaled, Unscaled, Until, Child };
    struct promise_type {
        WaitKind wait = WaitKind::None;
        float remaining = 0.0f;
        std::function<bool()> until;
        std::shared_ptr<bool> childDone;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from kept blocks: a routine started mid-match costs no heap allocation.
        static void* operator new(std::size_t size) { return SmallPool::allocate(size); }
        static void operator delete(void* p, std::size_t size) noexcept { SmallPool::deallocate(p, size); }
    };
    using handle_type = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(handle_type h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { destroy(); }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    handle_type release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine runs it as a child and resumes when it has finished.
    bool await_ready() const noexcept { return !h_; }
    void await_suspend(handle_type parent);
    void await_resume() const noexcept {}

private:
    void destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    handle_type h_;
};

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const noexcept {
        h.promise().wait = Routine::WaitKind::Scaled;
        h.promise().remaining = seconds;
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const noexcept {
        h.promise().wait = Routine::WaitKind::Unscaled;
        h.promise().remaining = seconds;
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const noexcept { h.promise().wait = Routine::WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const { return pred(); }
    void await_suspend(Routine::handle_type h) {
        h.promise().wait = Routine::WaitKind::Until;
        h.promise().until = std::move(pred);
    }
    void await_resume() const noexcept {}
};

inline WaitUntil WaitWhile(std::function<bool()> p) {
    return WaitUntil([p = std::move(p)] { return !p(); });
}
