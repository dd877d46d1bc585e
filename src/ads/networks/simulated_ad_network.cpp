// Loads complete after their latency in real frame time (ads load while the game is paused).
#include "ads/networks/simulated_ad_network.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

#include "ads/networks/ad_networks.h"
#include "ads/networks/ad_overlay.h"

namespace {
// A load never completes within the frame that asked for it, so a failing network retrying at
// once cannot spin.
constexpr float kMinLatency = 0.05f;

// Settings by network letter, one entry per format. The function-local static is built on first
// use, and operator[] adds a row of default values for a letter that is not there yet, so readers
// need no separate set-up step.
std::map<char, std::array<AdFormatSettings, kAdFormatCount>>& table() {
    static std::map<char, std::array<AdFormatSettings, kAdFormatCount>> t;
    return t;
}

// The position in the list is used as the AdFormat value, so the names must keep the order of the
// enum: "video" gives 2, as AdFormat::Video does. The match is exact and in lower case.
std::optional<int> formatIndex(const std::string& s) {
    static const char* names[] = {"banner", "interstitial", "video", "rewarded", "offerwall"};
    for (int i = 0; i < kAdFormatCount; ++i)
        if (s == names[i]) return i;
    return std::nullopt;
}

// Takes the text only if all of it is a number from 0 to 1e6. The end pointer rejects a tail as in
// "2s", and the negated comparison also rejects NaN, for which v >= 0 is false.
std::optional<float> number(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !(v >= 0.0f) || v > 1e6f) return std::nullopt;
    return v;
}
}  // namespace

// The result never exceeds the ad's length. Without a close setting, a 5-second rewarded ad can be
// closed after 5 seconds, a 5-second interstitial after 2 and a 1-second interstitial after 1.
float AdFormatSettings::closeAfter(AdFormat f) const {
    if (close) return std::min(*close, duration);
    return f == AdFormat::Rewarded ? duration : std::min(2.0f, duration);
}

// The reference points into the table, so writing through it changes the setting.
// restoreDefaults() leaves it dangling; do not keep it.
AdFormatSettings& AdNetworkSettings::of(char network, AdFormat f) {
    return table()[network][static_cast<int>(f)];
}

void AdNetworkSettings::restoreDefaults() { table().clear(); }

const char* AdNetworkSettings::formatName(AdFormat f) {
    switch (f) {
        case AdFormat::Banner: return "BANNER";
        case AdFormat::Interstitial: return "INTERSTITIAL";
        case AdFormat::Video: return "VIDEO";
        case AdFormat::Rewarded: return "REWARDED";
        case AdFormat::Offerwall: return "OFFERWALL";
    }
    return "";
}

bool AdNetworkSettings::apply(const std::string& text) {
    bool allGood = true;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ';');) {
        item.erase(std::remove_if(item.begin(), item.end(), [](char c) { return c == ' ' || c == '\t'; }), item.end());
        if (item.empty()) continue;
        // "C.*.latency=2" gives d1 = 1, d2 = 3 and eq = 11, hence "C", "*", "latency" and "2".
        // Requiring eq > d2 rejects "A.fill=0.5", where the second dot belongs to the value.
        const size_t d1 = item.find('.'), d2 = item.find('.', d1 == std::string::npos ? d1 : d1 + 1),
                     eq = item.find('=');
        bool ok = d1 == 1 && d2 != std::string::npos && eq != std::string::npos && eq > d2;
        std::string net, fmt, key, val;
        if (ok) {
            net = item.substr(0, 1);
            fmt = item.substr(d1 + 1, d2 - d1 - 1);
            key = item.substr(d2 + 1, eq - d2 - 1);
            val = item.substr(eq + 1);
            ok = (net == "*" || adNetwork(net[0])) && (fmt == "*" || formatIndex(fmt)) &&
                 (key == "latency" || key == "fill" || key == "duration" || key == "close") && number(val);
        }
        if (!ok) {
            Debug::LogWarning("ad network setting ignored: " + item);
            allGood = false;
            continue;
        }
        // The item has passed every check by now, so the dereferences of number() and
        // formatIndex() hold a value. Items apply in text order, and a later one overwrites an
        // earlier one for the same setting.
        const float v = *number(val);
        for (const AdNetworkEntry& e : adNetworks()) {
            const char n = e.letter;
            if (net != "*" && net[0] != n) continue;
            for (int f = 0; f < kAdFormatCount; ++f) {
                if (fmt != "*" && *formatIndex(fmt) != f) continue;
                AdFormatSettings& s = table()[n][f];
                if (key == "latency") s.latency = v;
                else if (key == "fill") s.fill = std::min(v, 1.0f);
                else if (key == "duration") s.duration = v;
                else s.close = v;
            }
        }
    }
    return allGood;
}

// The seed depends on the letter alone, so a network draws the same series of fills in each run.
SimulatedAdNetwork::SimulatedAdNetwork(char letter, Component* owner)
    : letter_(letter), owner_(owner), fillRandom_(static_cast<unsigned>(letter) * 7919u) {}

void SimulatedAdNetwork::initialise(const std::string& appId) {
    initialised_ = true;
    Debug::Logf("ad network {} initialised{}", letter_, appId.empty() ? "" : " for " + appId);
}

// Shares of 0 and 1 are settled without a draw, so they are exact and do not advance the
// generator.
bool SimulatedAdNetwork::drawFill(float fill) {
    if (fill >= 1.0f) return true;
    if (fill <= 0.0f) return false;
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(fillRandom_) < fill;
}

void SimulatedAdNetwork::load(AdFormat f, Loaded done) {
    const int i = static_cast<int>(f);
    Component* owner = owner_.get();
    // The timer runs on the owner, so a load needs a live one. A call refused here never reaches
    // `done`.
    if (!owner || slots_[i] == Slot::Loading || slots_[i] == Slot::Showing) return;
    slots_[i] = Slot::Loading;
    ++loadsStarted_[i];
    // The timer remembers this number. If destroy() raises it from 3 to 4 meanwhile, the timer
    // sees 4 != 3 and ends without touching the slot or calling `done`.
    const uint64_t gen = ++generation_[i];
    const AdFormatSettings& s = AdNetworkSettings::of(letter_, f);
    owner->invoke(std::max(s.latency, kMinLatency), [this, i, gen, f, done] {
        if (generation_[i] != gen) return;  // destroyed or replaced meanwhile
        // The fill is looked up again when the timer fires, so a change made during the load
        // counts; the latency was fixed when the load began.
        const bool ok = drawFill(AdNetworkSettings::of(letter_, f).fill);
        // Set before `done` runs, so the callback can already show the ad or start another load.
        slots_[i] = ok ? Slot::Ready : Slot::Empty;
        if (done) done(ok);
    }, {}, true);
}

bool SimulatedAdNetwork::show(AdFormat f, Closed closed) {
    const int i = static_cast<int>(f);
    if (slots_[i] != Slot::Ready || !owner_) return false;
    slots_[i] = Slot::Showing;
    const uint64_t gen = ++generation_[i];
    const AdFormatSettings& s = AdNetworkSettings::of(letter_, f);
    AdOverlay::open(letter_, AdNetworkSettings::formatName(f), s.duration, s.closeAfter(f), owner_.get(),
                    [this, i, gen, closed](bool ranToEnd) {
                        // The slot is freed before `closed` runs, because callbacks ask for the
                        // next ad there and load() ignores a slot that is still Showing.
                        if (generation_[i] == gen) slots_[i] = Slot::Empty;
                        if (closed) closed(ranToEnd);
                    });
    return true;
}

void SimulatedAdNetwork::destroy(AdFormat f) {
    const int i = static_cast<int>(f);
    // An ad on screen keeps its slot until its own closing callback empties it.
    if (slots_[i] == Slot::Showing) return;
    ++generation_[i];
    slots_[i] = Slot::Empty;
}

void SimulatedAdNetwork::showBanner(const std::string& label) {
    if (!isReady(AdFormat::Banner)) return;
    // The strip is built at the first show and reused while it exists, so the label of a later
    // call has no effect on it.
    if (!banner_) banner_ = Handle<GameObject>(AdOverlay::makeBanner(letter_, label));
    banner_->SetActive(true);
}

void SimulatedAdNetwork::hideBanner() {
    if (GameObject* b = banner_.get()) b->SetActive(false);
}

bool SimulatedAdNetwork::bannerVisible() const {
    GameObject* b = banner_.get();
    return b && b->activeSelf();
}
