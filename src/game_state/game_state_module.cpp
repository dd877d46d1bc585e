// The holders' resets, so every run and every test starts from process-start values.
#include "game_state/game_state_module.h"

#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/game_difficulty_parameters.h"
#include "game_state/game_mode_manager.h"
#include "game_state/game_stats_script.h"
#include "game_state/ko_game_constants.h"
#include "game_state/menu_manager.h"
#include "game_state/story_mode_constants.h"
#include "game_state/team_management_script.h"
#include "platform/core/statics.h"

// Hands the reset function of each state holder to StaticResets, so that their statics can be put
// back together. The flag is set on the first call and makes later calls return at once, so no
// reset is added twice. A new holder needs its own line here, or its values would carry over from
// one run to the next.
void registerGameState() {
    static bool done = false;
    if (done) return;
    done = true;
    StaticResets::add(&GameModeManager::resetStatics);
    StaticResets::add(&GameConstants::resetStatics);
    StaticResets::add(&ControllerScript::resetStatics);
    StaticResets::add(&TeamManagementScript::resetStatics);
    StaticResets::add(&GameStatsScript::resetStatics);
    StaticResets::add(&GameDifficultyParameters::resetStatics);
    StaticResets::add(&MenuManager::resetStatics);
    StaticResets::add(&koGameConstants::resetStatics);
    StaticResets::add(&StoryModeConstants::resetStatics);
}
