// The names a player reads for the team catalogue's keys, through the localisation table.
#pragma once
#include <string>

namespace content {
// Adds the display names of the keys not written as they read ("Newzealand"); registerContent() calls it.
void registerTeamNames();
// What a label shows for a team key: its localised name, else the key itself ("Brazil").
std::string teamDisplayName(const std::string& team);
}  // namespace content
