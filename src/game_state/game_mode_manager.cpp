// Names of the game modes, as analytics and logs print them.
#include "game_state/game_mode_manager.h"

// Maps each game mode to a fixed text with static lifetime, which the caller must not free. The
// switch has no default, so a compiler can warn when a new mode lacks a case; a number cast from
// outside 0 to 13 falls through to "".
const char* GameModeManager::modeName(GameMode m) {
    switch (m) {
        case GameMode::NONE: return "NONE";
        case GameMode::QUICK_MATCH: return "QUICK_MATCH";
        case GameMode::KNOCKOUT: return "KNOCKOUT";
        case GameMode::WORLDCUP: return "WORLDCUP";
        case GameMode::WORLDMAP: return "WORLDMAP";
        case GameMode::LEAGUE: return "LEAGUE";
        case GameMode::MAP: return "MAP";
        case GameMode::QUARTERFINAL: return "QUARTERFINAL";
        case GameMode::SEMIFINAL: return "SEMIFINAL";
        case GameMode::SUDDENDEATH: return "SUDDENDEATH";
        case GameMode::FINAL: return "FINAL";
        case GameMode::TOURNAMENT: return "TOURNAMENT";
        case GameMode::TRAINING: return "TRAINING";
        case GameMode::STORY: return "STORY";
    }
    return "";
}
