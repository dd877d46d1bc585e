// A class-wide event that screens subscribe to and unsubscribe from, as the dialogs' confirm events.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/core.h"

class ClassEvent {
public:
    using Handler = std::function<void()>;

    // One handler per owner: subscribing again replaces the owner's handler in its place.
    // A handler whose owner has been destroyed never runs and is dropped.
    void subscribe(Component* owner, Handler fn);
    void unsubscribe(const Component* owner);
    void clear() { entries_.clear(); }
    bool isSubscribed(const Component* owner) const;
    // Live subscribers.
    int count() const;
    // Runs the handlers in subscription order; changes made while it runs take effect next time.
    void raise();

private:
    struct Entry {
        const Component* key;
        Handle<Component> owner;
        Handler fn;
    };
    void prune();
    std::vector<Entry> entries_;
};
