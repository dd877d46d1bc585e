// Class-wide events: one handler per owner, run in subscription order, never for a destroyed owner.
#include "menu_kit/class_event.h"

#include <algorithm>

// Keeps a list of handlers, each identified by its owner's address and paired with a handle that
// tells whether that owner still exists.
void ClassEvent::prune() {
    std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
}

void ClassEvent::subscribe(Component* owner, Handler fn) {
    // Dead entries go first, because a new component could be given a destroyed one's address and
    // match its key.
    prune();
    for (Entry& e : entries_)
        if (e.key == owner) {
            e.fn = std::move(fn);
            return;
        }
    entries_.push_back({owner, Handle<Component>(owner), std::move(fn)});
}

void ClassEvent::unsubscribe(const Component* owner) {
    std::erase_if(entries_, [owner](const Entry& e) { return e.key == owner || !e.owner; });
}

bool ClassEvent::isSubscribed(const Component* owner) const {
    return std::any_of(entries_.begin(), entries_.end(), [owner](const Entry& e) { return e.key == owner && e.owner; });
}

int ClassEvent::count() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.owner); }));
}

void ClassEvent::raise() {
    prune();
    // The copy keeps a running handler alive even if it unsubscribes itself.
    const auto copy = entries_;
    for (const Entry& e : copy)
        if (e.owner) e.fn();
}
