// The mode's design events at the start of a match, and the training match's own set-up.
#include "match/training/training_match_settings.h"

#include "analytics/tally_manager.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "game_state/tags.h"
#include "game_state/team_management_script.h"

void TrainingMatchSettings::Start() {
    const std::string mode = GameModeManager::modeName(GameModeManager::mode);
    if (TallyManager::isUserPlayingFirstTime()) TallyManager::SendCustomEvent("gameMode:firstTime:" + mode);
    TallyManager::SendCustomEvent("gameMode:" + mode);
    if (GameModeManager::mode != GameModeManager::GameMode::TRAINING) return;
    for (GameObject* go : GameObject::FindGameObjectsWithTag(Tags::kOponentTeam)) go->SetActive(false);
    // The training values hold whether or not the opponents were still there to clear.
    TeamManagementScript::TrainingModeValues();
    if (GameConstants::mySelectedTeam.empty()) GameConstants::mySelectedTeam = "USA";
}
