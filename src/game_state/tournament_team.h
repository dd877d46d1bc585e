// One line of the league table, and the league table file that holds a run's table between sessions.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

struct tournamentTeam {
    std::string name;
    int pointss = 0;
    int matchNumber = 0;
    int win = 0;
    int lose = 0;
    int draw = 0;
    bool playing = false;
    bool alreadyPlayedWithHost = false;

    tournamentTeam() = default;
    tournamentTeam(std::string name, int points, int matchNumber, bool playing, int win, int lose, int draw,
                   bool alreadyPlayedWithHost)
        : name(std::move(name)), pointss(points), matchNumber(matchNumber), win(win), lose(lose), draw(draw),
          playing(playing), alreadyPlayedWithHost(alreadyPlayedWithHost) {}
    bool operator==(const tournamentTeam&) const = default;
};

void to_json(nlohmann::json& j, const tournamentTeam& t);
void from_json(const nlohmann::json& j, tournamentTeam& t);

// "/playerInfo.dat" in the data folder. Each save carries a stamp that the preference store names
// once the save is committed, and the file it replaces is kept as "playerInfo.dat.prev" until
// then, so a save cut short anywhere still leaves the table the store names.
struct GameStorage {
    static constexpr const char* kFileName = "/playerInfo.dat";
    static constexpr const char* kType = "tournamentTeam";
    static constexpr int kVersion = 1;

    // Writes `list` with `stamp`; `committed` is the stamp the store names now (none: whatever
    // file is there is the committed one). False when nothing could be written.
    static bool Save(const std::vector<tournamentTeam>& list, int stamp, std::optional<int> committed);
    // The table the store names (stamp `committed`; none takes the file as it is): from the file,
    // or from the kept one when the last save was cut short, which then becomes the file again.
    // None, with the reason in `why`, when neither holds a sound table.
    static std::optional<std::vector<tournamentTeam>> Load(std::optional<int> committed, std::string& why);
    // Renames the file aside ("playerInfo.dat.damaged-DATE-TIME"); the new name, or "" when
    // there was no file.
    static std::string KeepDamaged();
    // Full paths of the file and of the kept one; none without a data folder.
    static std::optional<std::string> path();
    static std::optional<std::string> keptPath();
};
