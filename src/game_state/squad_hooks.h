// How tiers below the squad's read the user's stored squad.
#pragma once

struct SquadHooks {
    // Set by the team module: fills GameConstants::teamPlayerList from the squad file when there is
    // one; true when it did. Unset, there is no squad but the one in memory.
    static inline bool (*load)() = nullptr;
};
