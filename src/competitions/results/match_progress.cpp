// Progress of the stories and the level map after a match that was not lost.
#include "competitions/results/match_progress.h"

#include "competitions/level_map/level_map.h"
#include "game_state/game_mode_manager.h"
#include "game_state/story_mode_constants.h"

namespace MatchProgress {
void recordWonMatch(int myScore, int theirScore) {
    if (myScore < theirScore) return;
    switch (GameModeManager::mode) {
        case GameMode::STORY:
            // A level-map match runs in STORY mode too; its level is not a story level.
            if (StoryModeConstants::playingMapLevel > 0)
                LevelMap::completeLevel(StoryModeConstants::playingMapLevel, LevelMap::starsFor(myScore, theirScore));
            else StoryModeConstants::unlockLevel(StoryModeConstants::levelNumber);
            break;
        default: break;
    }
}
}  // namespace MatchProgress
