// The team subsystem's screens: region map, team and kit screens, team upgrades.
#pragma once
#include <span>

struct ScreenEntry;

// Registers the team screens by resource path; idempotent.
void registerTeam();
std::span<const ScreenEntry> teamScreens();
