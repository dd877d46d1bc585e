/*
 * Gives whole seconds since the epoch, from the system clock or from a fixed value that setFixed
 * and advance control.
 */
#include "platform/core/clock.h"

#include <chrono>

namespace {
std::optional<int64_t> g_fixed;
}

int64_t Clock::now() {
    if (g_fixed) return *g_fixed;
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}
void Clock::setFixed(std::optional<int64_t> t) { g_fixed = t; }
void Clock::advance(int64_t seconds) {
    if (g_fixed) *g_fixed += seconds;
}
