// What changing the user's team does beyond storing it: the competitions of the old team end.
#pragma once
#include <string>

class GameObject;

namespace TeamChoice {
// The region and index of a team by its name (the first region that lists it); false when unknown.
bool locate(const std::string& team, std::string& region, int& index);
// Clears the knockout ladder, the league tournament, the sudden-death cup and the world-map entry,
// whose records belong to the old team.
void resetCompetitions();
// The number a team entry or kit button carries in its object name; 0 when the name is not a number.
int numberInName(const std::string& name);
// Redraws the header bar's team, coins and name, when the menus show one.
void refreshHeader();
// Where the region map leaves to: the welcome the first time (it is then marked seen), the
// main menu after that, where the menu tutorial then asks for a quick match. The new screen, or null.
GameObject* openAfterTeamChoice();
}  // namespace TeamChoice
