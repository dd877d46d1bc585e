// A class-wide event without arguments: any number of receivers; raising it without any does nothing.
#pragma once
#include <functional>
#include <map>

class AdEvent {
public:
    using Id = int;
    Id subscribe(std::function<void()> fn) {
        subs_[next_] = std::move(fn);
        return next_++;
    }
    void unsubscribe(Id id) { subs_.erase(id); }
    bool hasSubscribers() const { return !subs_.empty(); }
    // Receivers run in subscription order; one may unsubscribe itself while it runs.
    void raise() {
        auto copy = subs_;
        for (auto& [id, fn] : copy)
            if (subs_.count(id)) fn();
    }
    void clear() { subs_.clear(); }

private:
    std::map<Id, std::function<void()>> subs_;
    Id next_ = 1;
};
