// The one seeded random source of the game, with draws named by their bounds.
#pragma once
#include <cstdint>

class Random {
public:
    static void seed(uint64_t s);
    static uint64_t currentSeed();
    // Uniform integer in [a, b] (both ends included).
    static int RangeInclusive(int a, int b);
    // Uniform integer in [a, b) (upper end excluded); returns a when b <= a.
    static int RangeExclusive(int a, int b);
    // Uniform float in [a, b].
    static float Range(float a, float b);
    // Uniform float in [0, 1].
    static float value();
    static uint64_t next();
};
