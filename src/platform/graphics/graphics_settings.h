// The graphics setting: high (shadow map, glossy floor, every spectator) or low (blob shadows, a
// plain floor, half the crowd) for slow phones and software renderers.
#pragma once
#include <optional>
#include <string>

struct GraphicsSettings {
    enum class Quality { Low = 0, High = 1 };
    // Read by the renderer and the art each frame; the settings screen and --graphics set it.
    static inline Quality quality = Quality::High;
    // The preference the settings screen stores the choice under (1 high, 0 low; high when unset).
    static constexpr const char* kPrefKey = "GraphicsHigh";
    // Set once a window draws the scenes: art that only shows (the menu's arena) is made then.
    static inline bool windowed = false;

    static bool high() { return quality == Quality::High; }
    static const char* name(Quality q) { return q == Quality::High ? "high" : "low"; }
    // "low" or "high"; nothing for any other text.
    static std::optional<Quality> parse(const std::string& s) {
        if (s == "low") return Quality::Low;
        if (s == "high") return Quality::High;
        return std::nullopt;
    }
};
