// The single-instance rule: the first copy registers itself, a second logs "DESTROY" and destroys itself.
#pragma once
#include "platform/core/engine.h"
#include "platform/core/log.h"

// Returns true when `self` is (now) the registered instance.
template <class T>
bool claimSingleInstance(Handle<T>& slot, T* self) {
    if (slot && slot.get() != self) {
        Debug::Log("DESTROY");
        Destroy(self->gameObject());
        return false;
    }
    slot = Handle<T>(self);
    return true;
}
