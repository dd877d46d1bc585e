// The squad file "/PlayerListInfo.dat": the whole squad as one list of records in squad order.
//
// Written whole to a temporary file and renamed into place, so a save cut short leaves the last
// good squad. A file that cannot be read loads as missing and is moved aside (never overwritten by
// the fresh squad that follows), and the player is told where it went.
#pragma once
#include <string>
#include <vector>

#include "game_state/team_management.h"

struct PlayerListStorage {
    static constexpr const char* kFileName = "/PlayerListInfo.dat";
    static constexpr const char* kRecordType = "TeamManagement";
    static constexpr int kVersion = 1;

    // The file's path in the data folder; empty when there is no data folder.
    static std::string path();
    // Writes `list` over the file; false (and logged) when it could not be written.
    static bool plistSave(const std::vector<TeamManagement>& list);
    // Replaces GameConstants::teamPlayerList with the file's list when the file exists and reads;
    // returns whether it did.
    static bool plistLoad();
};

// The squad's rules: its make-up on the first run, tiring after a match and the skill pack.
namespace Squad {
inline constexpr int kSize = 10;
inline constexpr int kStarters = 5;
// Tiring takes 5 from each skill of 40 or more; a pack adds 10 to each skill of 90 or less.
inline constexpr float kTiredLoss = 5.0f, kTiredFloor = 40.0f;
inline constexpr float kPackGain = 10.0f, kPackCeiling = 90.0f;
inline constexpr int kPackPrice = 20;

// Ten new players from the session's name and number lists: five weaker starters, five stronger substitutes.
std::vector<TeamManagement> fresh();
// Loads the file; makes the fresh squad when there is still none (the first run).
void loadPlayerList();
TeamManagement tired(const TeamManagement& p);
TeamManagement packed(const TeamManagement& p);
// True when a pack would change nothing: every skill above 90.
bool packRefused(const TeamManagement& p);
// The mean of the starters' averages, 0 to 100 (0 without a squad).
float startersAverage();
}  // namespace Squad
