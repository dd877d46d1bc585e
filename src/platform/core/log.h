// The debug log: info, warning and error lines to stderr, kept in memory so tests and scripts can read them.
#pragma once
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    static void Log(std::string_view text) { write(LogLevel::Info, text); }
    static void LogWarning(std::string_view text) { write(LogLevel::Warning, text); }
    static void LogError(std::string_view text) { write(LogLevel::Error, text); }
    template <class... A>
    static void Logf(fmt::format_string<A...> f, A&&... a) { write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void LogWarningf(fmt::format_string<A...> f, A&&... a) { write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void LogErrorf(fmt::format_string<A...> f, A&&... a) { write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }

    static void write(LogLevel level, std::string_view text);

    // Whether lines also go to stderr (on by default; the simulator turns it off).
    static void setEcho(bool on);
    // Minimum level echoed to stderr.
    static void setEchoLevel(LogLevel level);
    // Lines so far (the oldest are dropped past a large bound).
    static const std::vector<LogLine>& lines();
    static bool contains(std::string_view text);
    static int errorCount();
    static void clear();
};
