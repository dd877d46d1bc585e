// Automation scripts: drive the headless game line by line (frames, keys, clicks, prefs) and check what it shows.
#pragma once
#include <string>
#include <vector>

#include "app/game_setup.h"

// Exit codes of a script run.
enum ScriptExit { ScriptPassed = 0, ScriptCheckFailed = 1, ScriptInvalid = 2 };

struct ScriptCommand {
    int line = 0;
    std::string source;              // the line as written, for messages
    std::vector<std::string> words;  // quoted strings arrive unquoted
};

// Splits a script into commands; false with `error` ("line N: ...") at the first line that is not one.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);

// Registers the debug scene the example scripts use ("WidgetTestScene", after the game's scenes).
void registerScriptScenes();

// Runs the script file in a fresh world started at scene 0; prints "script passed" or the first failure.
int runScript(const std::string& file, RunOptions opt);
