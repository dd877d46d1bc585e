// The five players a computer team puts on court: its own shirt numbers and names, the same in every match.
#pragma once
#include <array>
#include <string>

namespace content {
struct RosterPlayer {
    std::string number;
    std::string name;
};
// Drawn from the team's name, not from the match's random source: a team keeps its players from
// match to match, and a seeded match plays the same whatever the opponent wears. Numbers and names
// differ within a team.
std::array<RosterPlayer, 5> teamRoster(const std::string& team);
}  // namespace content
