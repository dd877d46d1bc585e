// The run's progress data: the chosen team and campaign place, the match under way, the competitions'
// bookkeeping. Plain data with its reset; ProgressStore reads and writes what of it is kept.
#pragma once
#include <string>
#include <vector>

#include "game_state/team_management.h"
#include "game_state/tournament_team.h"

struct Progress {
    enum class AdRewardStates : int { Pause = 0, MatchEnd = 1, Insufficient = 2, MapLevel = 3, Header = 4 };
    enum class Winner : int { PLAYER = 0, AI = 1, DRAW = 2 };

    // Session and progression state.
    static inline std::string mySelectedTeam = "";
    static inline std::string selectedContinent = "America";
    static inline int selectedCountry = 0;
    static inline int MapLevelNo = 0;
    static inline int neededCoins = 0;
    static inline int totalConsecutiveLoses = 0;
    static inline std::string managerAdvice;  // null in the original data model: empty here
    static inline Winner winner = Winner::PLAYER;
    static inline AdRewardStates rewardCurrentState = AdRewardStates::Pause;
    static inline float PLAYER_PERFORMANCE_VALUE = 0.0f;
    // The squad: entries 0 to 4 the starters, 5 to 9 the substitutes (filled and stored by the line-up).
    static inline std::vector<TeamManagement> teamPlayerList;
    static inline int CURRENT_ROUND_NUMBER = 0;
    static inline bool isfirstTime = true;
    // Replay recording support of the device; off by default.
    static inline bool isReplayCastVideoSupported = false;

    // Competition bookkeeping (saved and restored by the competition save files).
    static inline int knockoutSave = 0;
    static inline int knockoutMatchNumber = 0;
    static inline std::vector<std::string> knockoutPlayingTeams;
    static inline int tournamentSave = 0;
    static inline int tournamentMatchNumber = 0;
    static inline std::string tournamentOppenentTeam;
    static inline std::vector<tournamentTeam> tournamentPlayingTeams;

    static void resetStatics();
};
