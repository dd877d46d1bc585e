// Display-only: runs the real game in a window, renders the match and checks the picture.
// Skipped without a display; CI runs it under xvfb-run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "picture.h"
#include "platform/render/window.h"

namespace {
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveDisplay()) GTEST_SKIP() << "no display";
        dir = std::filesystem::temp_directory_path() / ("courtvale-window-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    int run(const std::string& args) {
        // The GL driver's own allocations at exit are not ours to chase.
        std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + std::string(COURTVALE_BIN) + " --data-dir " + dir.string() +
                          " --seed 3 --no-audio " + args + " > " + (dir / "out.txt").string() + " 2>&1";
        return std::system(cmd.c_str());
    }
    std::filesystem::path dir;
};

TEST_F(WindowTest, MatchRendersCourtAndHud) {
    std::string shot = (dir / "shot.png").string();
    ASSERT_EQ(run("--play-match --frames 300 --screenshot " + shot), 0);
    Picture p;
    ASSERT_TRUE(p.load(shot));
    EXPECT_EQ(p.w, 1280);
    EXPECT_EQ(p.h, 720);
    // A lit 3D scene has many shades; a blank or flat frame has a handful.
    EXPECT_GT(p.distinctColours(0, 0, p.w, p.h), 500u);
    // The lower half is court floor, not clear colour.
    EXPECT_GT(p.distinctColours(0, p.h / 2, p.w, p.h), 100u);
    // The HUD's score and clock labels print white text at the top centre.
    EXPECT_GT(p.brightPixels(p.w / 2 - 200, 0, p.w / 2 + 200, p.h / 6), 200);
}

TEST_F(WindowTest, ScreenshotNeedsAWritablePlace) {
    // A path under a file cannot be written: the run says so with its exit code.
    std::filesystem::path blocker = dir / "file";
    { std::FILE* f = std::fopen(blocker.c_str(), "w"); std::fclose(f); }
    EXPECT_NE(run("--play-match --frames 2 --screenshot " + (blocker / "shot.png").string()), 0);
    EXPECT_FALSE(std::filesystem::exists(blocker / "shot.png"));
}
}  // namespace

TEST(PngWriter, RefusesMissingPixels) {
    EXPECT_FALSE(savePng("/tmp/never.png", 4, 4, std::vector<uint8_t>(3)));
    EXPECT_FALSE(savePng("/tmp/never.png", 0, 4, {}));
}

// The old writer opened "FILE.tmp" plainly: a link planted there took the picture out of the folder.
TEST(PngWriter, WritesLikeASaveNeverThroughAPlantedLink) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("courtvale-png-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path shot = dir / "shot.png", outside = dir / "outside.txt";
    { std::FILE* f = std::fopen(outside.c_str(), "w"); std::fputs("not yours", f); std::fclose(f); }
    fs::create_symlink(outside, dir / "shot.png.tmp");
    ASSERT_TRUE(savePng(shot.string(), 2, 2, std::vector<uint8_t>(16, 200)));
    EXPECT_EQ(fs::file_size(outside), 9u) << "the planted link's target is untouched";
    EXPECT_GT(fs::file_size(shot), 8u);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(shot)));
    fs::remove_all(dir);
}
