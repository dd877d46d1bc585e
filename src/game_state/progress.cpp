// The progress data back to the start of a run.
#include "game_state/progress.h"

// Puts the in-memory progress fields back to their declared defaults. The preference store is not
// touched, so coins and unlocks survive.
void Progress::resetStatics() {
    mySelectedTeam = "";
    // Must be a name teamsOfRegion knows, or getTeamNameInt would return "" after a reset.
    selectedContinent = "America";
    selectedCountry = 0;
    MapLevelNo = 0;
    neededCoins = 0;
    totalConsecutiveLoses = 0;
    managerAdvice.clear();
    winner = Winner::PLAYER;
    rewardCurrentState = AdRewardStates::Pause;
    PLAYER_PERFORMANCE_VALUE = 0.0f;
    teamPlayerList.clear();
    CURRENT_ROUND_NUMBER = 0;
    isfirstTime = true;
    isReplayCastVideoSupported = false;
    knockoutSave = 0;
    knockoutMatchNumber = 0;
    knockoutPlayingTeams.clear();
    tournamentSave = 0;
    tournamentMatchNumber = 0;
    tournamentOppenentTeam.clear();
    tournamentPlayingTeams.clear();
}
