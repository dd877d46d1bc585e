// Runs `courtvale sim` on seeded matches: every one finishes through the real screens, with a sound report.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
struct SimRun {
    std::string args;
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
        const std::string cmd = std::string(COURTVALE_BIN) + " sim " + r.args + " --data-dir '" + data.string() +
                                "' 2>'" + r.errFile.string() + "'";
        r.pipe = popen(cmd.c_str(), "r");
    }
    static void finish(SimRun& r) {
        if (!r.pipe) return;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, r.pipe)) > 0) r.raw.append(buf, n);
        const int status = pclose(r.pipe);
        r.pipe = nullptr;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
    EXPECT_GT(home, 0);
    EXPECT_GT(away, 0);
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
    EXPECT_LE(m["stuck_seconds"].get<double>(), 10.0);
    EXPECT_LE(m["issue_seconds"].get<double>(), 2.0);
    EXPECT_EQ(m["errors"].get<int>(), 0);
}

// Twenty seeded four-round matches at the shortest stored length (to keep the run short under the
// sanitizers), fifteen quick matches with the pause menu visited and five of the league.
TEST_F(Sim, TwentySeededMatchesFinishWithBothSidesScoringAndNoStuckBall) {
    std::vector<SimRun> runs(4);
    runs[0].args = "--seed 101 --matches 5 --length 1 --rounds 4 --pause-every 40";
    runs[1].args = "--seed 106 --matches 5 --length 1 --rounds 4 --pause-every 40";
    runs[2].args = "--seed 111 --matches 5 --length 1 --rounds 4 --pause-every 40";
    runs[3].args = "--seed 116 --matches 5 --length 1 --mode TOURNAMENT";
    for (auto& r : runs) start(r);
    for (auto& r : runs) finish(r);
    for (auto& r : runs) {
        SCOPED_TRACE(r.args + "\n" + r.err());
        EXPECT_EQ(r.code, 0);
        ASSERT_EQ(r.lines.size(), 5u) << r.raw;
        for (size_t i = 0; i < r.lines.size(); ++i) {
            expectSoundMatch(r.lines[i], 4, r.args);
            const bool paused = r.args.find("--pause-every") != std::string::npos;
            EXPECT_EQ(r.lines[i]["pauses"].get<int>() > 0, paused);
        }
    }
    // The seeds are consecutive and each match reports its own.
    EXPECT_EQ(runs[1].lines[4]["seed"].get<int>(), 110);
    EXPECT_EQ(runs[3].lines[0]["mode"].get<std::string>(), "TOURNAMENT");
}

TEST_F(Sim, ShortQuickMatchEndsAtItsSummaryAndRepeatsBySeed) {
    std::vector<SimRun> runs(3);
    runs[0].args = "--seed 7 --length 1 --rounds 2 --opponent Fiji";
    runs[1].args = "--seed 7 --length 1 --rounds 2 --opponent Fiji";
    runs[2].args = "--seed 7 --length 1 --rounds 2 --opponent Fiji --matches 2";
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
    // Same seed, same match; the second of a run has the next seed.
    EXPECT_EQ(runs[1].lines[0], m);
    ASSERT_EQ(runs[2].lines.size(), 2u);
    EXPECT_EQ(runs[2].lines[0], m);
    EXPECT_EQ(runs[2].lines[1]["seed"].get<int>(), 8);
}

TEST_F(Sim, BadOptionsAreRefusedBeforeAnyMatch) {
    std::vector<SimRun> runs(5);
    runs[0].args = "--mode NOT_A_MODE";
    runs[1].args = "--mode NONE";
    runs[2].args = "--opponent Atlantis";
    runs[3].args = "--length 6";
    runs[4].args = "--mode TRAINING";  // no clock: it would never end
    for (auto& r : runs) start(r);
    for (auto& r : runs) finish(r);
    for (int i : {0, 1, 2, 4}) {
        EXPECT_EQ(runs[i].code, 2) << runs[i].args;
        EXPECT_TRUE(runs[i].lines.empty()) << runs[i].raw;
    }
    EXPECT_NE(runs[0].err().find("unknown mode"), std::string::npos) << runs[0].err();
    EXPECT_NE(runs[2].err().find("unknown team \"Atlantis\""), std::string::npos) << runs[2].err();
    EXPECT_NE(runs[3].code, 0);
    EXPECT_TRUE(runs[3].lines.empty());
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
