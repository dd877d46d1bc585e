// The windowed game: opens the scenes in a window, or says why not so the caller can run headless.
#pragma once
#include <functional>
#include <string>

#include "app/game_setup.h"

struct WindowRunOptions {
    bool playMatch = false;       // open the match scene directly as a quick match
    std::string screenshot;       // save the last frame here (with `frames`)
    int cameraView = -1;          // the view (0..4) each match starts in; the camera button cycles on from it
    bool fullscreen = false;
    bool audio = true;
    bool vsync = true;
    int msaa = -1;                // samples per pixel; < 0: 4 on a GPU, none on a software renderer
};

// Exit code of the run; kNoDisplay when no window could open (nothing was run).
inline constexpr int kNoDisplay = 3;
int runWindowed(const RunOptions& opt, const WindowRunOptions& w);
// Sets the match session as the versus screen would for a quick match of the stored team
// against a default opponent: mode, both teams, the opponent's strength, rounds and dunks.
void setUpQuickMatch();
// Loads the first scene to show: the match as a quick match, or the loading scene.
void loadStartScene(bool playMatch);

// What a script sees of the window it drives: one frame at a time, and pictures of them.
class ScriptWindow {
public:
    virtual ~ScriptWindow() = default;
    // Runs the next frame (stepped by 1/fps, then drawn).
    virtual void step() = 0;
    // Saves the frame on screen as a PNG; false with the reason when it cannot.
    virtual bool screenshot(const std::string& path, std::string& why) = 0;
};
// Opens a window on scene 0 and runs `body` against it; the result is body's. `body` runs on a
// thread of its own that takes turns with the window's frame loop, so only one of them ever
// touches the world at a time. `error` says why when no window could open.
int runInWindow(const RunOptions& opt, const std::function<int(ScriptWindow&)>& body, std::string& error);
