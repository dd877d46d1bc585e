// The game's programs and their save data: an unusable folder, a damaged store, a store in use.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/temp_dir.h"
#include "support/run_command.h"

namespace fs = std::filesystem;

namespace {
using Outcome = CommandResult;

// The whole file as bytes; empty if it cannot be opened.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SaveData : public ::testing::Test {
protected:
    // An empty path means that no temporary folder was made. Stopping here keeps the tests from
    // running the game on a relative path.
    void SetUp() override { ASSERT_FALSE(tmp.path.empty()); }

    // The binary with `args` (and an environment prefix), its exit code and everything it printed.
    Outcome run(const std::string& args, const std::string& env = "") {
        // The assignment stands after env because a prefix such as "env -u HOME" takes assignments
        // before the command; with an empty prefix the shell handles it. Leak reports are off so
        // that they do not change the exit code or the output.
        const std::string cmd = env + " ASAN_OPTIONS=detect_leaks=0 " + std::string(COURTVALE_BIN) + " " + args + " 2>&1";
        return runCommand(cmd);
    }
    // Declared before dir, which is initialised from it: members are built in the order of their
    // declaration.
    TempDir tmp;
    fs::path dir{tmp.path};
};
}  // namespace

TEST_F(SaveData, EveryProgramRefusesAFolderItCannotSaveIn) {
    std::ofstream(dir / "plain") << "x";
    const std::string file = (dir / "plain").string();
    std::ofstream(dir / "ok.script") << "frames 1\n";
    const std::string script = (dir / "ok.script").string();
    struct Case {
        std::string args, env, says;
    };
    const std::vector<Case> cases = {
        {"--headless --frames 1 --data-dir " + file, "", "a file of that name is in the way"},
        {"--headless --frames 1 --data-dir " + file + "/sub", "", "cannot be created"},
        {"--headless --frames 1 --data-dir /proc", "", "cannot be written"},
        {"--headless --frames 1 --data-dir ''", "", "--data-dir: needs a folder name"},
        {"--headless --frames 1 --ads-config-url ''", "", "--ads-config-url: needs a web address"},
        {"--headless --frames 1", "env -u HOME -u XDG_DATA_HOME", "neither HOME nor XDG_DATA_HOME"},
        {"--frames 1", "env -u HOME -u XDG_DATA_HOME", "neither HOME nor XDG_DATA_HOME"},  // the window too
        {"script " + script + " --data-dir " + file, "", "a file of that name is in the way"},
        {"sim --data-dir " + file, "", "a file of that name is in the way"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env + " " + c.args);
        const Outcome r = run(c.args, c.env);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("scene:"), std::string::npos) << "nothing ran: " << r.out;
        EXPECT_EQ(r.out.find("script passed"), std::string::npos) << r.out;
    }
    EXPECT_EQ(slurp(file), "x");
}

// Runs the game twice on one folder. The first run has to move the damaged store away, start a new
// one and show the notice; the second finds a good store and stays silent.
TEST_F(SaveData, ADamagedStoreIsSetAsideAndThePlayerToldOnce) {
    // 5000 times the letter z, which lacks the header an SQLite file begins with.
    const std::string garbage(5000, '\x7a');
    std::ofstream(dir / "prefs.db", std::ios::binary) << garbage;
    // Past the loading scene (its ad configuration fetch included) into the start screen.
    const std::string args = "--headless --frames 400 --data-dir " + dir.string();
    const Outcome first = run(args);
    ASSERT_EQ(first.code, 0) << first.out;
    EXPECT_NE(first.out.find("scene: MainMenuScene"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("The save data was damaged (file is not a database) and has been reset"), std::string::npos)
        << "the log says so: " << first.out;
    EXPECT_NE(first.out.find("Notice shown: The save data was damaged and has been reset. The old file is kept as "
                             "prefs.db.damaged-"),
              std::string::npos)
        << first.out;
    // The end of the kept file's name is not known beforehand, so the folder is searched by
    // prefix.
    std::vector<fs::path> kept;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.db.damaged-", 0) == 0) kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(slurp(kept[0]), garbage) << "the old store is kept as it was";
    EXPECT_NE(first.out.find(kept[0].filename().string()), std::string::npos) << "the notice names it";
    // A new store has taken the old one's place under the same name.
    EXPECT_NE(slurp(dir / "prefs.db"), garbage);
    EXPECT_FALSE(fs::exists(dir / "prefs.db-wal")) << "at exit the store is folded into its one file";

    const Outcome second = run(args);
    ASSERT_EQ(second.code, 0) << second.out;
    EXPECT_EQ(second.out.find("damaged"), std::string::npos) << second.out;
    EXPECT_EQ(second.out.find("Notice shown"), std::string::npos) << second.out;
}

// A first copy is left running in a child process while a second is started on its folder. The
// second must give up with exit code 2, and the folder must be usable again after the first has
// ended.
TEST_F(SaveData, ASecondCopyOfTheGameOnTheSameSaveDataQuits) {
    const pid_t first = fork();
    if (first == 0) {
        const std::string d = dir.string();
        // Set in the child only; exec passes it on to the game.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        // So many frames that the copy runs until it is killed.
        execl(COURTVALE_BIN, COURTVALE_BIN, "--headless", "--frames", "100000000", "--data-dir", d.c_str(), nullptr);
        _exit(127);
    }
    // The first copy holds the store once it has made it.
    for (int i = 0; i < 600 && !fs::exists(dir / "prefs.db"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The file can appear a moment before the first copy has finished opening it, so it gets a
    // little longer.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const Outcome second = run("--headless --frames 1 --data-dir " + dir.string());
    // SIGKILL leaves the game no chance to clean up, so the last check also shows that a crashed
    // copy does not keep the store locked.
    kill(first, SIGKILL);
    // Returns once the process has really ended; without it the run below could still find the
    // store held.
    waitpid(first, nullptr, 0);
    EXPECT_EQ(second.code, 2);
    EXPECT_NE(second.out.find("in use by another running copy of the game"), std::string::npos) << second.out;
    // Once the first has gone, the store opens again.
    EXPECT_EQ(run("--headless --frames 1 --data-dir " + dir.string()).code, 0);
}

// A save that cannot be written (here the file size limit stops the store from growing) is no
// success: the run's last save fails too, and it says so and exits 1 instead of passing.
TEST_F(SaveData, ALastSaveThatFailsIsNoSuccess) {
    ASSERT_EQ(run("--headless --frames 2 --data-dir " + dir.string()).code, 0);
    const fs::path script = dir / "big.script";
    std::ofstream(script) << "set pref Big string \"" << std::string(60000, 'x') << "\"\n";
    struct Case {
        std::string args, passed;
    };
    // The script's 60,000-character preference cannot be written; a match makes more commits
    // than the limit leaves room for.
    for (const Case& c : {Case{"script " + script.string(), "script passed"}, Case{"sim --matches 1 --length 1", ""}}) {
        const Outcome r = run(c.args + " --data-dir " + dir.string(), "trap '' XFSZ; prlimit --fsize=40960 env");
        EXPECT_EQ(r.code, 1) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find("the last save failed"), std::string::npos) << c.args << "\n" << r.out;
        if (!c.passed.empty()) {
            EXPECT_EQ(r.out.find(c.passed), std::string::npos) << r.out;
        }
    }
}
