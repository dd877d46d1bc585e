// The league table file: records by field name, a stamp per save, the replaced table kept until the store commits.
#include "game_state/tournament_team.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/log.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"
#include "platform/storage/object_file.h"

// These keys must match the ones from_json reads, including the spelling "pointss"; a key changed
// on one side alone would not be read back.
void to_json(nlohmann::json& j, const tournamentTeam& t) {
    j = {{"name", t.name},   {"pointss", t.pointss}, {"matchNumber", t.matchNumber},
         {"win", t.win},     {"lose", t.lose},       {"draw", t.draw},
         {"playing", t.playing}, {"alreadyPlayedWithHost", t.alreadyPlayedWithHost}};
}

void from_json(const nlohmann::json& j, tournamentTeam& t) {
    ObjectFile::field(j, "name", t.name);
    ObjectFile::field(j, "pointss", t.pointss);
    ObjectFile::field(j, "matchNumber", t.matchNumber);
    ObjectFile::field(j, "win", t.win);
    ObjectFile::field(j, "lose", t.lose);
    ObjectFile::field(j, "draw", t.draw);
    ObjectFile::field(j, "playing", t.playing);
    ObjectFile::field(j, "alreadyPlayedWithHost", t.alreadyPlayedWithHost);
}

namespace {
constexpr int kMostCount = 1000;

// The outcome of reading one file: `table` is set only after every check has passed, otherwise
// `why` says what failed. A stamp may be present without a table.
struct Read {
    std::optional<std::vector<tournamentTeam>> table;
    std::optional<int64_t> stamp;
    std::string why;
};

Read read(const std::string& file) {
    Read r;
    if (Files::kind(file) == Files::Kind::Missing) {
        r.why = "is missing";
        return r;
    }
    auto arr = ObjectFile::loadJson(file, GameStorage::kType, GameStorage::kVersion, &r.stamp, &r.why);
    if (!arr) {
        if (r.why.empty()) r.why = "cannot be decoded";
        return r;
    }
    auto table = ObjectFile::records<tournamentTeam>(*arr, r.why);
    if (!table) return r;
    // A table the league cannot play: it needs the user and at least one club, each once.
    if (table->size() < 2) {
        r.why = "holds fewer than two teams";
        return r;
    }
    std::set<std::string> names;
    for (const auto& t : *table) {
        if (t.name.empty() || !names.insert(t.name).second) {
            r.why = t.name.empty() ? "holds a team without a name" : "names " + t.name + " twice";
            return r;
        }
        // Nine rounds give single figures; a count no league reaches (and whose next points would
        // overflow) is no table of ours.
        for (int v : {t.pointss, t.win, t.lose, t.draw, t.matchNumber})
            if (v < 0 || v > kMostCount) {
                r.why = "holds a count out of range for " + t.name;
                return r;
            }
    }
    r.table = std::move(table);
    return r;
}

bool matches(const Read& r, std::optional<int> committed) {
    return r.table && (!committed || (r.stamp && *r.stamp == *committed));
}

// "FILE.damaged-DATE-TIME" (with "-2", "-3" ... when taken) for whatever is at `file`; "" when
// nothing is there or it cannot be moved.
std::string renameAside(const std::string& file) {
    if (Files::kind(file) == Files::Kind::Missing) return {};
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stampText[32];
    std::strftime(stampText, sizeof stampText, "%Y%m%d-%H%M%S", &tm);
    std::string to = file + ".damaged-" + stampText;
    for (int n = 2; Files::kind(to) != Files::Kind::Missing; ++n) to = file + ".damaged-" + stampText + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(file, to, ec);
    if (ec) {
        Debug::LogWarning("league table " + file + " cannot be renamed aside: " + ec.message());
        return {};
    }
    return to;
}
}  // namespace

std::optional<std::string> GameStorage::path() { return DataFolder::file(kFileName); }

std::optional<std::string> GameStorage::keptPath() {
    auto p = path();
    if (p) *p += ".prev";
    return p;
}

bool GameStorage::Save(const std::vector<tournamentTeam>& list, int stamp, std::optional<int> committed) {
    const auto file = path(), kept = keptPath();
    if (!file) return false;
    std::error_code ec;
    // Only a regular file can be kept aside or replaced: anything else in either place (a folder,
    // a link) is moved out of the way first, so no save is refused for it.
    for (const std::string& f : {*kept, *file})
        if (Files::kind(f) == Files::Kind::Other) {
            const std::string moved = renameAside(f);
            if (moved.empty()) return false;
            Debug::LogWarning("league table: " + f + " was not a file; kept as " + moved);
        }
    // The committed table stays on disk until the store names the new one.
    if (Files::kind(*file) == Files::Kind::Regular && matches(read(*file), committed)) {
        std::filesystem::rename(*file, *kept, ec);
        if (ec) {
            Debug::LogWarning("league table " + *file + " cannot be kept aside (" + ec.message() + "); not saved");
            return false;
        }
    }
    nlohmann::json arr = nlohmann::json::array();
    for (const auto& t : list) arr.push_back(t);
    return ObjectFile::saveJson(*file, kType, kVersion, arr, stamp);
}

std::optional<std::vector<tournamentTeam>> GameStorage::Load(std::optional<int> committed, std::string& why) {
    const auto file = path(), kept = keptPath();
    if (!file) {
        why = "has no data folder";
        return std::nullopt;
    }
    Read main = read(*file);
    // The main file is tried first, so with nothing committed a sound main file wins over the kept
    // one.
    if (matches(main, committed)) return std::move(main.table);
    Read prev = read(*kept);
    if (matches(prev, committed)) {
        // The last save stopped before the store named it: its table never counted.
        Debug::LogWarning("league table " + *file + " was not committed; the table before it is restored");
        std::error_code ec;
        // This replaces the uncommitted file. If it fails, the table already read is still
        // returned and the kept file stays for the next load.
        std::filesystem::rename(*kept, *file, ec);
        if (ec) Debug::LogWarning("league table " + *kept + " cannot be restored in place: " + ec.message());
        return std::move(prev.table);
    }
    // A sound table in the main file means that only its stamp was wrong; otherwise the main
    // file's own defect is reported, not the kept file's.
    why = main.table ? "is not the table of the saved run" : main.why;
    return std::nullopt;
}

std::string GameStorage::KeepDamaged() {
    const auto file = path();
    return file ? renameAside(*file) : std::string();
}
