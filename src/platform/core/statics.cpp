/*
 * Keeps the reset callbacks in one function-local list, which resetAll runs in the order add
 * received them.
 */
#include "platform/core/statics.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& list() {
    static std::vector<std::function<void()>> l;
    return l;
}
}  // namespace

void StaticResets::add(std::function<void()> fn) { list().push_back(std::move(fn)); }
void StaticResets::resetAll() {
    for (auto& f : list()) f();
}
