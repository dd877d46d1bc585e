// The windowed run: the same scenes and frame loop as headless, drawn in an SDL window.
#include "app/run_window.h"

#include <malloc.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <memory>

#include "ads/networks/ad_overlay.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "competitions/versus/versus_setup.h"
#include "content/content.h"
#include "match/camera/camera_game.h"
#include "match/hud/hudmanager_script.h"
#include "game_state/controller_script.h"
#include "game_state/team_management_script.h"
#include "platform/core/core.h"
#include "platform/graphics/graphics_settings.h"
#include "app/front_end.h"
#include "platform/storage/data_folder.h"
#include "game_state/tags.h"

void setUpQuickMatch() {
    // The default opponent: Argentina, or Brazil for a user who plays as Argentina.
    GameConstants::loadMySelectedTeam();
    const std::string opponent = GameConstants::mySelectedTeam == "Argentina" ? "Brazil" : "Argentina";
    if (!VersusSetup::setUpQuickMatch(opponent)) return;
    Debug::Logf("Quick match: {} against {}, {} rounds", GameConstants::mySelectedTeam, ControllerScript::team2Name,
                static_cast<int>(TeamManagementScript::NUMBER_OF_ROUNDS));
}

void loadStartScene(bool playMatch) {
    content::registerContent();
    if (!playMatch) {
        SceneManager::LoadSceneNow(0);
        return;
    }
    int match = SceneManager::buildIndexOf("Basket_Match");
    if (match < 0) {
        Debug::LogError("No match scene in the build list; starting from the loading scene");
        SceneManager::LoadSceneNow(0);
        return;
    }
    setUpQuickMatch();
    SceneManager::LoadSceneNow(match);
}

int runWindowed(const RunOptions& opt, const WindowRunOptions& w) {
    if (!frontend::displayAvailable()) return kNoDisplay;
    prepareWorld(opt);
    // A finished ad waits a few seconds for the player's close before it closes itself.
    AdOverlay::autoCloseAfterEnd = 4.0f;
    loadStartScene(w.playMatch);
    // A software GL driver (Mesa's llvmpipe) allocates and frees large vertex buffers on every draw;
    // keeping freed memory in the process instead of handing it back to the kernel each time saves a
    // page fault per touched page (about a quarter more frames a second on llvmpipe at 1280x720).
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_TOP_PAD, 64 << 20);
    WindowOptions wo;
    wo.width = opt.windowWidth;
    wo.height = opt.windowHeight;
    wo.fullscreen = w.fullscreen;
    wo.audio = w.audio;
    wo.vsync = w.vsync;
    wo.multisample = w.msaa;
    wo.frames = opt.frames;
    wo.screenshotPath = w.screenshot;
    wo.screenshotDir = DataFolder::path();
    // Runs that stop after a number of frames step a fixed 1/fps so their pictures repeat.
    if (opt.frames >= 0) wo.fixedDt = 1.0f / static_cast<float>(opt.fps > 0 ? opt.fps : 60);
    if (w.cameraView >= 0 && w.cameraView <= 4) {
        // Once per match, after its HUD has set its own view: the camera, its offsets and the
        // camera button's number all take the forced view.
        auto forced = std::make_shared<Handle<GameObject>>();
        wo.onFrame = [view = w.cameraView, forced](int) {
            GameObject* hud = GameObject::FindWithTag(Tags::kHudManager);
            if (!hud || forced->get() == hud) return;
            if (auto* h = hud->GetComponent<HudmanagerScript>()) {
                h->showCameraView(static_cast<Camera_Game::CameraState>(view));
                *forced = hud;
            }
        };
    }
    // The steady rate, past the first second's uploads and scene start: from frame 60 to the last.
    using WallClock = std::chrono::steady_clock;
    struct Steady {
        WallClock::time_point from, to;
        int fromFrame = -1, toFrame = -1;
    };
    auto steady = std::make_shared<Steady>();
    constexpr int kWarmUpFrames = 60;
    wo.onFrame = [inner = std::move(wo.onFrame), steady](int frame) {
        if (inner) inner(frame);
        if (frame == kWarmUpFrames) {
            steady->from = WallClock::now();
            steady->fromFrame = frame;
        } else if (frame > kWarmUpFrames) {
            steady->to = WallClock::now();
            steady->toFrame = frame;
        }
    };
    WindowReport r = frontend::runWindow(wo);
    // Tear the world down while every engine service still exists, not in static destruction.
    std::string scene = SceneManager::activeSceneName();
    Engine::get().reset();
    if (r.result == WindowResult::NoDisplay) return kNoDisplay;
    if (r.frames > 0 && r.seconds > 0)
        std::printf("frames: %d in %.2f s, %.1f fps; draw %.2f ms/frame, step %.2f ms/frame\n", r.frames, r.seconds,
                    r.frames / r.seconds, 1000.0 * r.drawSeconds / r.frames, 1000.0 * r.stepSeconds / r.frames);
    if (steady->toFrame > steady->fromFrame && steady->fromFrame >= 0) {
        const double s = std::chrono::duration<double>(steady->to - steady->from).count();
        const int n = steady->toFrame - steady->fromFrame;
        if (s > 0) std::printf("steady: %d frames in %.2f s, %.1f fps (after the first %d)\n", n, s, n / s, kWarmUpFrames);
    }
    if (r.frames > 0)
        std::printf("last frame: %d draw calls, %lld triangles (graphics %s)\n", r.drawCalls, r.triangles,
                    GraphicsSettings::name(GraphicsSettings::quality));
    if (r.result == WindowResult::Failed) {
        std::fprintf(stderr, "courtvale: %s\n", r.message.c_str());
        return 1;
    }
    if (!w.screenshot.empty() && !r.screenshotSaved) return 1;
    std::printf("scene: %s\n", scene.c_str());
    return 0;
}

namespace {
// The script thread asks for a frame or a picture; the window thread, between drawing a frame and
// showing it, does what was asked. Exactly one of the two runs at any moment.
class TurnTaking : public ScriptWindow {
public:
    enum class Ask { None, Step, Shot, Done };

    // Script thread: waits for the first drawn frame; false when the window never opened.
    bool waitForFirstTurn() {
        std::unique_lock l(m_);
        cv_.wait(l, [&] { return scriptTurn_ || closed_; });
        return scriptTurn_;
    }
    void step() override { ask(Ask::Step); }
    bool screenshot(const std::string& path, std::string& why) override {
        shotPath_ = path;
        if (!ask(Ask::Shot)) {
            why = "the window was closed";
            return false;
        }
        if (!shotOk_) why = "could not save " + path;
        return shotOk_;
    }
    void done() { ask(Ask::Done); }

    // Window thread, after each drawn frame: the script's turn until it asks for the next frame.
    void serve(const std::function<bool(const std::string&)>& save) {
        std::unique_lock l(m_);
        if (finished_) return;
        scriptTurn_ = true;
        cv_.notify_all();
        for (;;) {
            cv_.wait(l, [&] { return asked_ != Ask::None; });
            const Ask a = asked_;
            asked_ = Ask::None;
            if (a == Ask::Shot) {
                shotOk_ = save(shotPath_);
                scriptTurn_ = true;
                cv_.notify_all();
                continue;
            }
            if (a == Ask::Done) {
                finished_ = true;
                Engine::get().requestQuit();
            }
            return;
        }
    }
    // Window thread, once the loop has ended (closed by the user or never opened).
    void windowClosed() {
        std::lock_guard l(m_);
        closed_ = true;
        cv_.notify_all();
    }

private:
    // Hands the turn to the window and waits for it back; false when the window has gone.
    bool ask(Ask a) {
        std::unique_lock l(m_);
        if (closed_) {
            Engine::get().requestQuit();
            return false;
        }
        asked_ = a;
        scriptTurn_ = false;
        cv_.notify_all();
        if (a == Ask::Done) return true;
        cv_.wait(l, [&] { return scriptTurn_ || closed_; });
        if (!scriptTurn_) Engine::get().requestQuit();  // closed: the script sees the game quit
        return scriptTurn_;
    }

    std::mutex m_;
    std::condition_variable cv_;
    Ask asked_ = Ask::None;
    bool scriptTurn_ = false, closed_ = false, finished_ = false, shotOk_ = false;
    std::string shotPath_;
};
}  // namespace

int runInWindow(const RunOptions& opt, const std::function<int(ScriptWindow&)>& body, std::string& error) {
    if (!frontend::displayAvailable()) {
        error = frontend::loadError().empty() ? "no display to open a window on" : frontend::loadError();
        return 2;
    }
    SceneManager::LoadSceneNow(0);
    TurnTaking turns;
    int result = 2;
    bool ran = false;
    std::thread script([&] {
        if (!turns.waitForFirstTurn()) return;
        ran = true;
        result = body(turns);
        turns.done();
    });
    WindowOptions wo;
    wo.width = opt.windowWidth;
    wo.height = opt.windowHeight;
    wo.audio = false;
    wo.vsync = false;
    wo.fixedDt = 1.0f / static_cast<float>(opt.fps > 0 ? opt.fps : 60);
    wo.afterDraw = [&](const std::function<bool(const std::string&)>& save) { turns.serve(save); };
    WindowReport r = frontend::runWindow(wo);
    turns.windowClosed();
    script.join();
    Engine::get().reset();
    if (!ran) error = r.message.empty() ? "the window did not open" : r.message;
    return result;
}
