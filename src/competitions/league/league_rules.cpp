// League draw, results, simulation and order.
#include "competitions/league/league_rules.h"

#include <algorithm>

#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "platform/core/core.h"

namespace LeagueRules {
using G = GameConstants;

// The user's record goes in first, then clubs in shuffled order with slots counting up from 0.
// Those slots are the match numbers that markPlaying looks for.
std::vector<tournamentTeam> drawLeague(const std::string& myTeam) {
    std::vector<tournamentTeam> table;
    table.emplace_back(myTeam, 0, 10, true, 0, 0, 0, false);
    // A copy, so the shuffle leaves the shared club list in its order.
    std::vector<std::string> clubs = ControllerScript::LeagueTeams;
    const int n = static_cast<int>(clubs.size());
    // Swaps each position with a random one from itself to the end, so places already settled are
    // not disturbed.
    for (int i = 0; i < n; ++i) std::swap(clubs[static_cast<size_t>(i)], clubs[static_cast<size_t>(Random::RangeExclusive(i, n))]);
    int slot = 0;
    for (const std::string& c : clubs) {
        if (slot == G::tournamentTotalMatches) break;
        // The user's own club is skipped without using up a slot, which keeps the slots free of
        // gaps.
        if (c == myTeam) continue;
        table.emplace_back(c, 0, slot++, false, 0, 0, 0, false);
    }
    return table;
}

// The pointer leads into the table itself, so it holds only until the table is reordered, resized
// or replaced. After a sort, table order means lowest points first.
const tournamentTeam* nextOpponent(const std::vector<tournamentTeam>& table, const std::string& myTeam) {
    for (const auto& t : table)
        if (t.name != myTeam && !t.alreadyPlayedWithHost) return &t;
    return nullptr;
}

// Compares the record's slot, not its position, so it still finds the club after sorting. Without
// a match nothing changes.
void markPlaying(std::vector<tournamentTeam>& table, int matchNumber) {
    for (auto& t : table)
        if (t.matchNumber == matchNumber) {
            t.playing = true;
            return;
        }
}

// Gives a pointer into the table so that recordUserMatch can change the record in place; null when
// the name is absent.
tournamentTeam* find(std::vector<tournamentTeam>& table, const std::string& name) {
    for (auto& t : table)
        if (t.name == name) return &t;
    return nullptr;
}

namespace {
// Points and counter move together in these three helpers, so the table's columns stay consistent.
void win(tournamentTeam& t) {
    t.pointss += G::tournamentMatchWinPoints;
    ++t.win;
}
void lose(tournamentTeam& t) {
    t.pointss += G::tournamentMatchLosePoints;
    ++t.lose;
}
void draw(tournamentTeam& t) {
    t.pointss += G::tournamentMatchDrawPoints;
    ++t.draw;
}
}  // namespace

void recordUserMatch(std::vector<tournamentTeam>& table, const std::string& myTeam, const std::string& opponent,
                     Result r) {
    tournamentTeam* me = find(table, myTeam);
    tournamentTeam* them = find(table, opponent);
    // Checked before anything is written, so a result is recorded for both sides or for neither.
    if (!me || !them || me == them) return;
    // This flag is what makes nextOpponent pass over the club from now on.
    them->alreadyPlayedWithHost = true;
    switch (r) {
        case Result::Drawn: draw(*me); draw(*them); break;
        case Result::Won: win(*me); lose(*them); break;
        case Result::Lost: lose(*me); win(*them); break;
    }
}

// Leaves out both sides of the user's match, whose results recordUserMatch adds. In a table of
// ten, eight clubs remain and make four pairs.
void simulateOthers(std::vector<tournamentTeam>& table, const std::string& myTeam, const std::string& opponent) {
    std::vector<tournamentTeam*> others;
    for (auto& t : table)
        if (t.name != myTeam && t.name != opponent) others.push_back(&t);
    // Written as i + 1 < size so that an odd last club sits the round out and an empty list does
    // not underflow the unsigned size.
    for (size_t i = 0; i + 1 < others.size(); i += 2) {
        if (Random::RangeInclusive(0, 1) == 1) {
            draw(*others[i]);
            draw(*others[i + 1]);
        } else {
            lose(*others[i]);
            win(*others[i + 1]);
        }
    }
}

// The stable sort keeps teams level on points in the order they already had.
void sortByPoints(std::vector<tournamentTeam>& table) {
    std::stable_sort(table.begin(), table.end(),
                     [](const tournamentTeam& a, const tournamentTeam& b) { return a.pointss < b.pointss; });
}

std::vector<std::string> winners(const std::vector<tournamentTeam>& table) {
    std::vector<std::string> out;
    // Starting from 0 suits points that are not negative. With 9, 12 and 12 points both teams on
    // 12 are returned; before any points are scored, every team is.
    int best = 0;
    for (const auto& t : table) best = std::max(best, t.pointss);
    for (const auto& t : table)
        if (t.pointss == best) out.push_back(t.name);
    return out;
}
}  // namespace LeagueRules
