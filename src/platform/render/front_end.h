// The windowed front end's entry points, as the game finds them in the module it opens.
#pragma once
#include <string>

#include "platform/render/window.h"

struct FrontEnd {
    int version;  // kFrontEndVersion of the build that made the module
    bool (*displayAvailable)();
    WindowReport (*runWindow)(const WindowOptions& opt);
    bool (*showStartupError)(const std::string& message);
};

// Changes with this table or with the option and report types it passes.
constexpr int kFrontEndVersion = 2;

// The module's one exported name.
extern "C" const FrontEnd* courtvale_front_end();
