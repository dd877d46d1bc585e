// The render tests link the window code itself, so the game's front-end calls go straight to it
// instead of to the module the game opens.
#pragma once
#include "app/front_end.h"

namespace frontend {
bool displayAvailable() { return ::displayAvailable(); }
WindowReport runWindow(const WindowOptions& opt) { return ::runWindow(opt); }
bool showStartupError(const std::string& message) { return ::showStartupError(message); }
const std::string& loadError() {
    static const std::string none;
    return none;
}
}  // namespace frontend
