// `courtvale sim --career`: whole competitions played through the real screens, checked line by line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_command.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
const char* const LevelMapTeams[] = {"Fiji", "PNG", "Nicaragua", "Panama", "Jamaica", "Indonesia", "Iraq",
                                     "Angola", "Kazakhstan", "Uruguay", "Senegal", "Ireland", "Japan", "Mexico",
                                     "Canada", "Russia", "Italy", "USA", "Argentina", "Spain"};

// What one sim process reported. code stays -1 if the process could not be started, and final
// stays null if no final line was printed.
struct Career {
    int code = -1;
    std::vector<json> matches;
    json final;
    std::string raw;
};

// Starts each career at once, so the batch costs its longest run.
std::vector<Career> play(const std::vector<std::string>& args) {
    // All processes are started before the first is read. A run that fills its pipe in the
    // meantime just waits for its turn.
    std::vector<FILE*> pipes;
    for (const auto& a : args)
        pipes.push_back(popen((std::string("ASAN_OPTIONS=detect_leaks=0 ") + COURTVALE_BIN + " sim --length 1 " + a + " 2>&1").c_str(), "r"));
    std::vector<Career> out(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        // The entry keeps code -1, which the tests report as a failed run.
        if (!pipes[i]) continue;
        CommandResult c = finishCommand(pipes[i]);
        out[i].code = c.code;
        out[i].raw = std::move(c.out);
        std::istringstream lines(out[i].raw);
        for (std::string line; std::getline(lines, line);) {
            // stderr is mixed into the output, so lines that are not JSON are expected. With the
            // third argument false, parse marks them as discarded instead of throwing.
            auto j = json::parse(line, nullptr, false);
            if (j.is_discarded() || !j.is_object() || !j.contains("career")) continue;
            // One line with "final" true sums up the career; the others are matches, kept in the
            // order they were played.
            if (j.value("final", false)) out[i].final = j;
            else out[i].matches.push_back(j);
        }
    }
    return out;
}

TEST(CareerSim, TheCupAndTheLeagueArePlayedToTheirEnd) {
    auto runs = play({"--career knockout --seed 1", "--career league --seed 2"});
    const Career& ko = runs[0];
    ASSERT_EQ(ko.code, 0) << ko.raw;
    ASSERT_FALSE(ko.matches.empty()) << ko.raw;
    // Brazil plays Argentina, then Venezuela in its own place; the coins follow every result.
    EXPECT_EQ(ko.matches[0]["away"], "Argentina");
    // There is a second match only if the first was not lost.
    if (ko.matches.size() > 1) {
        EXPECT_EQ(ko.matches[1]["away"], "Venezuela");
    }
    int coins = 200;
    for (size_t i = 0; i < ko.matches.size(); ++i) {
        const json& m = ko.matches[i];
        EXPECT_EQ(m["match"], static_cast<int>(i) + 1);
        const bool goOn = m["result"] != "lost";
        if (i + 1 < ko.matches.size()) {
            EXPECT_TRUE(goOn) << "a draw advances, a loss ends the run";
        }
        // Won or drawn, a cup match pays 20. A win, a draw and a loss from the opening 200 give
        // 220, 240 and 240.
        coins += goOn ? 20 : 0;
        // Index 7 is the eighth and last match. A champion ends with 200 + 8 * 20 + 150 = 510.
        if (goOn && i == 7) coins += 150;
        EXPECT_EQ(m["coins"], coins) << m.dump();
    }
    // Eight matches are not enough: the last of them may have been the loss.
    const bool champion = ko.matches.size() == 8 && ko.matches.back()["result"] != "lost";
    EXPECT_EQ(ko.final["message"], champion ? "congratulations!!! you win the tournament." : "you are knocked out !!!");
    EXPECT_EQ(ko.final["titles"], champion ? json::array({"AMERICAN CHAMPION"}) : json::array());
    EXPECT_EQ(ko.final["coins"], coins);

    const Career& lg = runs[1];
    ASSERT_EQ(lg.code, 0) << lg.raw;
    // Ten clubs that meet once give each club nine matches.
    ASSERT_EQ(lg.matches.size(), 9u) << lg.raw;
    const json& table = lg.final["standings"];
    ASSERT_EQ(table.size(), 10u);
    std::set<std::string> names;
    int points = 0, decided = 0, draws = 0, users = 0;
    for (const json& t : table) {
        names.insert(t["name"].get<std::string>());
        points += t["points"].get<int>();
        decided += t["win"].get<int>();
        draws += t["draw"].get<int>();
        // Every club must have played its nine, not just the user's, so the other results of each
        // round were filled in as well.
        EXPECT_EQ(t["win"].get<int>() + t["lose"].get<int>() + t["draw"].get<int>(), 9) << t.dump();
        EXPECT_TRUE(t["played_user"].get<bool>()) << t.dump();
        users += t["name"] == "Brazil";
    }
    EXPECT_EQ(names.size(), 10u);
    EXPECT_EQ(users, 1);
    // A win is worth 2 points and a draw 1 to each side. A drawn match is counted in two rows, so
    // draws needs no factor; with ten clubs the 45 matches share out 90 points.
    EXPECT_EQ(points, 2 * decided + draws);
    const auto& met = lg.final["opponents"];
    EXPECT_EQ(std::set<std::string>(met.begin(), met.end()).size(), 9u) << "every club met once";
    EXPECT_TRUE(lg.final["tournament_locked"].get<bool>());
    // The fee, then 20 a win and 10 a draw, and the prize for every team on the top points.
    int leagueCoins = 200 - 120;
    // Six wins, two draws and a loss make 80 + 120 + 20 = 220.
    for (const json& m : lg.matches) leagueCoins += m["result"] == "won" ? 20 : m["result"] == "drawn" ? 10 : 0;
    // The standings come sorted, so the first row has the highest points.
    const int top = table[0]["points"].get<int>();
    bool userOnTop = false;
    // Compares points, not place: a user level with the leader but listed lower still gets the
    // prize and the title.
    for (const json& t : table) userOnTop |= t["name"] == "Brazil" && t["points"].get<int>() == top;
    if (userOnTop) leagueCoins += 200;
    EXPECT_EQ(lg.final["coins"], leagueCoins);
    EXPECT_EQ(lg.final["titles"], userOnTop ? json::array({"CLUB KING"}) : json::array());
}

TEST(CareerSim, TheWorldMapTheStoriesTheLadderAndTheLevelMapGoOnUntilALossOrTheirEnd) {
    auto runs = play({"--career worldmap --seed 3", "--career story --seed 4", "--career ladder --seed 5",
                      "--career levelmap --seed 6"});
    for (const Career& c : runs) {
        ASSERT_EQ(c.code, 0) << c.raw;
        ASSERT_FALSE(c.matches.empty()) << c.raw;
        for (size_t i = 0; i + 1 < c.matches.size(); ++i) EXPECT_NE(c.matches[i]["result"], "lost") << c.raw;
    }
    const Career& w = runs[0];
    EXPECT_EQ(w.matches[0]["away"], "Venezuela");
    // Each match not lost opens the next country; America's last opens Africa with Angola.
    const json& keys = w.final["unlocks"]["world_map"];
    int open = 0;
    for (const json& k : keys) open += k.get<std::string>().find('_') != std::string::npos;
    int notLost = 0;
    for (const json& m : w.matches) notLost += m["result"] != "lost";
    // The player's own Brazil (America's eighth) is no opponent: its place opens with the seventh
    // win and counts as passed.
    const int passed = notLost >= 7 ? 1 : 0;
    EXPECT_EQ(open, 1 + notLost + passed) << keys.dump();
    for (const json& m : w.matches) EXPECT_NE(m["away"], "Brazil");
    if (notLost + passed >= 9) {
        EXPECT_NE(std::find(keys.begin(), keys.end(), "Africa"), keys.end());
        EXPECT_NE(std::find(keys.begin(), keys.end(), "Africa_0"), keys.end());
    }
    const Career& s = runs[1];
    EXPECT_EQ(s.matches[0]["away"], "Angola");
    const Career& l = runs[2];
    EXPECT_EQ(l.matches[0]["round"], "First Round");
    if (l.final["stopped_by"] == "the final won") {
        EXPECT_EQ(l.final["titles"], json::array({"AMERICAN CHAMPION"}));
    }
    // The level map through its screen: each level not lost opens the next, and pays 20.
    const Career& m = runs[3];
    int coins = 200;
    for (size_t i = 0; i < m.matches.size(); ++i) {
        EXPECT_EQ(m.matches[i]["level"], static_cast<int>(i) + 1) << m.raw;
        EXPECT_EQ(m.matches[i]["away"], LevelMapTeams[i]) << m.raw;
        if (m.matches[i]["result"] != "lost") coins += 20;
        EXPECT_EQ(m.matches[i]["coins"], coins) << m.raw;
        EXPECT_EQ(m.matches[i]["stars"].get<int>() > 0, m.matches[i]["result"] != "lost");
    }
    // The last level won leaves the map at its last level.
    EXPECT_EQ(m.final["unlocks"]["map_level"],
              std::min(20, m.matches.back()["level"].get<int>() + (m.matches.back()["result"] != "lost" ? 1 : 0)));
}

// A league closed in its fifth round goes on from its save: the resumed run starts with the round
// after the last one stored and plays the league to its end (it used to count from round 1 and
// stop on a table with no NEXT).
TEST(CareerSim, ALeagueResumedFromItsSaveGoesOnWithItsNextRound) {
    const fs::path dir = fs::temp_directory_path() / ("courtvale-resume-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string sim = std::string("ASAN_OPTIONS=detect_leaks=0 ") + COURTVALE_BIN +
                            " sim --length 1 --career league --data-dir " + dir.string();
    // The pipe closes after three lines: the run dies printing its fourth match, stored by then.
    const CommandResult cut = runCommand("sh -c '" + sim + " --seed 2 2>/dev/null | head -3'");
    ASSERT_EQ(std::count(cut.out.begin(), cut.out.end(), '\n'), 3) << cut.out;
    auto runs = play({"--career league --seed 9 --data-dir " + dir.string()});
    const Career& r = runs[0];
    ASSERT_EQ(r.code, 0) << r.raw;
    ASSERT_EQ(r.matches.size(), 5u) << r.raw;
    for (size_t i = 0; i < r.matches.size(); ++i) EXPECT_EQ(r.matches[i]["match"], static_cast<int>(i) + 5) << r.raw;
    EXPECT_TRUE(r.final["ended"].get<bool>());
    int userGames = -1;
    for (const json& t : r.final["standings"])
        if (t["name"] == "Brazil") userGames = t["win"].get<int>() + t["lose"].get<int>() + t["draw"].get<int>();
    EXPECT_EQ(userGames, 9) << r.final.dump();
    fs::remove_all(dir);
}
}  // namespace
