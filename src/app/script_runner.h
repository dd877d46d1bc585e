// Automation scripts: drive the game line by line (frames, keys, clicks, prefs, set-ups) and check what it shows.
#pragma once
#include <string>

#include "app/game_setup.h"
#include "app/script_parser.h"

// Exit codes of a script run.
enum ScriptExit { ScriptPassed = 0, ScriptCheckFailed = 1, ScriptInvalid = 2 };

// Registers the debug scene the example scripts use ("WidgetTestScene", after the game's scenes).
// Only builds with the tests have it (COURTVALE_DEBUG_SCENES): the game itself ships without it.
void registerScriptScenes();

// Runs the script file in a fresh world started at scene 0, headless or in a window; prints
// "script passed" or the first failure. Without a data folder it runs in a fresh temporary one.
int runScript(const std::string& file, RunOptions opt, bool window = false);
