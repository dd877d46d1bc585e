// The window, GL and SDL audio live in a module next to the binary, opened when a window is
// first wanted: a headless run (tests, the simulator, scripts) never binds SDL2 or GL.
#pragma once
#include <string>

#include "platform/render/window.h"

namespace frontend {
// Whether a window could open here; false too when the module cannot be opened (the reason is
// printed once).
bool displayAvailable();
// The module's runWindow; a Failed report with the reason when the module cannot be opened.
WindowReport runWindow(const WindowOptions& opt);
// The module's message box; false when no box could be shown.
bool showStartupError(const std::string& message);
// Why the module could not be opened (empty when it was, or before it was tried).
const std::string& loadError();
}  // namespace frontend
