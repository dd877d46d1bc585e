// Registers the game's scenes, templates and assets, and runs frames for every kind of run.
#pragma once
#include <cstdint>
#include <string>

struct RunOptions {
    bool headless = false;
    std::string dataDir;
    uint64_t seed = 0;
    bool seedGiven = false;
    int frames = -1;  // < 0: until quit
    int fps = 60;
    // Start through the ad configuration loader (the loading scene of the game); off, the
    // loading scene hands over after a second with no ad layer (scripts, --no-ads).
    bool adsAtStart = true;
    std::string adsConfigUrl;  // empty: the "AdsConfigUrl" preference, else the local copy only
    bool analyticsOff = false;
    std::string adNetworks;    // ad network settings text (see SimulatedAdNetwork)
    // The autopilot plays the user's side of every match of the run (set after the world's reset).
    bool autopilot = false;
    // The window's size in pixels (the game's window and a script's).
    int windowWidth = 1280;
    int windowHeight = 720;
    // "low" or "high" for this run; empty: the settings screen's stored choice (high when unset).
    std::string graphics;
};

// Registers everything once per process (idempotent).
void registerGame();
// Opens the data folder and the preference store of a run (the folder of `opt.dataDir`, or the
// default one). False with `error`, a message for the player, when the run could not save: the
// folder cannot be made or written, there is no HOME to put it under, or another copy of the game
// holds the store. A damaged store is reset and the player told once (a pending notice).
bool openSaveData(const RunOptions& opt, std::string& error);
// Prepares a fresh world: resets statics, seeds the random source, opens the data folder, sets the autopilot.
void prepareWorld(const RunOptions& opt);
// Steps `frames` frames of 1/fps seconds. While a web request is pending the frames keep to real
// time, so that waits for the network (the ad configuration's patience) mean what they say.
void stepFrames(int frames, int fps);
