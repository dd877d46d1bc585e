// What a won or drawn story or level-map match records, for the quick-match result screen.
#pragma once

namespace MatchProgress {
// After a STORY match the user did not lose (user score at least the opponent's): the story
// level, or the level map's stars when the match was a level of the map.
void recordWonMatch(int myScore, int theirScore);
}  // namespace MatchProgress
