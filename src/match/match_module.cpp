// Registers the reset of the match session, progression and match holders, so each run starts fresh.
#include "match/match_module.h"

#include "competitions/game_constants.h"
#include "competitions/game_mode_manager.h"
#include "match/controller_script.h"
#include "match/game_difficulty_parameters.h"
#include "match/game_stats_script.h"
#include "match/sound_effect_manager.h"
#include "match/team_management_script.h"
#include "menus/menu_music_controller.h"
#include "platform/core/statics.h"

// Resets nothing itself: it hands over eight static functions, which need no instance to be
// called. The guard keeps a second call from adding them all again. A new holder with static state
// needs its own line here, or its values carry over into the next run.
void registerMatchModule() {
    static bool done = false;
    if (done) return;
    done = true;
    StaticResets::add(&GameModeManager::resetStatics);
    StaticResets::add(&GameConstants::resetStatics);
    StaticResets::add(&ControllerScript::resetStatics);
    StaticResets::add(&TeamManagementScript::resetStatics);
    StaticResets::add(&GameStatsScript::resetStatics);
    StaticResets::add(&GameDifficultyParameters::resetStatics);
    StaticResets::add(&SoundEffectManager::resetStatics);
    StaticResets::add(&MenuMusicController::resetStatics);
}
