// The ladder and league saves: what a load gives back, damaged tables, and kills at any moment of a save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "app/game_setup.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "platform/core/player_notices.h"
#include "platform/storage/data_folder.h"
#include <sys/stat.h>
#include "platform/storage/object_file.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/temp_dir.h"
#include "support/scene_fixture.h"

namespace fs = std::filesystem;
using G = GameConstants;

namespace {
// The tests index entries 0 to 8, so the list must hold at least nine clubs.
const std::vector<std::string>& clubs() { return ControllerScript::LeagueTeams; }

// A ten-team table whose every field says which save `k` wrote it.
std::vector<tournamentTeam> tableOf(int k) {
    // The first row's second argument is k itself, which the kill test reads back as pointss to
    // learn which save it loaded.
    std::vector<tournamentTeam> t;
    t.emplace_back("Brazil", k, 10, true, k % 7, k % 5, k % 3, false);
    // Nine clubs join the first row to make ten. For k = 4, row i gets i + 4, the first flag is
    // true only at i = 4 and the last one for i = 0 to 3.
    for (int i = 0; i < 9; ++i) t.emplace_back(clubs()[i], i + k, i, i == k % 9, i, 2 * i, k % 4, i < k % 9);
    return t;
}

class CompetitionSaves : public SceneFixture {
protected:
    TempDir dir;
    void SetUp() override {
        // Registered, the world's reset also puts the holders back to their start values, whatever
        // an earlier test in the same process left in them.
        registerGame();
        SceneFixture::SetUp();
        DataFolder::set(dir.path);
        ASSERT_TRUE(PlayerPrefs::open(dir.path));
    }
    void TearDown() override {
        PlayerPrefs::close();
        DataFolder::set("");
        SceneFixture::TearDown();
    }
    // A fresh launch on the same folder: holders back to their start values, the store read again.
    void relaunch() {
        PlayerPrefs::close();
        G::resetStatics();
        ASSERT_TRUE(PlayerPrefs::open(dir.path));
    }
    void saveLeague(int k) {
        G::tournamentPlayingTeams = tableOf(k);
        G::tournamentMatchNumber = k % 9;
        G::SavetournamentStaticVariablesValue();
    }
    std::string file() const { return dir.file("playerInfo.dat"); }
};

TEST_F(CompetitionSaves, ALeagueTableComesBackWholeAfterARestartAndAResetForgetsIt) {
    saveLeague(4);
    relaunch();
    G::LoadtournamentStaticVariablesValue();
    // The load sets this flag to 1 when it found a run it could restore.
    EXPECT_EQ(G::tournamentSave, 1);
    EXPECT_EQ(G::tournamentMatchNumber, 4);
    EXPECT_EQ(G::tournamentPlayingTeams, tableOf(4));

    // Unlocked first, so that the check for a locked tournament below proves the reset did it.
    G::unLockTournament();
    G::tournamentQuitAndResetStaticVariables();
    EXPECT_TRUE(G::tournamentPlayingTeams.empty());
    EXPECT_FALSE(G::isTournamentUnlock());
    EXPECT_TRUE(fs::exists(file())) << "a reset only clears the flags";
    // The table file is still there, so this shows that the flags decide whether there is a run to
    // load.
    relaunch();
    G::LoadtournamentStaticVariablesValue();
    EXPECT_EQ(G::tournamentSave, 0);
    EXPECT_TRUE(G::tournamentPlayingTeams.empty());
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("tournamentMatchNumber", -1), 0);
}

TEST_F(CompetitionSaves, ATableTooSmallToPlayIsNeverSavedOverARun) {
    saveLeague(2);
    // One row is too few to play, and match 7 differs from the saved 2, so a save that wrote only
    // the number would show.
    G::tournamentPlayingTeams = {tournamentTeam("Brazil", 0, 10, true, 0, 0, 0, false)};
    G::tournamentMatchNumber = 7;
    G::SavetournamentStaticVariablesValue();
    relaunch();
    G::LoadtournamentStaticVariablesValue();
    EXPECT_EQ(G::tournamentMatchNumber, 2);
    EXPECT_EQ(G::tournamentPlayingTeams, tableOf(2));
}

TEST_F(CompetitionSaves, ASaveCutShortBeforeItsCommitLoadsTheRunBeforeIt) {
    saveLeague(3);
    // What a kill right after the file was written leaves: the new file, the old flags.
    const auto committed = PlayerPrefs::GetInt("tournamentTableStamp", -1);
    // Saving straight through GameStorage writes table 4 under the next stamp while the
    // preferences keep the old one. The load must notice the mismatch and go back to table 3.
    ASSERT_TRUE(GameStorage::Save(tableOf(4), committed + 1, committed));
    relaunch();
    G::LoadtournamentStaticVariablesValue();
    EXPECT_EQ(G::tournamentMatchNumber, 3);
    EXPECT_EQ(G::tournamentPlayingTeams, tableOf(3));
    // The restored table is the file again, so the next save keeps it as its fall-back.
    saveLeague(5);
    relaunch();
    G::LoadtournamentStaticVariablesValue();
    EXPECT_EQ(G::tournamentPlayingTeams, tableOf(5));
}

TEST_F(CompetitionSaves, ASavedRunWithAnUnsoundTableStartsAfreshAndKeepsTheFile) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> spoil;
    };
    auto records = [](std::vector<tournamentTeam> t) {
        return [t](const std::string& f) {
            nlohmann::json arr = nlohmann::json::array();
            for (const auto& r : t) arr.push_back(r);
            ASSERT_TRUE(ObjectFile::saveJson(f, GameStorage::kType, GameStorage::kVersion, arr));
        };
    };
    auto twice = tableOf(1);
    twice[3].name = twice[5].name;
    const Case cases[] = {
        {"missing", [](const std::string& f) { fs::remove(f); }},
        {"not decodable", [](const std::string& f) { std::ofstream(f, std::ios::binary | std::ios::trunc) << "CVOB\xff\x01"; }},
        {"one record", records({tournamentTeam("Brazil", 0, 10, true, 0, 0, 0, false)})},
        {"a club twice", records(twice)},
        // Read as a stream, a folder threw out of the game and a pipe never answered.
        {"a folder", [](const std::string& f) {
             fs::remove(f);
             fs::create_directory(f);
         }},
        {"a pipe", [](const std::string& f) {
             fs::remove(f);
             ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir.path))
            if (e.path().filename().string().rfind("playerInfo", 0) == 0) fs::remove(e.path());
        saveLeague(6);
        // Unstamped files, as an older build wrote them, are taken as they are.
        PlayerPrefs::DeleteKey("tournamentTableStamp");
        PlayerPrefs::Save();
        fs::remove(file() + ".prev");
        c.spoil(file());
        relaunch();
        Debug::clear();
        PlayerNotices::take();
        G::LoadtournamentStaticVariablesValue();
        EXPECT_EQ(G::tournamentSave, 0);
        EXPECT_EQ(G::tournamentMatchNumber, 0);
        EXPECT_TRUE(G::tournamentPlayingTeams.empty());
        EXPECT_EQ(PlayerPrefs::SavedValue("tournamentSave"), PlayerPrefs::Stored(0));
        bool warned = false;
        for (const auto& l : Debug::lines()) warned |= l.text.find("starts afresh") != std::string::npos;
        EXPECT_TRUE(warned);
        bool kept = false;
        for (const auto& e : fs::directory_iterator(dir.path))
            kept |= e.path().filename().string().rfind("playerInfo.dat.damaged-", 0) == 0;
        EXPECT_EQ(kept, std::string(c.what) != "missing");
        // The player hears of it, as of a damaged store or squad, with the name of what was kept.
        const auto notices = PlayerNotices::take();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find(kept ? "The old file is kept as playerInfo.dat.damaged-" : "could not be found"), std::string::npos)
            << notices[0];
    }
}

// A folder where the kept table goes made every save fail: the table is still saved, the folder
// moved aside.
TEST_F(CompetitionSaves, AFolderInPlaceOfTheKeptTableDoesNotStopTheSave) {
    saveLeague(1);
    fs::create_directory(file() + ".prev");
    saveLeague(2);
    EXPECT_EQ(PlayerPrefs::SavedValue("tournamentMatchNumber"), PlayerPrefs::Stored(2));
    relaunch();
    G::LoadtournamentStaticVariablesValue();
    EXPECT_EQ(G::tournamentPlayingTeams, tableOf(2));
    bool aside = false;
    for (const auto& e : fs::directory_iterator(dir.path))
        aside |= e.path().filename().string().rfind("playerInfo.dat.prev.damaged-", 0) == 0 && e.is_directory();
    EXPECT_TRUE(aside);
}

// A round whose table cannot be written is not stored: the reload gives the round before it.
TEST_F(CompetitionSaves, ARoundWhoseTableCannotBeWrittenKeepsThePreviousRound) {
    saveLeague(3);
    DataFolder::set("/dev/null/nowhere");
    G::tournamentPlayingTeams = tableOf(4);
    G::tournamentMatchNumber = 4;
    EXPECT_FALSE(G::SavetournamentStaticVariablesValue());
    DataFolder::set(dir.path);
    EXPECT_EQ(PlayerPrefs::SavedValue("tournamentMatchNumber"), PlayerPrefs::Stored(3));
    relaunch();
    G::LoadtournamentStaticVariablesValue();
    EXPECT_EQ(G::tournamentMatchNumber, 3);
    EXPECT_EQ(G::tournamentPlayingTeams, tableOf(3));
}

TEST_F(CompetitionSaves, TheLadderKeepsItsClubsAndRoundAndAnIncompleteOneIsDrawnAgain) {
    G::knockoutPlayingTeams = {"GRZ", "RCK", "SUN"};
    G::knockoutMatchNumber = 2;
    G::SaveKnockoutStaticVariablesValue();
    relaunch();
    G::LoadKnockoutStaticVariablesValue();
    EXPECT_EQ(G::knockoutSave, 1);
    EXPECT_EQ(G::knockoutMatchNumber, 2);
    EXPECT_EQ(G::knockoutPlayingTeams, (std::vector<std::string>{"GRZ", "RCK", "SUN"}));

    PlayerPrefs::DeleteKey("knockoutPlayingTeams1");
    // Commits the deletion. One missing club is enough to drop the whole ladder, round included,
    // rather than play on with a gap.
    PlayerPrefs::Save();
    relaunch();
    G::LoadKnockoutStaticVariablesValue();
    EXPECT_EQ(G::knockoutSave, 0);
    EXPECT_EQ(G::knockoutMatchNumber, 0);
    EXPECT_TRUE(G::knockoutPlayingTeams.empty());
}

// A child process saves ladder and league states 1, 2, 3, ... for ever, each league state
// committed with its coins, and reports each commit; it is killed at a random moment. Every
// restart must load a state it wrote whole, no older than the last it reported.
TEST_F(CompetitionSaves, AKillAtAnyMomentOfASaveLeavesThePreviousOrTheNewRunWithItsCoins) {
    // The base for the coins: each league save adds one, so state k must go with 1000 + k.
    G::updateCoins(1000);
    // An SQLite connection must not be carried across a fork, so the parent keeps the store closed
    // whenever it starts a child.
    PlayerPrefs::close();
    std::mt19937 rng(7);
    int lastSeen = 0;
    for (int trial = 0; trial < 120; ++trial) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child leaves only by _exit or the kill, so it never runs the test framework's
        // clean-up or the parent's exit handlers.
        if (child == 0) {
            close(fds[0]);
            if (!PlayerPrefs::open(dir.path)) _exit(3);
            G::LoadtournamentStaticVariablesValue();
            // Carries on from the state the last trial left, or from 0 when there is no run yet.
            int k = G::tournamentPlayingTeams.empty() ? 0 : G::tournamentPlayingTeams[0].pointss;
            if (G::getCoins() != 1000 + k) _exit(4);
            for (;;) {
                ++k;
                // The clubs move on every third state and the round on each one: k = 7 gives clubs
                // 2, 3, 4 and round 1.
                G::knockoutPlayingTeams = {clubs()[(k / 3) % 9], clubs()[(k / 3 + 1) % 9], clubs()[(k / 3 + 2) % 9]};
                G::knockoutMatchNumber = k % 3;
                G::SaveKnockoutStaticVariablesValue();
                // Added after the ladder's save and left pending, so that the league's save
                // commits the coin together with its table. Any earlier and the ladder's commit
                // could store a coin without its league state.
                G::addCoinsUncommitted(1);
                G::tournamentPlayingTeams = tableOf(k);
                G::tournamentMatchNumber = k % 9;
                G::SavetournamentStaticVariablesValue();
                // Reported only once the save has returned, so the parent never hears of a state
                // that was not committed. A write this small to a pipe arrives whole.
                if (write(fds[1], &k, sizeof k) != sizeof k) _exit(5);
            }
        }
        // While the parent held the writing end open, the draining loop below would never see the
        // end of the pipe.
        close(fds[1]);
        // Wait for the first commit so the kill lands among saves, not in the start-up.
        int k = 0, got = 0;
        // If the child exits before its first commit the pipe closes, and this read fails instead
        // of waiting for ever.
        ASSERT_EQ(read(fds[0], &k, sizeof k), static_cast<ssize_t>(sizeof k));
        got = k;
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(rng)));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so nothing else has the store open when the parent reads
        // it.
        waitpid(child, &status, 0);
        // Code 3 means the store did not open, 4 that coins and table disagreed at the start, 5
        // that the report could not be written.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, code " << WEXITSTATUS(status);
        while (read(fds[0], &k, sizeof k) == static_cast<ssize_t>(sizeof k)) got = k;
        close(fds[0]);
        // The child resumed from lastSeen, so its first report is already higher.
        ASSERT_GT(got, lastSeen);

        G::resetStatics();
        ASSERT_TRUE(PlayerPrefs::open(dir.path));
        G::LoadtournamentStaticVariablesValue();
        G::LoadKnockoutStaticVariablesValue();
        ASSERT_EQ(G::tournamentSave, 1) << "trial " << trial;
        ASSERT_FALSE(G::tournamentPlayingTeams.empty()) << "trial " << trial;
        const int league = G::tournamentPlayingTeams[0].pointss;
        // The kill can fall between a commit and its report: with 41 reported, 42 may be on disk.
        // It cannot be 43, since the next save starts only after the report.
        EXPECT_TRUE(league == got || league == got + 1) << "trial " << trial << ": loaded " << league << ", last commit " << got;
        EXPECT_EQ(G::tournamentPlayingTeams, tableOf(league)) << "trial " << trial;
        EXPECT_EQ(G::tournamentMatchNumber, league % 9) << "trial " << trial;
        EXPECT_EQ(G::getCoins(), 1000 + league) << "trial " << trial;
        // The ladder commits just before the league of the same state.
        const int ladder = G::knockoutMatchNumber == league % 3 ? league : league + 1;
        // The round shows which ladder was loaded: with league 41 it is 2 for the same state, or 0
        // if ladder 42 was committed already. Any other round fails here.
        EXPECT_EQ(G::knockoutMatchNumber, ladder % 3) << "trial " << trial;
        // Clubs and round must belong to one state: ladder 41 has clubs 4, 5, 6 and ladder 42 has
        // 5, 6, 7, so a mixture of the two is caught.
        EXPECT_EQ(G::knockoutPlayingTeams,
                  (std::vector<std::string>{clubs()[(ladder / 3) % 9], clubs()[(ladder / 3 + 1) % 9],
                                            clubs()[(ladder / 3 + 2) % 9]}))
            << "trial " << trial;
        PlayerPrefs::close();
        // Takes the state loaded, not the one reported, because that is where the next child
        // starts.
        lastSeen = league;
        // The EXPECT checks do not stop the loop, and later trials would build on a state already
        // found wrong.
        if (HasFailure()) break;
    }
    // Opened again so that TearDown finds the store open, as SetUp left it.
    ASSERT_TRUE(PlayerPrefs::open(dir.path));
}
}  // namespace
