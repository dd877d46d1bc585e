// Display-only: runs the real game in a window, renders the match and checks the picture.
// Skipped without a display; CI runs it under xvfb-run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "platform/render/window.h"

namespace {
bool haveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    bool load(const std::string& path) {
        int n = 0;
        unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
        if (!data) return false;
        px.assign(data, data + size_t(w) * h * 4);
        stbi_image_free(data);
        return true;
    }
    int brightPixels(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
                const uint8_t* p = &px[(size_t(y) * w + x) * 4];
                n += p[0] > 230 && p[1] > 230 && p[2] > 230;
            }
        return n;
    }
    size_t distinctColours(int x0, int y0, int x1, int y1) const {
        std::set<uint32_t> s;
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
                const uint8_t* p = &px[(size_t(y) * w + x) * 4];
                s.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
            }
        return s.size();
    }
};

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
