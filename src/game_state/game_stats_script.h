// The goals of the last round or match end, read by the round summary and the result screens.
#pragma once

struct GameStatsScript {
    static inline int ownTeamGoals = 0;
    static inline int otherTeamGoals = 0;
    static void resetStatics() { ownTeamGoals = otherTeamGoals = 0; }
};
