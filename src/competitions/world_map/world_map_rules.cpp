// Continent chain and country keys of the world-map campaign.
#include "competitions/world_map/world_map_rules.h"

#include "game_state/game_constants.h"

namespace WorldMapRules {
std::string countryKey(const std::string& continent, int position) { return continent + "_" + std::to_string(position); }

void openStart() {
    GameConstants::unlockItem(kChain[0]);
    GameConstants::unlockItem(countryKey(kChain[0], 0));
}
}  // namespace WorldMapRules
