// The one current game mode that every screen before, during and after a match switches on.
#pragma once

struct GameModeManager {
    enum class GameMode : int {
        NONE = 0,
        QUICK_MATCH = 1,
        KNOCKOUT = 2,
        WORLDCUP = 3,
        WORLDMAP = 4,
        LEAGUE = 5,
        MAP = 6,
        QUARTERFINAL = 7,
        SEMIFINAL = 8,
        SUDDENDEATH = 9,
        FINAL = 10,
        TOURNAMENT = 11,
        TRAINING = 12,
        STORY = 13,
    };
    static inline GameMode mode = GameMode::NONE;

    // "QUICK_MATCH" etc.; "" for a value outside the enumeration.
    static const char* modeName(GameMode m);
    static void resetStatics() { mode = GameMode::NONE; }
};

using GameMode = GameModeManager::GameMode;
