// The wall clock, read through one service so tests can set it.
#pragma once
#include <cstdint>
#include <optional>

class Clock {
public:
    // Seconds since the Unix epoch.
    static int64_t now();
    static void setFixed(std::optional<int64_t> t);
    static void advance(int64_t seconds);
};
