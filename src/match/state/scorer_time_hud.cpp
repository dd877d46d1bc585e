// The match clock advances only in open play and only while it runs; rounds are read off its minutes.
#include "match/state/scorer_time_hud.h"

#include <cmath>

#include "game_state/tags.h"
#include "game_state/game_mode_manager.h"
#include "game_state/controller_script.h"
#include "match/state/in_game_state.h"
#include "match/state/match_rules.h"
#include "game_state/team_management_script.h"

// Turns real play time into clock minutes and seconds. Start caches the speed factor and the match
// length, 4 rounds of 20 giving 80 clock minutes; Update adds scaled frame time while the state is
// PLAYING, then refreshFields derives both figures from timeMatch.
void ScorerTimeHUD::Start() {
    if (!inGame)
        if (GameObject* cam = GameObject::FindWithTag(Tags::kMainCamera)) inGame = Handle<InGameState>(cam->GetComponent<InGameState>());
    timeFactor = ControllerScript::getGamePlayTimeFactor();
    tempFactor = GameModeManager::mode == GameMode::QUICK_MATCH
                     ? static_cast<int>(TeamManagementScript::NUMBER_OF_ROUNDS) * MatchRules::kRoundMinutes
                     : MatchRules::kRounds * MatchRules::kRoundMinutes;
}

void ScorerTimeHUD::Update() {
    if (!isTimeRunning) return;
    if (inGame && inGame->state == InGameState::GameState::PLAYING)
        timeMatch += Time::deltaTime * 0.5f * TRANSFORM_TIME * static_cast<float>(6 - timeFactor);
    refreshFields();
}

void ScorerTimeHUD::refreshFields() {
    // One clock second is 2 units of timeMatch: 150 gives 7500 here, so 1 minute and 1500 / 100 =
    // 15 seconds.
    const long a = static_cast<long>(std::floor(timeMatch * 50.0f));
    minutes = static_cast<int>(a / 6000);
    seconds = static_cast<int>((a % 6000) / 100);
}
