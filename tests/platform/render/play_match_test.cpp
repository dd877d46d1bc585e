// The quick match that --play-match opens, run in this process: its session, and in a window (display
// only) the HUD drawn where its widgets are and mouse, touch and keys reaching it through SDL's event queue.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "picture.h"

// The program's sources are not in a library; the windowed run's set-up is compiled in here.
#include "app/run_window.cpp"
#include "front_end_linked.h"

#include "match/state/in_game_state.h"
#include "match/ball_and_hoops/sphere.h"
#include "platform/input/input.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/ui.h"

namespace {

std::string labelText(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    UILabel* l = go ? go->GetComponent<UILabel>() : nullptr;
    return l ? l->text() : "<no label " + path + ">";
}

class PlayMatchTest : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("courtvale-playmatch-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Each test starts from an empty store, like a first launch.
        PlayerPrefs::close();
        RunOptions opt;
        opt.dataDir = dir.string();
        opt.seed = 11;
        opt.seedGiven = true;
        prepareWorld(opt);
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        Engine::get().reset();
        PlayerPrefs::close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

TEST_F(PlayMatchTest, SessionIsAWholeQuickMatch) {
    struct Case {
        const char* region;
        int team;  // -1: nothing stored
        const char* user;
        const char* opponent;
    } cases[] = {
        {"", -1, "BRA", "ARG"},
        {"America", 8, "ARG", "BRA"},  // never against itself
        {"Europe", 0, nullptr, "ARG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region);
        Engine::get().reset();
        StaticResets::resetAll();
        PlayerPrefs::DeleteAll();
        if (c.team >= 0) GameConstants::saveMySelectedTeam(c.region, c.team);
        loadStartScene(true);
        stepFrames(2, 60);
        ASSERT_EQ(SceneManager::activeSceneName(), "Basket_Match");
        EXPECT_EQ(GameModeManager::mode, GameModeManager::GameMode::QUICK_MATCH);
        // America's nine teams give the opponent row of four rounds and five dunks.
        EXPECT_EQ(TeamManagementScript::NUMBER_OF_ROUNDS, 4.0f);
        EXPECT_EQ(labelText("DunkNo"), "5");
        EXPECT_EQ(labelText("Timer"), "80:00");
        if (c.user) {
            EXPECT_EQ(labelText("Team1Name"), c.user);
        }
        EXPECT_FALSE(labelText("Team1Name").empty());
        EXPECT_EQ(labelText("Team2Name"), c.opponent);
        EXPECT_NE(GameConstants::mySelectedTeam, ControllerScript::team2Name);
        // The match's own result code names the opponent from the session.
        EXPECT_EQ(ControllerScript::getTeamNameInt(ControllerScript::team2), ControllerScript::team2Name);
    }
}

TEST_F(PlayMatchTest, FirstRoundEndsInItsSummaryNotTheMatchEnd) {
    loadStartScene(true);
    // A round is 20 clock minutes of open play; give it ample game time. Holding pass takes
    // every throw-in of ours, as a player would.
    InputSource::keyDown(KeyCode::Z);
    GameObject* summary = nullptr;
    for (int s = 0; s < 900 && !summary; ++s) {
        stepFrames(60, 60);
        summary = GameObject::Find("SummaryMenu(Clone)");
        if (!summary) {
            const std::string t = labelText("Timer");
            ASSERT_NE(t[0], '-') << "the clock ran past the match length";
        }
    }
    ASSERT_NE(summary, nullptr) << "no round ended; clock " << labelText("Timer");
    stepFrames(2, 60);
    EXPECT_EQ(labelText("SummaryMenu(Clone)/Background/Content/Title"), "Round 1");
    EXPECT_EQ(labelText("Timer").substr(0, 3), "60:");
}

// --- In a window -------------------------------------------------------------------------------

// SDL events as the window system would send them, at screen pixels (y up) of the drawable.
struct Pusher {
    static SDL_Window* window() { return SDL_GL_GetCurrentWindow(); }
    static Vector2 toWindow(Vector2 screen) {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window(), &ww, &wh);
        SDL_GL_GetDrawableSize(window(), &dw, &dh);
        return {screen.x * ww / float(dw), (dh - screen.y) * wh / float(dh)};
    }
    static void mouse(Uint32 type, Vector2 screen) {
        Vector2 p = toWindow(screen);
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window());
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(p.x);
        e.button.y = static_cast<Sint32>(p.y);
        SDL_PushEvent(&e);
    }
    static void key(Uint32 type, SDL_Keycode k) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(window());
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
    }
    static void pad(Uint32 type, SDL_GameControllerButton b) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.which = 0;
        e.cbutton.button = static_cast<Uint8>(b);
        e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    static void finger(Uint32 type, Vector2 screen) {
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(window(), &dw, &dh);
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        e.tfinger.x = screen.x / dw;
        e.tfinger.y = 1.0f - screen.y / dh;
        e.tfinger.pressure = 1.0f;
        SDL_PushEvent(&e);
    }
};

Vector2 screenPoint(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    auto p = go ? UICamera::screenPointOf(go) : std::nullopt;
    EXPECT_TRUE(p.has_value()) << path;
    return p.value_or(Vector2(-1.0f));
}

Sphere* ball() {
    GameObject* go = GameObject::FindWithTag("Ball");
    return go ? go->GetComponent<Sphere>() : nullptr;
}

// Runs the match in a window, calling the step registered for a frame after that frame's update.
// Events pushed in one frame's step are read at the start of the next.
WindowReport runScripted(std::map<int, std::function<void()>> steps, const std::string& shot = "",
                         bool audio = false) {
    WindowOptions wo;
    wo.audio = audio;
    wo.vsync = false;
    wo.fixedDt = 1.0f / 60.0f;
    wo.frames = steps.empty() ? 1 : steps.rbegin()->first + 1;
    wo.screenshotPath = shot;
    wo.onFrame = [&steps](int frame) {
        if (auto it = steps.find(frame); it != steps.end()) it->second();
    };
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver and D-Bus keep allocations to process exit and are unloaded before the
    // leak check could name them; the game's own objects are checked by the headless tests.
    __lsan::ScopedDisabler driverAllocations;
#endif
    return runWindow(wo);
}


class WindowedMatchTest : public PlayMatchTest {
protected:
    void SetUp() override {
        if (!haveDisplay()) GTEST_SKIP() << "no display";
        PlayMatchTest::SetUp();
        loadStartScene(true);
    }
    // A fresh world and match, the same seed each time.
    void restart() {
        Engine::get().reset();
        StaticResets::resetAll();
        PlayerPrefs::DeleteAll();
        Random::seed(11);
    }
};

// RMS of each tenth of a second of 16-bit stereo at 44.1 kHz.
std::vector<double> loudness(const std::string& path) {
    std::vector<double> out;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    std::vector<int16_t> buf(4410 * 2);
    while (std::fread(buf.data(), sizeof(int16_t), buf.size(), f) == buf.size()) {
        double sum = 0;
        for (int16_t v : buf) sum += double(v) * v;
        out.push_back(std::sqrt(sum / buf.size()));
    }
    std::fclose(f);
    return out;
}

TEST_F(WindowedMatchTest, HudIsDrawnWhereItsWidgetsAre) {
    // Two runs of the same seeded match: one frame with the HUD, the same frame without it.
    const std::string with = (dir / "with.png").string(), without = (dir / "without.png").string();
    struct Box {
        std::string name;
        Vector2 centre, half;
    };
    std::vector<Box> boxes;
    const int last = 120;
    WindowReport a = runScripted({{last, [&] {
                                       for (const char* n : {"PauseButton", "CameraButton", "MobileJoystick",
                                                             "HudScores/Panel", "ShootButton", "TapShootButton"}) {
                                           GameObject* go = GameObject::Find(n);
                                           ASSERT_NE(go, nullptr) << n;
                                           auto* wdg = go->GetComponent<UIWidget>();
                                           ASSERT_NE(wdg, nullptr) << n;
                                           Vector2 half = wdg->size() * 0.5f * UIRoot::pixelsPerUnit();
                                           boxes.push_back({n, screenPoint(n), half});
                                       }
                                   }}},
                                 with);
    ASSERT_EQ(a.result, WindowResult::FramesDone) << a.message;
    restart();
    loadStartScene(true);
    WindowReport b = runScripted({{last, [] { GameObject::FindWithTag("HUD")->SetActive(false); }}}, without);
    ASSERT_EQ(b.result, WindowResult::FramesDone) << b.message;

    Picture pa, pb;
    ASSERT_TRUE(pa.load(with));
    ASSERT_TRUE(pb.load(without));
    ASSERT_EQ(pa.w, pb.w);
    ASSERT_EQ(pa.h, pb.h);
    auto differs = [&](int x, int y) {
        const uint8_t *p = pa.at(x, y), *q = pb.at(x, y);
        return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24;
    };
    auto inBoxes = [&](int x, int y) {
        for (const Box& b : boxes)
            if (std::fabs(x - b.centre.x) <= b.half.x + 3 && std::fabs(y - b.centre.y) <= b.half.y + 3) return true;
        return false;
    };
    for (const Box& box : boxes) {
        int changed = 0, total = 0;
        for (int y = int(box.centre.y - box.half.y); y < int(box.centre.y + box.half.y); ++y)
            for (int x = int(box.centre.x - box.half.x); x < int(box.centre.x + box.half.x); ++x) {
                if (x < 0 || y < 0 || x >= pa.w || y >= pa.h) continue;
                ++total;
                changed += differs(x, y);
            }
        // Translucent parts over a dark backdrop change little; the icons and text change a lot.
        EXPECT_GT(changed, std::max(100, total / 50)) << box.name << " is not drawn where it stands";
    }
    // The 3D scene under the HUD is the same frame in both runs: other widgets (labels, the
    // action buttons) may differ, but the court's middle, where no widget stands, does not.
    int strays = 0;
    for (int y = pa.h / 3; y < pa.h * 2 / 3; ++y)
        for (int x = pa.w / 4; x < pa.w * 3 / 4; ++x) strays += !inBoxes(x, y) && differs(x, y);
    EXPECT_LT(strays, 50);
}

TEST_F(WindowedMatchTest, MouseTouchAndKeysReachTheHud) {
    std::map<int, std::function<void()>> s;
    int f = 30;
    // Arrows and WASD feed the stick axes.
    struct KeyAxis {
        SDL_Keycode key;
        const char* axis;
        float value;
    } keyAxes[] = {
        {SDLK_LEFT, "Horizontal", -1}, {SDLK_RIGHT, "Horizontal", 1}, {SDLK_UP, "Vertical", 1},
        {SDLK_DOWN, "Vertical", -1},   {SDLK_a, "Horizontal", -1},    {SDLK_d, "Horizontal", 1},
        {SDLK_w, "Vertical", 1},       {SDLK_s, "Vertical", -1},
    };
    for (const KeyAxis& k : keyAxes) {
        s[f] = [k] { Pusher::key(SDL_KEYDOWN, k.key); };
        s[f + 1] = [k] {
            EXPECT_EQ(Input::GetAxisRaw(k.axis), k.value) << SDL_GetKeyName(k.key);
            Pusher::key(SDL_KEYUP, k.key);
        };
        s[f + 2] = [k] { EXPECT_EQ(Input::GetAxisRaw(k.axis), 0.0f) << SDL_GetKeyName(k.key); };
        f += 3;
    }
    // Z held passes, X held is the hold-to-shoot button, Space released blocks.
    s[f] = [] {
        Pusher::key(SDL_KEYDOWN, SDLK_z);
        Pusher::key(SDL_KEYDOWN, SDLK_x);
        Pusher::key(SDL_KEYDOWN, SDLK_SPACE);
    };
    s[f + 1] = [] {
        ASSERT_NE(ball(), nullptr);
        EXPECT_TRUE(ball()->bPassButton);
        EXPECT_TRUE(ball()->bShootButton);
        EXPECT_TRUE(ball()->shootButtonEnded);
        EXPECT_FALSE(ball()->bBlockButton);
        Pusher::key(SDL_KEYUP, SDLK_z);
        Pusher::key(SDL_KEYUP, SDLK_x);
        Pusher::key(SDL_KEYUP, SDLK_SPACE);
    };
    s[f + 2] = [] {
        EXPECT_FALSE(ball()->bPassButton);
        EXPECT_FALSE(ball()->bShootButton);
        EXPECT_FALSE(ball()->shootButtonEnded);
        EXPECT_TRUE(ball()->bBlockButton);
    };
    f += 3;
    // V tapped is the tap-to-shoot button: the flag stays for a second.
    s[f] = [] { Pusher::key(SDL_KEYDOWN, SDLK_v); };
    s[f + 1] = [] { Pusher::key(SDL_KEYUP, SDLK_v); };
    s[f + 2] = [] { EXPECT_TRUE(ball()->shootButtonEnded); };
    s[f + 80] = [] { EXPECT_FALSE(ball()->shootButtonEnded); };
    f += 81;
    // Escape opens the pause menu and closes it again.
    s[f] = [] { Pusher::key(SDL_KEYDOWN, SDLK_ESCAPE); };
    s[f + 1] = [] { Pusher::key(SDL_KEYUP, SDLK_ESCAPE); };
    s[f + 3] = [] {
        EXPECT_NE(GameObject::Find("PauseMenu(Clone)"), nullptr);
        EXPECT_EQ(Time::timeScale, 0.0f);
        Pusher::key(SDL_KEYDOWN, SDLK_ESCAPE);
    };
    s[f + 4] = [] { Pusher::key(SDL_KEYUP, SDLK_ESCAPE); };
    s[f + 6] = [] {
        EXPECT_EQ(GameObject::Find("PauseMenu(Clone)"), nullptr);
        EXPECT_EQ(Time::timeScale, 1.0f);
    };
    f += 7;
    // A game controller's face buttons are the four action keys, Back and Start the back key.
    struct PadKey {
        SDL_GameControllerButton button;
        KeyCode key;
    } padKeys[] = {
        {SDL_CONTROLLER_BUTTON_A, KeyCode::Space}, {SDL_CONTROLLER_BUTTON_B, KeyCode::Z},
        {SDL_CONTROLLER_BUTTON_X, KeyCode::X},     {SDL_CONTROLLER_BUTTON_Y, KeyCode::C},
        {SDL_CONTROLLER_BUTTON_BACK, KeyCode::Escape}, {SDL_CONTROLLER_BUTTON_START, KeyCode::Escape},
    };
    for (const PadKey& p : padKeys) {
        s[f] = [p] { Pusher::pad(SDL_CONTROLLERBUTTONDOWN, p.button); };
        s[f + 1] = [p] {
            EXPECT_TRUE(Input::GetKey(p.key)) << keyName(p.key);
            Pusher::pad(SDL_CONTROLLERBUTTONUP, p.button);
        };
        s[f + 2] = [p] { EXPECT_FALSE(Input::GetKey(p.key)) << keyName(p.key); };
        f += 3;
    }
    // Y is C, whose release is the tap shot: let its second pass before the shoot button.
    f += 70;
    // The hold-to-shoot button holds the shot flag while the mouse button is down.
    s[f] = [] { Pusher::mouse(SDL_MOUSEBUTTONDOWN, screenPoint("ShootButton")); };
    s[f + 1] = [] {
        EXPECT_TRUE(ball()->shootButtonEnded);
        Pusher::mouse(SDL_MOUSEBUTTONUP, screenPoint("ShootButton"));
    };
    s[f + 2] = [] { EXPECT_FALSE(ball()->shootButtonEnded); };
    f += 3;
    // C released is the tap shot: the flag stays for a second.
    s[f] = [] { Pusher::key(SDL_KEYDOWN, SDLK_c); };
    s[f + 1] = [] { Pusher::key(SDL_KEYUP, SDLK_c); };
    s[f + 2] = [] { EXPECT_TRUE(ball()->shootButtonEnded); };
    s[f + 80] = [] { EXPECT_FALSE(ball()->shootButtonEnded); };
    f += 81;
    // A finger on the stick drags the axes; lifting it centres them.
    s[f] = [] { Pusher::finger(SDL_FINGERDOWN, screenPoint("MobileJoystick")); };
    s[f + 1] = [] {
        Pusher::finger(SDL_FINGERMOTION, screenPoint("MobileJoystick") + Vector2(80, 0) * UIRoot::pixelsPerUnit());
    };
    s[f + 3] = [] {
        EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), 0.5f, 0.03f);
        EXPECT_NEAR(Input::GetAxisRaw("Vertical"), 0.0f, 0.03f);
        Pusher::finger(SDL_FINGERUP, screenPoint("MobileJoystick") + Vector2(80, 0) * UIRoot::pixelsPerUnit());
    };
    s[f + 5] = [] { EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f); };
    f += 6;
    // A click on the pause button opens the pause menu and stops time; its resume button goes on.
    s[f] = [] {
        EXPECT_EQ(GameObject::Find("PauseMenu(Clone)"), nullptr);
        Pusher::mouse(SDL_MOUSEBUTTONDOWN, screenPoint("PauseButton"));
    };
    s[f + 1] = [] { Pusher::mouse(SDL_MOUSEBUTTONUP, screenPoint("PauseButton")); };
    s[f + 3] = [] {
        EXPECT_NE(GameObject::Find("PauseMenu(Clone)"), nullptr);
        EXPECT_EQ(Time::timeScale, 0.0f);
        Pusher::mouse(SDL_MOUSEBUTTONDOWN, screenPoint("PauseMenu(Clone)/Panel/ResumeButton"));
    };
    s[f + 4] = [] { Pusher::mouse(SDL_MOUSEBUTTONUP, screenPoint("PauseMenu(Clone)/Panel/ResumeButton")); };
    s[f + 7] = [] {
        EXPECT_EQ(GameObject::Find("PauseMenu(Clone)"), nullptr);
        EXPECT_EQ(Time::timeScale, 1.0f);
    };
    WindowReport r = runScripted(std::move(s));
    EXPECT_EQ(r.result, WindowResult::FramesDone) << r.message;
}
TEST_F(WindowedMatchTest, SoundComesOutAndObeysTheSetting) {
    // SDL's disk driver writes what the device would play, in real time.
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        restart();
        ControllerScript::toggleSoundOnOff(soundOn);
        loadStartScene(true);
        const std::string raw = (dir / (soundOn ? "on.raw" : "off.raw")).string();
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
        WindowReport r = runScripted({{240, [] {}}}, "", true);
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        ASSERT_EQ(r.result, WindowResult::FramesDone) << r.message;
        std::vector<double> rms = loudness(raw);
        ASSERT_GE(rms.size(), 10u) << "the audio device wrote almost nothing";
        std::vector<double> sorted = rms;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted[sorted.size() / 2], loudest = sorted.back();
        if (soundOn) {
            // The crowd loop runs under everything; the kick-off whistle stands out of it.
            EXPECT_GT(median, 300.0);
            EXPECT_GT(loudest, 3.0 * median);
        } else {
            EXPECT_LT(loudest, 1.0);
        }
    }
}
}  // namespace

namespace {
TEST_F(WindowedMatchTest, ALabelDrawsAtTheScaleOfItsParent) {
    // Two white labels on black, the same text: one at full size, one in a group scaled to half
    // (as a panel's text while the panel grows in). The half one covers about a quarter.
    const std::string shot = (dir / "scaled.png").string();
    WindowReport r = runScripted({{5,
                                   [] {
                                       GameObject* root = ui::makeRoot("ScaleProbe");
                                       for (float x : {-450.0f, 450.0f}) {
                                           UISprite* back = ui::makeSprite(root, "Back", "White", {700, 400}, {x, 0}, 40);
                                           back->setColor({0, 0, 0, 1});
                                       }
                                       ui::makeLabel(root, "Full", "WWWWWW", 90, {-450, 0}, 41);
                                       GameObject* half = ui::makeObject(root, "Half", {450, 0});
                                       half->transform().setLocalScale({0.5f, 0.5f, 1.0f});
                                       ui::makeLabel(half, "Text", "WWWWWW", 90, {0, 0}, 41);
                                   }},
                                  {8, [] {}}},
                                 shot);
    ASSERT_EQ(r.result, WindowResult::FramesDone) << r.message;
    Picture p;
    ASSERT_TRUE(p.load(shot));
    // The two backdrops, in screen pixels (the reference 1920 x 1080 drawn at the window's size).
    const float k = p.w / 1920.0f;
    auto region = [&](float cx) {
        const int x0 = int(p.w / 2 + (cx - 340) * k), x1 = int(p.w / 2 + (cx + 340) * k);
        const int y0 = int(p.h / 2 - 190 * k), y1 = int(p.h / 2 + 190 * k);
        return p.brightPixels(x0, y0, x1, y1);
    };
    const int full = region(-450), half = region(450);
    ASSERT_GT(full, 500);
    EXPECT_NEAR(double(half) / full, 0.25, 0.1);
}
}  // namespace
