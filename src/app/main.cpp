// courtvale: the game in a window, or headless runs (demo, sim, script) from the command line.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/game_setup.h"
#include "app/script_runner.h"
#include "platform/core/core.h"
#include "platform/storage/player_prefs.h"

int main(int argc, char** argv) {
    CLI::App app{"Courtvale - five-a-side basketball"};
    RunOptions opt;
    app.add_flag("--headless", opt.headless, "Run without a window");
    app.add_option("--data-dir", opt.dataDir, "Folder for save data");
    app.add_option("--seed", opt.seed, "Seed of the random source")->each([&](const std::string&) { opt.seedGiven = true; });
    app.add_option("--frames", opt.frames, "Run this many frames, then exit");
    app.add_option("--fps", opt.fps, "Fixed frame rate of headless runs")->check(CLI::Range(1, 1000));
    std::string scriptFile;
    auto* script = app.add_subcommand("script", "Run an automation script headless");
    script->add_option("FILE", scriptFile, "Script file")->required();
    script->fallthrough();
    CLI11_PARSE(app, argc, argv);
    if (*script) return runScript(scriptFile, opt);

    prepareWorld(opt);
    SceneManager::LoadSceneNow(0);
    int frames = opt.frames >= 0 ? opt.frames : 60 * 60;
    stepFrames(frames, opt.fps);
    Engine::get().sendApplicationQuit();
    PlayerPrefs::Save();
    std::printf("scene: %s\n", SceneManager::activeSceneName().c_str());
    return 0;
}
