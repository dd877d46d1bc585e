// The ad networks behind the five adapters: in-process stand-ins for the SDKs, each with its own
// readiness, fill rate, latency and ad length per format, taken from settings.
//
// Settings are text, "A.rewarded.fill=0;C.*.latency=2;*.video.duration=3": network letter (or *),
// format (banner, interstitial, video, rewarded, offerwall or *), then latency (seconds to load),
// fill (share of loads that succeed, 0..1), duration (seconds an ad runs), close (seconds until
// its close button shows; rewarded ads default to their whole length). They come from the
// "AdNetworks" preference and the --ad-networks option; tests set them directly.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "platform/core/core.h"

enum class AdFormat { Banner = 0, Interstitial, Video, Rewarded, Offerwall };
inline constexpr int kAdFormatCount = 5;

struct AdFormatSettings {
    float latency = 0.5f;
    float fill = 1.0f;
    float duration = 5.0f;
    std::optional<float> close;  // none: 2 seconds, or the whole ad for rewarded formats
    float closeAfter(AdFormat f) const;
};

class AdNetworkSettings {
public:
    static AdFormatSettings& of(char network, AdFormat f);
    // Applies a settings text over the current values; false (with a warning) when part of it is
    // malformed, in which case the well-formed parts still apply.
    static bool apply(const std::string& text);
    // Back to the built-in values (every format ready after half a second, five-second ads).
    static void restoreDefaults();
    static const char* formatName(AdFormat f);
};

// One network's SDK: loads, readiness, shows (through AdOverlay) and its banner strip.
class SimulatedAdNetwork {
public:
    enum class Slot { Empty, Loading, Ready, Showing };
    using Loaded = std::function<void(bool ok)>;
    using Closed = std::function<void(bool ranToEnd)>;

    SimulatedAdNetwork(char letter, Component* owner);

    char letter() const { return letter_; }
    bool initialised() const { return initialised_; }
    void initialise(const std::string& appId);

    // Starts a load unless one is running; `done` reports on the main loop after the latency.
    // A load over a ready ad replaces it.
    void load(AdFormat f, Loaded done = {});
    bool isReady(AdFormat f) const { return slot(f) == Slot::Ready; }
    Slot slot(AdFormat f) const { return slots_[static_cast<int>(f)]; }
    // Shows a ready ad over the whole screen; false when none is ready.
    bool show(AdFormat f, Closed closed);
    // Drops a ready or loading ad of the format.
    void destroy(AdFormat f);

    // The banner strip: shown only once a banner has loaded.
    void showBanner(const std::string& label);
    void hideBanner();
    bool bannerVisible() const;

    // Forwarded application pause state (network D's SDK wants it).
    void setPaused(bool p) { paused_ = p; }
    bool paused() const { return paused_; }

    int loadsStarted(AdFormat f) const { return loadsStarted_[static_cast<int>(f)]; }

private:
    bool drawFill(float fill);

    char letter_;
    Handle<Component> owner_;
    bool initialised_ = false;
    bool paused_ = false;
    std::array<Slot, kAdFormatCount> slots_{};
    std::array<uint64_t, kAdFormatCount> generation_{};
    std::array<int, kAdFormatCount> loadsStarted_{};
    Handle<GameObject> banner_;
    // Its own generator: ad fills never disturb the game's seeded random source.
    std::mt19937 fillRandom_;
};
