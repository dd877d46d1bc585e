// `courtvale sim`: whole matches played headless, one JSON line per match. Each starts in the menu
// scene and presses the real buttons: main menu, quick game, the versus screen (its line-up and
// back, the difficulty, play), the match with the autopilot, its summaries, the line-up after it,
// the result screen's play, and the main menu again.
#pragma once
#include <optional>
#include <string>

#include "app/game_setup.h"
#include "game_state/controller_script.h"
#include "match/autopilot/autopilot.h"

namespace CLI {
class App;
}

struct SimOptions {
    int matches = 1;
    int length = 0;  // stored match length 1..5; 0 keeps the stored value
    std::string mode = "QUICK_MATCH";
    std::string opponent;  // a team name; empty draws one as the versus screen does
    std::optional<float> defence, accuracy, quickness;
    std::optional<int> rounds, dunks;
    // The user's side as the team screens store it: "REGION:INDEX" (index from 0 in the region's
    // list), the kit 1..12, and the bought accuracy and quickness.
    std::string team;
    std::optional<int> kit;
    std::optional<float> myAccuracy, myQuickness;
    float pauseEvery = 0.0f;  // seconds of play between pause menu visits; 0 never
    bool events = false;      // print each match's events after its line
    int jobs = 0;             // worker processes; 0: the available cores (1 with a data folder)
    // Play with the ad controller as the game has it (the local configuration applied at once),
    // and count each match's ad labels from the analytics file.
    bool ads = false;
    // Pressed on the versus screen before the start.
    ControllerScript::DifficultyState difficulty = ControllerScript::DifficultyState::EASY;
    // A whole competition instead of single matches (knockout, ladder, league, worldmap, story).
    std::string career;
    // Who plays the user's side: the expert autopilot or the novice, who sees only the screen.
    Autopilot::Pilot pilot = Autopilot::Pilot::Expert;
    // After the match lines, one line of figures over all of them.
    bool summary = false;
};

// Adds the sim's options to its subcommand.
void addSimOptions(CLI::App& sim, SimOptions& o);

// Plays the matches with seeds run.seed, run.seed + 1, ... (1 when none was given) and prints one
// line each. Without a data folder the matches run in a fresh temporary one. Exit code 0 when
// every match finished, 1 when one did not, 2 for bad options.
int runSim(const SimOptions& o, RunOptions run);
