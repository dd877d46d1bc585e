// Computer teams' rosters, made from a hash of the team's name.
#include "content/team_roster.h"

#include <cstdint>
#include <utility>

namespace content {
namespace {
// The roster picks entries by index, so adding, removing or reordering them here or in kNumbers
// changes the players teams already have. Entries must also stay distinct: pickFive() avoids
// repeated indices, not repeated text.
constexpr const char* kSurnames[] = {
    "Okafor", "Lindqvist", "Moreau",  "Tanaka", "Kowalski", "Haddad",  "Silva",  "Novak",   "Osei",     "Brennan",
    "Ivanov", "Costa",     "Mensah",  "Petrov", "Rossi",    "Duarte",  "Kim",    "Nakamura", "Dubois",  "Fischer",
    "Walsh",  "Adeyemi",   "Horvat",  "Jansen", "Castillo", "Reyes",   "Sato",   "Popescu", "Yilmaz",   "Haugen",
    "Quinn",  "Moretti",   "Vega",    "Banda",  "Kariuki",  "Laine",   "Murphy", "Navarro", "Singh",    "Tembo",
};
constexpr const char* kNumbers[] = {"0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11",
                                    "12", "13", "14", "15", "20", "21", "22", "23", "24", "25", "30", "31",
                                    "32", "33", "34", "35", "40", "41", "42", "44", "45", "50", "52", "55"};

// Moves the state on and returns a mixed copy of it, so successive calls on the same s give a
// sequence.
uint64_t splitmix(uint64_t& s) {
    uint64_t z = (s += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// The first five of a shuffle of 0..N-1: five distinct entries.
template <size_t N>
std::array<int, 5> pickFive(uint64_t& s) {
    // With fewer than five entries, N - i would reach zero in the modulo below.
    static_assert(N >= 5);
    std::array<int, N> order{};
    for (size_t i = 0; i < N; ++i) order[i] = static_cast<int>(i);
    std::array<int, 5> out{};
    for (size_t i = 0; i < 5; ++i) {
        // j lies between i and N - 1, so places already dealt are not touched again. With 40
        // surnames and i = 2, the remainder is 0 to 37 and j is 2 to 39.
        const size_t j = i + static_cast<size_t>(splitmix(s) % (N - i));
        std::swap(order[i], order[j]);
        out[i] = order[i];
    }
    return out;
}
}  // namespace

std::array<RosterPlayer, 5> teamRoster(const std::string& team) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    // Reading bytes as unsigned char gives accented names the same hash whether or not plain char
    // is signed.
    for (unsigned char c : team) h = (h ^ c) * 1099511628211ull;
    // Names are drawn first and numbers continue from the state they leave in h; swapping the two
    // lines would change the rosters.
    const auto names = pickFive<std::size(kSurnames)>(h);
    const auto numbers = pickFive<std::size(kNumbers)>(h);
    std::array<RosterPlayer, 5> out;
    for (size_t i = 0; i < 5; ++i) out[i] = {kNumbers[numbers[i]], kSurnames[names[i]]};
    return out;
}
}  // namespace content
