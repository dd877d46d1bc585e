// Touch events the hit test sends to the components on a touch target (buttons, sliders, inputs, game code).
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/core.h"

class UIEventReceiver {
public:
    virtual ~UIEventReceiver() = default;
    // The pointer went down (true) or up (false) on this target.
    virtual void OnPress(bool /*pressed*/) {}
    // Press and release on this same target.
    virtual void OnClick() {}
    // The pointer moved while pressed on this target; `uiPoint` is where it is now.
    virtual void OnDrag(Vector2 /*uiPoint*/, Vector2 /*uiDelta*/) {}
    virtual void OnHover(bool /*over*/) {}
    // Got or lost keyboard focus (editable text).
    virtual void OnSelect(bool /*selected*/) {}
};

// A list of handlers; a handler tied to a component is skipped once that component is gone.
template <class... Args>
class UIEvent {
public:
    void add(std::function<void(Args...)> fn) {
        entries_.push_back(std::make_shared<const Entry>(Entry{{}, false, std::move(fn)}));
        scratch_.reserve(entries_.size());
    }
    void add(Component* owner, std::function<void(Args...)> fn) {
        entries_.push_back(std::make_shared<const Entry>(Entry{owner, owner != nullptr, std::move(fn)}));
        scratch_.reserve(entries_.size());
    }
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    // Handlers added while the event runs are called from the next time on; one removed while it
    // runs still finishes. The list of the run reuses its storage, so a touch allocates nothing.
    void operator()(Args... args) const {
        std::vector<std::shared_ptr<const Entry>> run;
        const bool outer = !running_;
        if (outer) run.swap(scratch_);
        run.assign(entries_.begin(), entries_.end());
        running_ = true;
        for (const auto& e : run)
            if (!e->owned || e->owner) e->fn(args...);
        if (!outer) return;
        running_ = false;
        run.clear();
        scratch_.swap(run);
    }

private:
    struct Entry {
        Handle<Component> owner;
        bool owned;
        std::function<void(Args...)> fn;
    };
    std::vector<std::shared_ptr<const Entry>> entries_;
    mutable std::vector<std::shared_ptr<const Entry>> scratch_;
    mutable bool running_ = false;
};
