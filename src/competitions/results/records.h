// The player's records that no other counter keeps: titles won and the best league finish (the
// records screen shows them beside the match counters and the best run of wins).
#pragma once
#include <string>

namespace Records {
inline constexpr const char* kTitlesKey = "TitlesWon";
inline constexpr const char* kBestLeagueKey = "BestLeagueFinish";  // 1 the champion; 0 no league finished
// A cup, the club ladder or the league won. Stored with the match's result (not committed here).
void titleWon();
// A league ended with the player in `position` (1 the top); the best one is kept.
void leagueFinished(int position);
// "1st", "2nd", "3rd", "4th" ... ; "-" for none.
std::string placeName(int position);
}  // namespace Records
