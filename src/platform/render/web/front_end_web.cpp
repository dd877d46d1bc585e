// The web build links its front end in: there is no module to open beside a binary.
#include "app/front_end.h"

namespace frontend {
namespace {
const std::string kNoError;
}
bool displayAvailable() { return ::displayAvailable(); }
WindowReport runWindow(const WindowOptions& opt) { return ::runWindow(opt); }
bool showStartupError(const std::string& message) { return ::showStartupError(message); }
const std::string& loadError() { return kNoError; }
}  // namespace frontend
