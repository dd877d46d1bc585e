// courtvale: the game in a window, or headless runs (demo, sim, script) from the command line.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <limits>

#include "app/ads_tool.h"
#include "app/cli_checks.h"
#include "app/game_setup.h"
#include "app/run_sim.h"
#include "app/run_window.h"
#include "app/script_runner.h"
#include "platform/core/core.h"
#include "app/front_end.h"
#include "platform/storage/player_prefs.h"

namespace {
// The save at exit is the last chance to keep the session: when it fails the run says so and
// does not report success.
int savedAtExit(int code) {
    if (PlayerPrefs::Save()) return code;
    std::fprintf(stderr, "courtvale: the last save failed; changes since the previous save are lost\n");
    return code == 0 ? 1 : code;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Courtvale - five-a-side basketball"};
    RunOptions opt;
    app.add_flag("--headless", opt.headless, "Run without a window");
    // An empty folder is an error, never the default folder.
    app.add_option("--data-dir", opt.dataDir, "Folder for save data")->check(cli::nonEmpty("folder name"));
    app.add_option("--seed", opt.seed, "Seed of the random source")
        ->check(cli::wholeIn(0, std::numeric_limits<uint64_t>::max()))
        ->each([&](const std::string&) { opt.seedGiven = true; });
    app.add_option("--frames", opt.frames, "Run this many frames, then exit")
        ->check(cli::wholeIn(0, std::numeric_limits<int>::max()));
    app.add_option("--fps", opt.fps, "Fixed frame rate of headless runs")->check(cli::wholeIn(1, 1000));
    app.add_option("--ads-config-url", opt.adsConfigUrl, "Fetch the ad configuration from this http(s) address")
        ->check(cli::nonEmpty("web address"));
    app.add_flag("!--no-ads", opt.adsAtStart, "Start without the ad layer");
    app.add_flag("--analytics-off", opt.analyticsOff, "Write no analytics events");
    app.add_option("--ad-networks", opt.adNetworks, "Ad network settings, e.g. \"A.rewarded.fill=0;*.*.latency=1\"");
    std::string size;
    app.add_option("--size", size, "Window size in pixels, WIDTHxHEIGHT (default 1280x720)")
        ->check([](const std::string& s) -> std::string {
            int w = 0, h = 0;
            char x = 0, rest = 0;
            if (std::sscanf(s.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x' || w < 320 ||
                h < 240 || w > 7680 || h > 4320)
                return "a size WIDTHxHEIGHT from 320x240 to 7680x4320, such as 2340x1080";
            return "";
        })
        ->each([&](const std::string& s) { std::sscanf(s.c_str(), "%dx%d", &opt.windowWidth, &opt.windowHeight); });
    app.add_option("--graphics", opt.graphics, "Graphics setting: low (blob shadows, half the crowd) or high")
        ->check(CLI::IsMember({"low", "high"}));
    WindowRunOptions win;
    app.add_flag("--play-match", win.playMatch, "Open the match scene directly as a quick match");
    app.add_option("--screenshot", win.screenshot, "Save the last frame as a PNG (with --frames)")
        ->check(cli::nonEmpty("file name"));
    app.add_option("--camera-view", win.cameraView, "The view each match starts in: 0 above, 1 side, 2 far, 3 behind the holder, 4 low")->check(cli::wholeIn(0, 4));
    app.add_flag("--fullscreen", win.fullscreen, "Start in full screen (F11 toggles)");
    app.add_flag("!--no-audio", win.audio, "Play no sound");
    app.add_flag("!--no-vsync", win.vsync, "Draw as fast as possible");
    app.add_option("--msaa", win.msaa, "Samples per pixel, 0 for none (default: 4 on a GPU, none in software)")
        ->check(cli::wholeIn(0, 16));
    std::string scriptFile;
    auto* script = app.add_subcommand("script", "Run an automation script (headless unless --window)");
    script->add_option("FILE", scriptFile, "Script file")->required()->check(cli::nonEmpty("file name"));
    bool scriptWithAds = false;
    script->add_flag("--with-ads", scriptWithAds, "Start through the ad configuration loader as the game does");
    bool scriptWindow = false;
    script->add_flag("--window", scriptWindow, "Run the script in a window, where screenshots are taken");
    script->fallthrough();
    SimOptions simOpt;
    auto* sim = app.add_subcommand("sim", "Play whole matches headless with the autopilot; one JSON line each");
    addSimOptions(*sim, simOpt);
    sim->fallthrough();
    AdsToolOptions toolOpt;
    auto* tool = app.add_subcommand("ads-tool", "The ad configuration's authoring tool: load, save or mail it");
    addAdsToolOptions(*tool, toolOpt);
    bool demo = false;
    app.add_flag("--demo", demo, "Play a quick match with the autopilot steering the user's side");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version print and succeed; every refused option is exit code 2.
        return app.exit(e) == 0 ? 0 : 2;
    }
    if (*tool) return runAdsTool(toolOpt);
    // The autopilot steers the user's side of every match of the run (scripts too).
    if (demo) opt.autopilot = true;
    // The simulator makes its own folder when none is given.
    if (*sim) return runSim(simOpt, opt);
    // A script without a folder of its own runs on a fresh temporary one, never on the player's saves.
    if (*script && opt.dataDir.empty()) {
        opt.adsAtStart = scriptWithAds;
        return runScript(scriptFile, opt, scriptWindow);
    }
    // A run that cannot save says why and stops, rather than letting the player lose a session.
    if (std::string error; !openSaveData(opt, error)) {
        std::fprintf(stderr, "courtvale: %s\n", error.c_str());
        // A player who started the game expects a window: say it there too. Timed runs are automated.
        if (!*script && !opt.headless && opt.frames < 0) frontend::showStartupError(error);
        return 2;
    }
    if (*script) {
        // Scripts start from the loading scene's plain hand-over unless they ask for the ad layer.
        opt.adsAtStart = scriptWithAds;
        return runScript(scriptFile, opt, scriptWindow);
    }
    if (demo) win.playMatch = true;

    if (!opt.headless) {
        int code = runWindowed(opt, win);
        if (code != kNoDisplay) return savedAtExit(code);
        std::fprintf(stderr, "courtvale: no display available; running the headless demo match instead\n");
        win.playMatch = true;
    }
    // Headless with no frame count: one demo match, reported like the simulator's.
    if (opt.frames < 0) return runSim(SimOptions{}, opt);
    prepareWorld(opt);
    loadStartScene(win.playMatch);
    stepFrames(opt.frames, opt.fps);
    Engine::get().sendApplicationQuit();
    const int code = savedAtExit(0);
    std::printf("scene: %s\n", SceneManager::activeSceneName().c_str());
    return code;
}
