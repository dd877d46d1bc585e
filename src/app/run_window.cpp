// The windowed run: the same scenes and frame loop as headless, drawn in an SDL window.
#include "app/run_window.h"

#include <cstdio>

#include "competitions/game_constants.h"
#include "competitions/game_mode_manager.h"
#include "content/content.h"
#include "match/camera_game.h"
#include "match/controller_script.h"
#include "match/team_management_script.h"
#include "platform/core/core.h"
#include "platform/render/window.h"
#include "platform/storage/data_folder.h"

namespace {
// Opponent strength of a quick match by the region's team count, as the versus screen loads it:
// defence, accuracy, quickness, rounds, the user's dunks.
struct QuickMatchRow {
    int teams;
    float defence, accuracy, quickness, rounds;
    int dunks;
};
constexpr QuickMatchRow kQuickMatchRows[] = {
    {5, 5, 4, 5, 2, 1}, {7, 5, 7, 5.4f, 4, 5}, {9, 4, 7, 6, 4, 5}, {12, 2, 9, 6.7f, 4, 6},
};
constexpr const char* kDefaultOpponentRegion = "America";
}  // namespace

void setUpQuickMatch() {
    GameModeManager::mode = GameModeManager::GameMode::QUICK_MATCH;
    GameConstants::loadMySelectedTeam();
    // The versus screen reads the user's qualities for its bars; that is what sets the user's speed.
    TeamManagementScript::getMyTeamAccuracy();
    TeamManagementScript::getMyTeamQuickness();
    ControllerScript::difficultyState = ControllerScript::DifficultyState::EASY;
    // The default opponent: the last team of the region that is not the user's own.
    GameConstants::selectedContinent = kDefaultOpponentRegion;
    const auto& teams = *ControllerScript::teamsOfRegion(kDefaultOpponentRegion);
    int opponent = static_cast<int>(teams.size()) - 1;
    if (teams[static_cast<size_t>(opponent)] == GameConstants::mySelectedTeam) --opponent;
    ControllerScript::team2 = opponent;
    ControllerScript::team2Name = teams[static_cast<size_t>(opponent)];
    for (const QuickMatchRow& r : kQuickMatchRows)
        if (r.teams == static_cast<int>(teams.size())) {
            TeamManagementScript::ENEMY_DEFENCE_VALUE = r.defence;
            TeamManagementScript::ENEMY_ACCURACY_VALUE = r.accuracy;
            TeamManagementScript::ENEMY_QUICKNESS_VALUE = r.quickness;
            TeamManagementScript::NUMBER_OF_ROUNDS = r.rounds;
            TeamManagementScript::MAP_DUNKS = r.dunks;
        }
    // The start button's placeholder until the match decides.
    ControllerScript::winningTeam = GameConstants::mySelectedTeam;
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
    if (!displayAvailable()) return kNoDisplay;
    prepareWorld(opt);
    loadStartScene(w.playMatch);
    WindowOptions wo;
    wo.width = w.width;
    wo.height = w.height;
    wo.fullscreen = w.fullscreen;
    wo.audio = w.audio;
    wo.vsync = w.vsync;
    wo.frames = opt.frames;
    wo.screenshotPath = w.screenshot;
    wo.screenshotDir = DataFolder::path();
    // Runs that stop after a number of frames step a fixed 1/fps so their pictures repeat.
    if (opt.frames >= 0) wo.fixedDt = 1.0f / static_cast<float>(opt.fps > 0 ? opt.fps : 60);
    if (w.cameraView >= 0 && w.cameraView <= 4)
        wo.onFrame = [view = w.cameraView](int) { Camera_Game::state = static_cast<Camera_Game::CameraState>(view); };
    WindowReport r = runWindow(wo);
    // Tear the world down while every engine service still exists, not in static destruction.
    std::string scene = SceneManager::activeSceneName();
    Engine::get().reset();
    if (r.result == WindowResult::NoDisplay) return kNoDisplay;
    if (r.frames > 0 && r.seconds > 0)
        std::printf("frames: %d in %.2f s, %.1f fps; draw %.2f ms/frame, step %.2f ms/frame\n", r.frames, r.seconds,
                    r.frames / r.seconds, 1000.0 * r.drawSeconds / r.frames, 1000.0 * r.stepSeconds / r.frames);
    if (r.result == WindowResult::Failed) {
        std::fprintf(stderr, "courtvale: %s\n", r.message.c_str());
        return 1;
    }
    if (!w.screenshot.empty() && !r.screenshotSaved) return 1;
    std::printf("scene: %s\n", scene.c_str());
    return 0;
}
