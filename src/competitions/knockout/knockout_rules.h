// The knockout cup's bracket through the American teams and the three-round ladder's draw of clubs.
#pragma once
#include <string>
#include <vector>

namespace KnockoutRules {
// American team index of match n (1..8): 9 - n, or Venezuela (0) when that is the user's team;
// Venezuela too once the cup is won (n = 9).
int opponentIndex(int n, const std::string& myTeam);
std::string opponentName(int n, const std::string& myTeam);
// The team of bracket slot k (0..7): American index 8 - k, or Venezuela for the user's own.
std::string slotTeam(int k, const std::string& myTeam);
// The first three letters in upper case ("ARG").
std::string shortName(const std::string& team);
// The versus screen's strength row for match n.
int strengthRow(int n);
// Three different clubs among the first nine league clubs, never the user's team.
std::vector<std::string> drawLadder(const std::string& myTeam);
// "First Round", "Semi Final", "Final".
const char* ladderTitle(int round);
}  // namespace KnockoutRules
