// Runs `courtvale sim` on seeded matches: every one finishes through the real screens, with a sound report.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_command.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
struct SimRun {
    std::string args;
    bool dataDir = true;  // false: the simulator's own temporary folder
    FILE* pipe = nullptr;
    fs::path errFile;
    int code = -1;
    std::vector<json> lines;
    std::string raw;
    std::string err() const {
        std::ifstream f(errFile);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
};

class Sim : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/courtvale-simtest-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Starts the binary; several runs go at once, so a batch costs the time of its longest run.
    void start(SimRun& r) {
        static int n = 0;
        const fs::path data = dir / ("data" + std::to_string(n));
        r.errFile = dir / ("err" + std::to_string(n++));
        fs::create_directories(data);
        const std::string cmd = std::string(COURTVALE_BIN) + " sim " + r.args +
                                (r.dataDir ? " --data-dir '" + data.string() + "'" : std::string()) + " 2>'" +
                                r.errFile.string() + "'";
        r.pipe = popen(cmd.c_str(), "r");
    }
    static void finish(SimRun& r) {
        if (!r.pipe) return;
        CommandResult c = finishCommand(r.pipe);
        r.pipe = nullptr;
        r.code = c.code;
        r.raw = std::move(c.out);
        std::istringstream in(r.raw);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) r.lines.push_back(json::parse(line, nullptr, false));
    }

    fs::path dir;
};

int points(const json& side) {
    return 2 * side["twos"].get<int>() + 3 * side["threes"].get<int>() + 2 * side["dunks"].get<int>();
}

// One finished match as the simulator reports it, checked against itself and the match rules.
void expectSoundMatch(const json& m, int rounds, const std::string& context) {
    SCOPED_TRACE(context + ": " + m.dump());
    ASSERT_FALSE(m.is_discarded());
    EXPECT_TRUE(m["finished"].get<bool>());
    EXPECT_EQ(m["rounds"].get<int>(), rounds);
    EXPECT_EQ(m["summaries"].get<int>(), rounds);
    const int home = m["score"][0].get<int>(), away = m["score"][1].get<int>();
    // A short match can end with one side on nothing; over a batch both sides score (checked there).
    EXPECT_GT(home + away, 0);
    EXPECT_EQ(points(m["baskets"]["home"]), home);
    EXPECT_EQ(points(m["baskets"]["away"]), away);
    const std::string winner = m["winner"].get<std::string>();
    EXPECT_EQ(winner, home > away ? m["home"].get<std::string>() : home < away ? m["away"].get<std::string>() : "");
    EXPECT_NE(m["home"], m["away"]);
    // Every basket restarts with a kick-off, except one that ends a round late in its break.
    EXPECT_GE(m["kickoffs"].get<int>() + rounds, static_cast<int>(
        m["baskets"]["home"]["twos"].get<int>() + m["baskets"]["home"]["threes"].get<int>() +
        m["baskets"]["home"]["dunks"].get<int>() + m["baskets"]["away"]["twos"].get<int>() +
        m["baskets"]["away"]["threes"].get<int>() + m["baskets"]["away"]["dunks"].get<int>()));
    // The game's own verdict agrees with the score.
    EXPECT_EQ(m["matchDraw"].get<bool>(), home == away);
    EXPECT_EQ(m["winningTeam"].get<std::string>(), winner);
    for (const char* side : {"home", "away"}) {
        EXPECT_GT(m["possession_seconds"][side].get<double>(), 0.0) << side;
        EXPECT_GE(m["steals"][side].get<int>(), 0) << side;
        // A steal starts a possession of the side that made it.
        EXPECT_GE(m["possessions"][side].get<int>(), m["steals"][side].get<int>()) << side;
    }
    EXPECT_LE(m["stuck_seconds"].get<double>(), 10.0);
    EXPECT_LE(m["issue_seconds"].get<double>(), 2.0);
    EXPECT_EQ(m["errors"].get<int>(), 0);
    // The result screen pays a won or drawn quick match and nothing for a loss.
    if (m["mode"] == "QUICK_MATCH") {
        EXPECT_EQ(m["result_screen"], "MatchEndMenu_Quick");
        EXPECT_EQ(m["coins_after"].get<int>(), m["coins_before"].get<int>() + (home >= away ? 20 : 0));
    }
    // The line-up tires the starters: 5 off every skill of 40 or more, none below.
    const double lost = m["starters_skill_before"].get<double>() - m["starters_skill_after"].get<double>();
    EXPECT_GE(lost, -0.01);
    EXPECT_LE(lost, 5.0 + 0.01);
}

// Twenty seeded four-round matches at the shortest stored length (to keep the run short under the
// sanitizers), fifteen quick matches with the pause menu visited and five of the league.
TEST_F(Sim, TwentySeededMatchesFinishWithBothSidesScoringAndNoStuckBall) {
    std::vector<SimRun> runs(4);
    runs[0].args = "--seed 101 --matches 5 --length 1 --rounds 4 --pause-every 40";
    runs[1].args = "--seed 106 --matches 5 --length 1 --rounds 4 --pause-every 40";
    runs[2].args = "--seed 111 --matches 5 --length 1 --rounds 4 --pause-every 40 --difficulty hard";
    runs[3].args = "--seed 116 --matches 5 --length 1 --mode TOURNAMENT";
    for (auto& r : runs) start(r);
    for (auto& r : runs) finish(r);
    for (auto& r : runs) {
        SCOPED_TRACE(r.args + "\n" + r.err());
        EXPECT_EQ(r.code, 0);
        ASSERT_EQ(r.lines.size(), 5u) << r.raw;
        int points[2] = {0, 0};
        for (const json& m : r.lines)
            for (int side : {0, 1}) points[side] += m["score"][side].get<int>();
        EXPECT_GT(points[0], 0);
        EXPECT_GT(points[1], 0);
        for (size_t i = 0; i < r.lines.size(); ++i) {
            expectSoundMatch(r.lines[i], 4, r.args);
            const bool paused = r.args.find("--pause-every") != std::string::npos;
            EXPECT_EQ(r.lines[i]["pauses"].get<int>() > 0, paused);
        }
    }
    // The seeds are consecutive and each match reports its own.
    EXPECT_EQ(runs[1].lines[4]["seed"].get<int>(), 110);
    EXPECT_EQ(runs[1].lines[0]["difficulty"], "easy");
    EXPECT_EQ(runs[2].lines[0]["difficulty"], "hard");
    EXPECT_EQ(runs[3].lines[0]["mode"].get<std::string>(), "TOURNAMENT");
}

TEST_F(Sim, ShortQuickMatchEndsAtItsSummaryAndRepeatsBySeed) {
    std::vector<SimRun> runs(4);
    runs[0].args = "--seed 7 --length 1 --rounds 2 --opponent Fiji";
    runs[1].args = "--seed 7 --length 1 --rounds 2 --opponent Fiji";
    runs[2].args = "--seed 7 --length 1 --rounds 2 --opponent Fiji --matches 2";
    // Six seeds on HARD, among them a match the user loses and a draw.
    runs[3].args = "--seed 10 --matches 6 --jobs 2 --length 1 --rounds 2 --opponent Fiji --difficulty hard";
    runs[3].dataDir = false;
    for (auto& r : runs) start(r);
    for (auto& r : runs) finish(r);
    for (auto& r : runs) ASSERT_EQ(r.code, 0) << r.args << "\n" << r.err();
    ASSERT_EQ(runs[0].lines.size(), 1u);
    const json& m = runs[0].lines[0];
    EXPECT_EQ(m["away"], "Fiji");
    EXPECT_EQ(m["rounds"].get<int>(), 2);
    EXPECT_EQ(m["summaries"].get<int>(), 2);
    EXPECT_TRUE(m["finished"].get<bool>());
    EXPECT_EQ(m["pauses"].get<int>(), 0);
    EXPECT_EQ(m["difficulty"], "easy");
    // A first run's starters have three skills of 40 or more each: the match costs each 3.75 to 5.
    const double lost = m["starters_skill_before"].get<double>() - m["starters_skill_after"].get<double>();
    EXPECT_GE(lost, 3.75 - 0.01);
    EXPECT_EQ(m["coins_after"].get<int>() - m["coins_before"].get<int>(),
              m["score"][0].get<int>() >= m["score"][1].get<int>() ? 20 : 0);
    // Same seed, same match; the second of a run has the next seed.
    EXPECT_EQ(runs[1].lines[0], m);
    ASSERT_EQ(runs[2].lines.size(), 2u);
    EXPECT_EQ(runs[2].lines[0], m);
    EXPECT_EQ(runs[2].lines[1]["seed"].get<int>(), 8);
    // Ended at its summary, each match still leaves its own verdict for the screens after it.
    ASSERT_EQ(runs[3].lines.size(), 6u) << runs[3].err();
    int losses = 0;
    for (const json& r : runs[3].lines) {
        SCOPED_TRACE(r.dump());
        const int home = r["score"][0].get<int>(), away = r["score"][1].get<int>();
        losses += home < away;
        EXPECT_EQ(r["winningTeam"], home > away ? "Brazil" : home < away ? "Fiji" : "");
        EXPECT_EQ(r["matchDraw"].get<bool>(), home == away);
    }
    EXPECT_GT(losses, 0);
}

TEST_F(Sim, TheUsersTeamAndKitAreTheOnesPlayed) {
    SimRun r;
    r.args = "--seed 7 --length 1 --rounds 1 --opponent Fiji --team Europe:2 --kit 7";
    start(r);
    finish(r);
    ASSERT_EQ(r.code, 0) << r.err();
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0]["home"], "Russia");
    EXPECT_EQ(r.lines[0]["kit"].get<int>(), 7);
}

// The event stream: every basket with its shooter and distance, its points by the scoring rules
// (a dunk 2; a shot 3 beyond 8 for the user's side, from 8 on for the computer's), adding up to the
// score; the counts on the match line are the stream's.
TEST_F(Sim, EventStreamFollowsTheScoringRulesAndAddsUpToTheMatchLine) {
    SimRun r;
    r.args = "--seed 1 --length 1 --rounds 4 --events";
    start(r);
    finish(r);
    ASSERT_EQ(r.code, 0) << r.err();
    ASSERT_GT(r.lines.size(), 1u) << r.raw;
    const json& m = r.lines[0];
    expectSoundMatch(m, 4, r.args);
    int points[2] = {0, 0}, roundEnds = 0, baskets = 0, kickoffs = 0, steals[2] = {0, 0}, passes = 0;
    double lastTime = 0.0;
    for (size_t i = 1; i < r.lines.size(); ++i) {
        const json& e = r.lines[i];
        SCOPED_TRACE(e.dump());
        ASSERT_TRUE(e.contains("event"));
        EXPECT_EQ(e["seed"].get<int>(), 1);
        EXPECT_GE(e["time"].get<double>(), lastTime);
        lastTime = e["time"].get<double>();
        const std::string kind = e["event"].get<std::string>();
        const int side = e.value("side", "") == "away" ? 1 : 0;
        if (kind == "basket") {
            ++baskets;
            const double d = e["distance"].get<double>();
            const int p = e["points"].get<int>();
            const std::string shooter = e["shooter"].get<std::string>();
            EXPECT_EQ(shooter.rfind(side == 0 ? "Player" : "Opponent", 0), 0u);
            EXPECT_GT(d, 0.0);
            // Printed to a thousandth: a throw within that of 8 may go either way.
            if (e["dunk"].get<bool>()) {
                EXPECT_EQ(p, 2);
            } else if (std::abs(d - 8.0) > 0.001) {
                EXPECT_EQ(p, (side == 0 ? d > 8.0 : d >= 8.0) ? 3 : 2);
            }
            points[side] += p;
            EXPECT_EQ(e["score"][0].get<int>(), points[0]);
            EXPECT_EQ(e["score"][1].get<int>(), points[1]);
        } else if (kind == "round_end") {
            EXPECT_EQ(e["round"].get<int>(), ++roundEnds);
        } else if (kind == "kickoff") {
            ++kickoffs;
        } else if (kind == "steal") {
            ++steals[side];
            EXPECT_FALSE(e["player"].get<std::string>().empty());
        } else if (kind == "pass") {
            ++passes;
        } else {
            EXPECT_TRUE(kind == "shot" || kind == "block" || kind == "throw_in") << kind;
        }
    }
    EXPECT_GT(baskets, 0);
    EXPECT_GT(passes, 0);
    EXPECT_EQ(points[0], m["score"][0].get<int>());
    EXPECT_EQ(points[1], m["score"][1].get<int>());
    EXPECT_EQ(roundEnds, 4);
    EXPECT_EQ(kickoffs, m["kickoffs"].get<int>());
    EXPECT_EQ(steals[0], m["steals"]["home"].get<int>());
    EXPECT_EQ(steals[1], m["steals"]["away"].get<int>());
    EXPECT_EQ(passes, m["passes"].get<int>());
}

TEST_F(Sim, BadOptionsAreRefusedBeforeAnyMatch) {
    struct Case {
        const char* args;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"--mode NOT_A_MODE", "unknown mode"},
        {"--mode NONE", "unknown mode"},
        {"--mode ''", "--mode: needs a mode"},
        {"--mode TRAINING", "never ends"},  // no clock
        {"--opponent Atlantis", "unknown team \"Atlantis\""},
        {"--opponent ''", "--opponent: needs a team name"},
        {"--opponent Brazil", "\"Brazil\" is the user's own team"},
        {"--length 6", "--length: '6' is outside 1 to 5"},
        {"--length 2.5", "--length: '2.5' is not a whole number"},
        {"--quickness nan", "--quickness: 'nan' is not a finite number"},
        {"--accuracy inf", "--accuracy: 'inf' is not a finite number"},
        {"--defence -1", "--defence: '-1' is outside"},
        {"--seed -1", "--seed: '-1' is not a whole number"},
        {"--seed ''", "--seed: '' is not a whole number"},
        {"--seed 18446744073709551616", "--seed: '18446744073709551616' is outside"},
        {"--seed 18446744073709551615 --matches 2", "runs past the last seed"},
        {"--matches 0", "--matches: '0' is outside 1 to 100000"},
        {"--matches -3", "--matches: '-3' is not a whole number"},
        {"--frames -5", "--frames: '-5' is not a whole number"},
        {"--pause-every 0.1", "--pause-every: '0.1' is too often"},
        {"--pause-every nan", "--pause-every: 'nan' is not a finite number"},
        {"--dunks -1", "--dunks: '-1' is not a whole number"},
        {"--difficulty extreme", "--difficulty"},
        {"--jobs 2", "--jobs above 1"},  // with a data folder: matches sharing it play in turn
        {"--team Mars:1", "--team \"Mars:1\": give REGION:INDEX"},
        {"--team Europe", "--team \"Europe\": give REGION:INDEX"},
        {"--team Europe:12", "Europe has teams 0 to 11"},
        {"--team Europe:-1", "Europe has teams 0 to 11"},
        {"--team Europe:2 --opponent Russia", "\"Russia\" is the user's own team"},
        {"--kit 13", "--kit: '13' is outside 1 to 12"},
        {"--my-quickness 7.5", "--my-quickness: '7.5' is outside"},
    };
    std::vector<SimRun> runs(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        runs[i].args = cases[i].args;
        start(runs[i]);
    }
    for (auto& r : runs) finish(r);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].args);
        EXPECT_EQ(runs[i].code, 2);
        EXPECT_TRUE(runs[i].lines.empty()) << runs[i].raw;
        EXPECT_NE(runs[i].err().find(cases[i].says), std::string::npos) << runs[i].err();
    }
}

TEST_F(Sim, WorkerProcessesReportTheSameMatchesInSeedOrder) {
    std::vector<SimRun> runs(2);
    runs[0].args = "--seed 7 --length 1 --rounds 2 --opponent Fiji --matches 5 --jobs 1";
    runs[1].args = "--seed 7 --length 1 --rounds 2 --opponent Fiji --matches 5 --jobs 3";
    for (auto& r : runs) {
        r.dataDir = false;
        start(r);
    }
    for (auto& r : runs) finish(r);
    for (auto& r : runs) ASSERT_EQ(r.code, 0) << r.args << "\n" << r.err();
    ASSERT_EQ(runs[1].lines.size(), 5u) << runs[1].raw;
    for (size_t i = 0; i < runs[1].lines.size(); ++i) EXPECT_EQ(runs[1].lines[i]["seed"].get<int>(), 7 + static_cast<int>(i));
    EXPECT_EQ(runs[1].raw, runs[0].raw) << "three workers play the very matches one plays";
}
}  // namespace

// With the ad layer the matches still finish through the ads at their moments, and each line
// counts its own labels (read back from the analytics file); without it there is no "ads".
TEST_F(Sim, MatchesWithTheAdLayerFinishAndCountTheirAdLabels) {
    std::vector<SimRun> runs(2);
    runs[0].args = "--seed 3 --length 1 --rounds 2 --pause-every 30 --ads --matches 2";
    runs[1].args = "--seed 3 --length 1 --rounds 2 --pause-every 30";
    for (auto& r : runs) start(r);
    for (auto& r : runs) finish(r);
    for (auto& r : runs) ASSERT_EQ(r.code, 0) << r.args << "\n" << r.err();
    ASSERT_EQ(runs[0].lines.size(), 2u);
    for (const json& m : runs[0].lines) {
        SCOPED_TRACE(m.dump());
        EXPECT_TRUE(m["finished"].get<bool>());
        ASSERT_TRUE(m["ads"].is_object());
        // The local configuration: the half-time chain and every second pause reach a network.
        int shown = 0;
        for (const char* l : {"INTERSTITIAL", "VIDEO"}) shown += m["ads"].value(l, 0);
        EXPECT_GE(shown, 1);
        EXPECT_GE(m["ads"].value("BANNER", 0), 1) << "a basket asks for banner 1";
    }
    EXPECT_FALSE(runs[1].lines.at(0).contains("ads"));
}
