// Bracket and ladder rules of the knockout.
#include "competitions/knockout/knockout_rules.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "game_state/controller_script.h"
#include "platform/core/core.h"

namespace KnockoutRules {
namespace {
const std::vector<std::string>& america() { return ControllerScript::AmericanTeams; }
}  // namespace

// Match 1 meets index 8 and match 8 meets index 1, so index 0 is in no regular pairing and is free
// to replace the user's own team. The range check comes before the lookup, so n = 0 or 9 gives 0
// without indexing by it.
int opponentIndex(int n, const std::string& myTeam) {
    if (n < 1 || n > 8) return 0;
    const int i = 9 - n;
    return america()[static_cast<size_t>(i)] == myTeam ? 0 : i;
}

std::string opponentName(int n, const std::string& myTeam) { return america()[static_cast<size_t>(opponentIndex(n, myTeam))]; }

// Agrees with opponentName(k + 1), since 8 - k equals 9 - (k + 1): slot 2 and match 3 both read
// index 6. Outside 0..7 the name is empty.
std::string slotTeam(int k, const std::string& myTeam) {
    if (k < 0 || k > 7) return {};
    const std::string& t = america()[static_cast<size_t>(8 - k)];
    return t == myTeam ? america()[0] : t;
}

// A name shorter than three letters is kept whole. The cast to unsigned char is needed because
// toupper is undefined for negative char values.
std::string shortName(const std::string& team) {
    std::string s = team.substr(0, 3);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Falls as the cup goes on: match 1 gives 9, match 8 gives 2.
int strengthRow(int n) { return std::abs(10 - n); }

std::vector<std::string> drawLadder(const std::string& myTeam) {
    const auto& clubs = ControllerScript::LeagueTeams;
    std::vector<std::string> drawn;
    const int pool = std::min<int>(9, static_cast<int>(clubs.size()));
    // Nine clubs less the user's leave at least eight: three are always found.
    while (static_cast<int>(drawn.size()) < 3) {
        const std::string& c = clubs[static_cast<size_t>(Random::RangeExclusive(0, pool))];
        // A rejected club does not lengthen the list, so the loop simply draws again.
        if (c == myTeam || std::find(drawn.begin(), drawn.end(), c) != drawn.end()) continue;
        drawn.push_back(c);
    }
    return drawn;
}

const char* ladderTitle(int round) {
    switch (round) {
        case 0: return "First Round";
        case 1: return "Semi Final";
        default: return "Final";
    }
}
}  // namespace KnockoutRules
