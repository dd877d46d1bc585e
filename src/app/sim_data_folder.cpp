#include "app/sim_data_folder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "match/autopilot/autopilot.h"
#include "platform/core/core.h"
#include "platform/storage/files.h"
#include "platform/storage/player_prefs.h"

SimDataFolder::~SimDataFolder() { removeTemporary(); }

bool SimDataFolder::open(RunOptions& run, const char* kind) {
    if (run.dataDir.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("courtvale-" + std::string(kind) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "courtvale sim: cannot make a temporary data folder\n");
            return false;
        }
        temp_ = run.dataDir = pattern;
        // Removed when the run ends: nothing written there has to survive a crash.
        Files::setScratchFolder(temp_);
        // A store the caller opened elsewhere (the player's own) must not be the one the run wipes.
        PlayerPrefs::close();
    }
    if (std::string error; !openSaveData(run, error)) {
        std::fprintf(stderr, "courtvale sim: %s\n", error.c_str());
        return false;
    }
    return true;
}

bool SimDataFolder::finish() {
    Autopilot::enableForMatches(false);
    Engine::get().reset();
    const bool saved = PlayerPrefs::Save();
    if (!saved) std::fprintf(stderr, "courtvale sim: the last save failed; changes since the previous save are lost\n");
    removeTemporary();
    return saved;
}

void SimDataFolder::removeTemporary() {
    if (temp_.empty()) return;
    PlayerPrefs::close();
    std::error_code ec;
    std::filesystem::remove_all(temp_, ec);
    Files::setScratchFolder({});
    temp_.clear();
}
