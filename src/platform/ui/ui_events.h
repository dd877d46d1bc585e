// Touch events the hit test sends to the components on a touch target (buttons, sliders, inputs, game code).
#pragma once
#include <functional>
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
    void add(std::function<void(Args...)> fn) { entries_.push_back({{}, false, std::move(fn)}); }
    void add(Component* owner, std::function<void(Args...)> fn) { entries_.push_back({owner, owner != nullptr, std::move(fn)}); }
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    // Handlers added while the event runs are called from the next time on.
    void operator()(Args... args) const {
        auto copy = entries_;
        for (auto& e : copy)
            if (!e.owned || e.owner) e.fn(args...);
    }

private:
    struct Entry {
        Handle<Component> owner;
        bool owned;
        std::function<void(Args...)> fn;
    };
    std::vector<Entry> entries_;
};
