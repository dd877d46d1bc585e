// Debug log storage and echo.
#include "platform/core/log.h"

#include <cstdio>
#include <string>

namespace {
constexpr size_t kMaxLines = 20000;
std::vector<LogLine> g_lines;
// Strings of lines dropped or cleared, kept for their storage: a line logged in a frame then
// costs no heap allocation once the log has been cleared before.
std::vector<std::string> g_spare;
// Made before the first frame: a run that clears its log (the match bench) logs in a frame
// without a heap allocation from the first line on.
[[maybe_unused]] const bool g_spareMade = [] {
    constexpr size_t kLines = 64, kChars = 160;
    g_lines.reserve(kLines);
    g_spare.reserve(kLines);
    for (size_t i = 0; i < kLines; ++i) g_spare.emplace_back().reserve(kChars);
    return true;
}();
bool g_echo = true;
LogLevel g_echoLevel = LogLevel::Info;
int g_errors = 0;

// One log line is one line: control characters in echoed values (a downloaded URL, a file name)
// are written as escapes, so they can neither forge a line nor drive the terminal.
void escapeControls(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7f) {
            out.push_back(c);
            continue;
        }
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\x%02x", u);
                out += buf;
            }
        }
    }
}

void dropLines(size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) g_spare.push_back(std::move(g_lines[i].text));
    g_lines.erase(g_lines.begin() + static_cast<std::ptrdiff_t>(from), g_lines.begin() + static_cast<std::ptrdiff_t>(to));
}
}  // namespace

void Debug::write(LogLevel level, std::string_view raw) {
    if (level == LogLevel::Error) ++g_errors;
    if (g_lines.size() >= kMaxLines) dropLines(0, kMaxLines / 4);
    std::string line;
    if (!g_spare.empty()) {
        line = std::move(g_spare.back());
        g_spare.pop_back();
    }
    escapeControls(raw, line);
    g_lines.push_back({level, std::move(line)});
    const std::string& text = g_lines.back().text;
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
    dropLines(0, g_lines.size());
    g_errors = 0;
}
