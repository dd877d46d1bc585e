// The league tournament's rules: the ten-team draw, the user's result, the simulated pairs, the table order, the winners.
#pragma once
#include <string>
#include <vector>

#include "game_state/tournament_team.h"

namespace LeagueRules {
enum class Result { Won, Drawn, Lost };

// The user's record (slot 10) and nine clubs from a shuffle of the twelve, skipping the user's team.
std::vector<tournamentTeam> drawLeague(const std::string& myTeam);
// The first club in table order that has no result against the user yet; null when none is left.
const tournamentTeam* nextOpponent(const std::vector<tournamentTeam>& table, const std::string& myTeam);
// Marks `playing` on the first record whose slot is `matchNumber`.
void markPlaying(std::vector<tournamentTeam>& table, int matchNumber);
// The user's match: points and counts for both sides; the opponent now counts as played.
void recordUserMatch(std::vector<tournamentTeam>& table, const std::string& myTeam, const std::string& opponent,
                     Result r);
// The other clubs in table order, paired first with second and so on: a coin decides between a
// draw and a win of the pair's second club.
void simulateOthers(std::vector<tournamentTeam>& table, const std::string& myTeam, const std::string& opponent);
// Ascending by points: the leader last.
void sortByPoints(std::vector<tournamentTeam>& table);
// Every team on the highest points.
std::vector<std::string> winners(const std::vector<tournamentTeam>& table);
tournamentTeam* find(std::vector<tournamentTeam>& table, const std::string& name);
}  // namespace LeagueRules
