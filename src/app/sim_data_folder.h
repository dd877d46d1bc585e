// The save data a simulator run plays on: the folder it was given, or a fresh temporary one that
// goes with the run, so that simulated matches never touch the player's own saves.
#pragma once
#include <string>

#include "app/game_setup.h"

class SimDataFolder {
public:
    SimDataFolder() = default;
    SimDataFolder(const SimDataFolder&) = delete;
    SimDataFolder& operator=(const SimDataFolder&) = delete;
    // A temporary folder still held (a run that stopped early) is closed and removed.
    ~SimDataFolder();

    // Opens the save data of run.dataDir; without one, of a new temporary folder
    // "courtvale-<kind>-XXXXXX", which becomes run.dataDir. False, said on stderr, when it cannot.
    bool open(RunOptions& run, const char* kind);
    bool temporary() const { return !temp_.empty(); }
    // Ends the run: the autopilot off, the world gone before the engine's systems go at exit, the
    // store saved; a temporary folder closed and removed. False, said on stderr, when the save failed.
    bool finish();

private:
    void removeTemporary();
    std::string temp_;
};
