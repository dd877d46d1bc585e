// Registration of the competitions: the versus screen, the result screens and their resets.
#pragma once
#include <span>

struct ScreenEntry;

// Idempotent.
void registerCompetitions();
// The competitions' screen table.
std::span<const ScreenEntry> competitionScreens();
