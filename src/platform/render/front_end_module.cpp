// The table the game reads from the window module when a window is to open.
#include "platform/render/front_end.h"

namespace {
const FrontEnd kTable{kFrontEndVersion, &displayAvailable, &runWindow, &showStartupError};
}  // namespace

extern "C" const FrontEnd* courtvale_front_end() { return &kTable; }
