// SDL's input events into the game's input source, the same for the desktop window and the
// browser's canvas: keys, text, mouse, fingers and game controllers. The window keeps its own
// events (quit, size, pause, its function keys).
#pragma once
#include <SDL2/SDL.h>

#include <functional>
#include <vector>

#include "platform/core/math.h"

class SdlInput {
public:
    // Window coordinates (y down, points) to screen pixels (y up).
    using ToScreen = std::function<Vector2(float x, float y)>;

    ~SdlInput();
    // Feeds one event. Fingers arrive as fractions of the drawable, `drawW` x `drawH` pixels.
    void handle(const SDL_Event& e, const ToScreen& toScreen, int drawW, int drawH);

private:
    std::vector<SDL_GameController*> pads_;
};
