// SHARE: the result of a match as a picture (both flags, the names and the score) written into the
// data folder, for the player to send on.
#pragma once
#include <string>

namespace ResultCard {
inline constexpr const char* kFileName = "result-card.png";
inline constexpr int kWidth = 720, kHeight = 400;
// Writes the card whole (a temporary file renamed into place, never through a link) and returns
// its path; empty with the reason in `why` when it could not be written.
std::string write(const std::string& team1, const std::string& team2, int own, int other, std::string& why);
}  // namespace ResultCard
