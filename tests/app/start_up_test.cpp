// What a start binds: headless runs never open the window libraries or curl, and a missing
// window module is reported by name when a window is asked for.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/storage/temp_dir.h"
#include "support/run_command.h"

namespace fs = std::filesystem;

namespace {
CommandResult run(const std::string& cmd) { return runCommand(cmd + " 2>&1"); }

class StartUp : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(tmp.path.empty()); }
    TempDir tmp;
    fs::path dir{tmp.path};
};
}  // namespace

TEST_F(StartUp, HeadlessRunsOpenNeitherTheWindowLibrariesNorCurl) {
    const CommandResult r = run("LD_DEBUG=files ASAN_OPTIONS=detect_leaks=0 " + std::string(COURTVALE_BIN) +
                          " --headless --no-ads --frames 2 --data-dir " + (dir / "data").string());
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_NE(r.out.find("libsqlite3"), std::string::npos) << "no loader report:\n" << r.out;
    for (const char* lib : {"libSDL2", "libGL", "libGLEW", "libcurl", "courtvale_window"})
        EXPECT_EQ(r.out.find(lib), std::string::npos) << lib << " was opened";
}

TEST_F(StartUp, AMissingWindowModuleIsNamedWhenAWindowIsWanted) {
    // The binary alone, without the module that sits beside it in the build.
    const fs::path bin = dir / "courtvale";
    fs::copy_file(COURTVALE_BIN, bin);
    const std::string script = (dir / "one.script").string();
    ASSERT_EQ(run("printf 'frames 1\\n' > " + script).code, 0);
    const CommandResult w = run("ASAN_OPTIONS=detect_leaks=0 " + bin.string() + " script " + script + " --window");
    EXPECT_EQ(w.code, 2) << w.out;
    EXPECT_NE(w.out.find("the window module could not be opened"), std::string::npos) << w.out;
    // Headless, the same binary runs as ever.
    const CommandResult h = run("ASAN_OPTIONS=detect_leaks=0 " + bin.string() + " script " + script);
    EXPECT_EQ(h.code, 0) << h.out;
}
