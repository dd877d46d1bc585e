// splitmix64-seeded xoshiro256**: the same sequence for the same seed on every machine.
#include "platform/core/random.h"

namespace {
uint64_t g_seed = 0;
// Must not be all zero, or next() would return 0 forever; seed() fills it through splitmix, which
// spreads out even seed 0.
uint64_t s[4];

// Advances x through the reference, so the four calls in seed() yield different words.
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct Init {
    Init() { Random::seed(0); }
} g_init;

// Unbiased integer in [0, n).
uint64_t below(uint64_t n) {
    if (n <= 1) return 0;
    // A multiple of n. Draws at or above it are repeated, since a plain remainder would favour
    // small results; for n = 6 the top four values are redrawn.
    uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    uint64_t r;
    do r = Random::next();
    while (r >= limit);
    return r % n;
}
}  // namespace

void Random::seed(uint64_t seedValue) {
    g_seed = seedValue;
    uint64_t x = seedValue;
    for (auto& v : s) v = splitmix(x);
}
uint64_t Random::currentSeed() { return g_seed; }

uint64_t Random::next() {
    uint64_t result = rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

int Random::RangeInclusive(int a, int b) {
    // Returns without drawing, so the sequence does not advance.
    if (b < a) return a;
    return a + static_cast<int>(below(static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1));
}
int Random::RangeExclusive(int a, int b) {
    if (b <= a) return a;
    return a + static_cast<int>(below(static_cast<uint64_t>(static_cast<int64_t>(b) - a)));
}
// The top 24 bits fit a float exactly, and dividing by 2^24 - 1 makes 1.0 reachable.
float Random::value() { return static_cast<float>(next() >> 40) / static_cast<float>((1ULL << 24) - 1); }
float Random::Range(float a, float b) { return a + (b - a) * value(); }
