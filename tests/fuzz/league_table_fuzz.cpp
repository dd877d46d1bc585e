// Fuzz target: league table files through the real loader, then one round of the league on what
// loaded.
//
// Whatever the file holds, the loader returns a table or a reason, never crashes; a table it
// accepts can be played (the user's match, the simulated pairs, the sort, the winners) without
// overflow, and saved and loaded again unchanged.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "competitions/league/league_rules.h"
#include "game_state/tournament_team.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/storage/data_folder.h"

namespace {
std::string g_dir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debug::setEcho(false);
    char tmpl[] = "/tmp/courtvale-fuzz-league-XXXXXX";
    if (!::mkdtemp(tmpl)) std::abort();
    g_dir = tmpl;
    DataFolder::set(g_dir);
    std::atexit([] { std::system(("rm -rf '" + g_dir + "'").c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = g_dir + GameStorage::kFileName;
    ::unlink((file + ".prev").c_str());
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string why;
    auto table = GameStorage::Load(std::nullopt, why);
    Debug::clear();
    if (!table) return 0;
    if (table->size() < 2) std::abort();  // the loader promises a playable table
    auto played = *table;
    const std::string me = played[0].name, opponent = played[1].name;
    Random::seed(static_cast<uint64_t>(size));
    LeagueRules::recordUserMatch(played, me, opponent, size % 3 == 0 ? LeagueRules::Result::Won
                                                      : size % 3 == 1 ? LeagueRules::Result::Drawn
                                                                      : LeagueRules::Result::Lost);
    LeagueRules::simulateOthers(played, me, opponent);
    LeagueRules::sortByPoints(played);
    if (LeagueRules::winners(played).empty()) std::abort();
    LeagueRules::nextOpponent(played, me);
    // What was read is written and read back as it was.
    if (!GameStorage::Save(*table, 7, std::nullopt)) std::abort();
    auto back = GameStorage::Load(7, why);
    if (!back || *back != *table) std::abort();
    Debug::clear();
    return 0;
}
