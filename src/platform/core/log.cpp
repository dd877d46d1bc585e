// Debug log storage and echo.
#include "platform/core/log.h"

#include <cstdio>

namespace {
constexpr size_t kMaxLines = 20000;
std::vector<LogLine> g_lines;
bool g_echo = true;
LogLevel g_echoLevel = LogLevel::Info;
int g_errors = 0;
}  // namespace

void Debug::write(LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) ++g_errors;
    if (g_lines.size() >= kMaxLines) g_lines.erase(g_lines.begin(), g_lines.begin() + kMaxLines / 4);
    g_lines.push_back({level, std::string(text)});
    if (g_echo && level >= g_echoLevel) {
        const char* p = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%.*s\n", p, static_cast<int>(text.size()), text.data());
    }
}

void Debug::setEcho(bool on) { g_echo = on; }
void Debug::setEchoLevel(LogLevel level) { g_echoLevel = level; }
const std::vector<LogLine>& Debug::lines() { return g_lines; }
bool Debug::contains(std::string_view text) {
    for (auto& l : g_lines)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}
int Debug::errorCount() { return g_errors; }
void Debug::clear() {
    g_lines.clear();
    g_errors = 0;
}
