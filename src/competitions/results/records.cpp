// Titles and the best league finish, in the preference store.
#include "competitions/results/records.h"

#include <algorithm>

#include "platform/storage/player_prefs.h"

namespace Records {
// A negative stored count is treated as 0, so the next title makes it 1.
void titleWon() { PlayerPrefs::SetInt(kTitlesKey, std::max(0, PlayerPrefs::GetInt(kTitlesKey, 0)) + 1); }

void leagueFinished(int position) {
    if (position < 1) return;
    const int best = PlayerPrefs::GetInt(kBestLeagueKey, 0);
    // Lower is better: a stored 3 survives a 5 and gives way to a 2.
    if (best >= 1 && best <= position) return;
    PlayerPrefs::SetInt(kBestLeagueKey, position);
}

std::string placeName(int position) {
    if (position < 1) return "-";
    const int tens = position % 100, ones = position % 10;
    // Checks 11 to 13 first: 111 gives 111th, while 21 gives 21st.
    const char* suffix = tens >= 11 && tens <= 13 ? "th" : ones == 1 ? "st" : ones == 2 ? "nd" : ones == 3 ? "rd" : "th";
    return std::to_string(position) + suffix;
}
}  // namespace Records
