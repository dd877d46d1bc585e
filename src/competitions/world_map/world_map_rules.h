// The world-map campaign's chain of continents and its unlock keys.
#pragma once
#include <array>
#include <string>

namespace WorldMapRules {
inline constexpr std::array<const char*, 5> kChain{"America", "Africa", "Oceania", "Asia", "Europe"};
// Unlocking a locked country from the map for coins.
inline constexpr int kCountryUnlockCoins = 50;

// continent "_" position ("America_0").
std::string countryKey(const std::string& continent, int position);
// America and Venezuela are always open.
void openStart();
}  // namespace WorldMapRules
