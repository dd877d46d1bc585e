// A fresh world gives every holder of every tier its process-start value, whoever registered it.
#include <gtest/gtest.h>

#include "ads/ad_constants.h"
#include "analytics/tally_manager.h"
#include "app/game_setup.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/game_difficulty_parameters.h"
#include "game_state/game_mode_manager.h"
#include "game_state/game_stats_script.h"
#include "game_state/menu_manager.h"
#include "game_state/team_management_script.h"
#include "match/autopilot/autopilot.h"
#include "match/camera/camera_game.h"
#include "match/players/player.h"
#include "match/training/training_pop_ups.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/temp_dir.h"

namespace {
// One row per holder of static state. The two functions must disagree: `dirty` writes a value that
// `fresh` rejects, and `fresh` is true only for the value the holder has at process start. Plain
// function pointers suffice because the lambdas in the table capture nothing.
struct Holder {
    const char* name;
    void (*dirty)();
    bool (*fresh)();
};

// The start value is not always zero or empty: `selectedContinent` goes from "Asia" back to
// "America", and `oppenentPlayerWaitingToStoleBall` starts true, so its `dirty` writes false. A
// new row needs a `dirty` value that differs from the start value.
const Holder kHolders[] = {
    {"GameModeManager", [] { GameModeManager::mode = GameMode::KNOCKOUT; },
     [] { return GameModeManager::mode == GameMode::NONE; }},
    {"GameConstants", [] { GameConstants::selectedContinent = "Asia"; },
     [] { return GameConstants::selectedContinent == "America"; }},
    {"ControllerScript", [] { ControllerScript::team2Name = "Fiji"; },
     [] { return ControllerScript::team2Name.empty(); }},
    {"TeamManagementScript", [] { TeamManagementScript::NUMBER_OF_ROUNDS = 4.0f; },
     [] { return TeamManagementScript::NUMBER_OF_ROUNDS == 0.0f; }},
    {"GameStatsScript", [] { GameStatsScript::ownTeamGoals = 9; },
     [] { return GameStatsScript::ownTeamGoals == 0; }},
    {"GameDifficultyParameters", [] { GameDifficultyParameters::oppenentPlayerWaitingToStoleBall = false; },
     [] { return GameDifficultyParameters::oppenentPlayerWaitingToStoleBall; }},
    {"MenuManager", [] { MenuManager::state = MenuManager::MenuState::SETTING_MENU; },
     [] { return MenuManager::state == MenuManager::MenuState::MAIN_MENU; }},
    {"AdConstants", [] { AdConstants::adAfterPlay = 1; }, [] { return AdConstants::adAfterPlay == 0; }},
    {"TallyManager", [] { TallyManager::sink = [](const std::string&, const std::string&) {}; },
     [] { return !TallyManager::sink; }},
    {"Camera_Game", [] { Camera_Game::state = Camera_Game::CameraState::BEHIND; },
     [] { return Camera_Game::state == Camera_Game::CameraState::NORMAL; }},
    {"Player", [] { Player::playerSpeedFactor = 2.0f; }, [] { return Player::playerSpeedFactor == 0.0f; }},
    {"TrainingPopUps", [] { TrainingPopUps::state = TrainingPopUps::TutorialState::DUNK; },
     [] { return TrainingPopUps::state == TrainingPopUps::TutorialState::NO_OWNER; }},
    {"Autopilot", [] { Autopilot::enableForMatches(true); }, [] { return !Autopilot::enabledForMatches(); }},
};

class GameSetup : public ::testing::Test {
protected:
    TempDir dir;
    RunOptions opt;
    void SetUp() override {
        opt.dataDir = dir.path;
        opt.seed = 3;
        opt.seedGiven = true;
    }
    // The state touched here is static and outlives the fixture, so it is cleared for the next
    // test. `dir` is destroyed only after this returns, which puts closing the preferences ahead
    // of the end of the folder.
    void TearDown() override {
        Engine::get().reset();
        Autopilot::enableForMatches(false);
        PlayerPrefs::close();
    }
};

TEST_F(GameSetup, FreshWorldResetsEveryHolder) {
    prepareWorld(opt);
    for (const Holder& h : kHolders) h.dirty();
    // Proves that each `dirty` took effect. Without this pass, a row whose `dirty` wrote the start
    // value would satisfy the last loop even if nothing had been reset.
    for (const Holder& h : kHolders) EXPECT_FALSE(h.fresh()) << h.name << " did not change";
    prepareWorld(opt);
    for (const Holder& h : kHolders) EXPECT_TRUE(h.fresh()) << h.name << " kept its value into a fresh world";
}

// The autopilot flag is both reset and set from the options, so the request has to win over the
// reset within one `prepareWorld` call.
TEST_F(GameSetup, AutopilotAskedForSurvivesTheReset) {
    opt.autopilot = true;
    prepareWorld(opt);
    EXPECT_TRUE(Autopilot::enabledForMatches());
    // The flag is still true from the first world, so this second call shows that it follows the
    // new options and does not linger.
    opt.autopilot = false;
    prepareWorld(opt);
    EXPECT_FALSE(Autopilot::enabledForMatches());
}
}  // namespace
