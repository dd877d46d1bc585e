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
};

// Registers everything once per process (idempotent).
void registerGame();
// Prepares a fresh world: resets statics, seeds the random source, opens the data folder.
void prepareWorld(const RunOptions& opt);
// Steps `frames` frames of 1/fps seconds.
void stepFrames(int frames, int fps);
