// Level-map progress in the preference store.
#include "competitions/level_map/level_map.h"

#include <algorithm>

#include "platform/storage/player_prefs.h"

namespace LevelMap {
std::string starsKey(int level) { return "MapLevelStars_" + std::to_string(level); }

// Clamped before indexing: level 0 gives the first team and level 25 the last.
const char* opponentOf(int level) { return kLevelTeams[static_cast<size_t>(std::clamp(level, 1, kLevels) - 1)]; }

// Rises by one a level until level 14 gives 13, then stays there.
int strengthRowOf(int level) { return std::min(13, std::clamp(level, 1, kLevels) - 1); }

int starsFor(int myScore, int theirScore) {
    const int margin = myScore - theirScore;
    if (margin < 0) return 0;
    // Tested from the largest margin down; a draw has margin 0 and earns 1.
    return margin >= 10 ? 3 : margin >= 4 ? 2 : 1;
}

// The clamp keeps an odd stored value from showing more than three stars or fewer than none.
int stars(int level) { return std::clamp(PlayerPrefs::GetInt(starsKey(level), 0), 0, 3); }

bool isOpen(int level) { return level == 1 || (level > 1 && level <= kLevels && stars(level - 1) > 0); }

void completeLevel(int level, int s) {
    if (level < 1 || level > kLevels || s < 1) return;
    // An equal or better stored result returns early, so nothing is written or saved; s = 5 counts
    // as 3.
    if (stars(level) >= std::min(s, 3)) return;
    PlayerPrefs::SetInt(starsKey(level), std::min(s, 3));
    PlayerPrefs::Save();
}

// Climbs until the first closed level, so a gap in the stars ends the count.
int reachedLevel() {
    int level = 1;
    while (level < kLevels && isOpen(level + 1)) ++level;
    return level;
}
}  // namespace LevelMap
