// Difficulty switches read by the ball: the computer defender waits while the user's holder stands still.
#pragma once

struct GameDifficultyParameters {
    static inline bool oppenentPlayerWaitingToStoleBall = true;
    static void resetStatics() { oppenentPlayerWaitingToStoleBall = true; }
};
