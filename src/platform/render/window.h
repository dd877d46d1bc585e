// The desktop window: SDL2 + GL 3.3 core, the real-clock frame loop, input, SDL audio and screenshots.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool audio = true;
    // Samples per pixel of the window; < 0 chooses: 4 where a GPU draws, none on a software
    // renderer (there it multiplies the whole frame's cost for smoother edges).
    int multisample = -1;
    // Stop after this many frames (< 0: until the window is closed or the game quits).
    int frames = -1;
    // Step the world by this many seconds every frame instead of the real clock (> 0; screenshots, tests).
    float fixedDt = 0.0f;
    // Saved from the last frame when set.
    std::string screenshotPath;
    // Folder F12 screenshots go to.
    std::string screenshotDir;
    // Called after each frame's step and before it is drawn.
    std::function<void(int frame)> onFrame;
    // Called after each frame is drawn, before it is shown; `save` writes that frame as a PNG.
    std::function<void(const std::function<bool(const std::string& path)>& save)> afterDraw;
};

enum class WindowResult {
    Closed = 0,      // the user closed the window, or the game quit
    FramesDone = 1,  // the requested number of frames ran
    NoDisplay = 2,   // no display to open a window on; the caller can fall back to headless
    Failed = 3,      // a window opened but GL or the renderer could not start
};

struct WindowReport {
    WindowResult result = WindowResult::Failed;
    int frames = 0;
    double seconds = 0.0;        // wall time of the loop
    double drawSeconds = 0.0;    // time spent drawing (GL calls up to the finished frame)
    double stepSeconds = 0.0;    // time spent stepping the world
    bool screenshotSaved = false;
    // What the last frame drew: its draw calls (shadow pass and UI included) and triangles.
    int drawCalls = 0;
    long long triangles = 0;
    std::string message;
};

// Whether a window could open here (a display is set and SDL's video starts).
bool displayAvailable();
// Opens the window and runs the already loaded scenes until closed or `frames` ran.
WindowReport runWindow(const WindowOptions& opt);
// Tells the player why the game cannot start, in a message box, and returns when it is closed;
// false when no box could be shown (no display).
bool showStartupError(const std::string& message);
// Writes RGBA pixels (top row first) as a PNG, whole or not at all; false with a log line on failure.
bool savePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
