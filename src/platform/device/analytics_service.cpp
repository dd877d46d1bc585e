// Events as one JSON object a line: {"time": unix seconds, "event": name, "fields": {...}}.
#include "platform/device/analytics_service.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/statics.h"
#include "platform/storage/data_folder.h"

namespace {
struct State {
    bool enabled = true;
    bool collection = false;
    uint64_t rotateBytes = AnalyticsService::kDefaultRotateBytes;
    std::map<int, AnalyticsService::Listener> listeners;
    int nextId = 1;
    bool warned = false;
};

// The registered flag stands outside State, so a reset, which replaces the whole State, does not
// lead to a second callback being added.
State& state() {
    static State s;
    static bool registered = false;
    if (!registered) {
        registered = true;
        StaticResets::add([] {
            // The off switch is a run option, not game state.
            bool on = state().enabled;
            state() = State{};
            state().enabled = on;
        });
    }
    return s;
}

// Rotates before writing when the new line and its newline would pass the limit. With a limit of
// 1048576 and a file of 1048500 bytes, a line of 75 still fits exactly, while one of 76 moves the
// file to the rotated name first and starts a new one.
void append(const std::string& line) {
    const std::string path = AnalyticsService::filePath();
    std::error_code ec;
    // A file that does not exist yet sets ec, which skips the rotation; opening for append then
    // creates it.
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size + line.size() + 1 > state().rotateBytes) {
        const std::string old = DataFolder::path() + "/" + AnalyticsService::kRotatedName;
        std::filesystem::rename(path, old, ec);
    }
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << line << '\n';
    // Warns once until the next reset, so a full or read-only disk does not log on every event.
    if (!out && !state().warned) {
        state().warned = true;
        Debug::LogWarning("analytics events cannot be written to " + path);
    }
}
}  // namespace

void AnalyticsService::customEvent(const std::string& name, const Fields& fields) {
    State& s = state();
    if (!s.enabled) return;
    nlohmann::json j;
    j["time"] = Clock::now();
    j["event"] = name;
    // Set to an object first, so an event without fields writes {} rather than null.
    j["fields"] = nlohmann::json::object();
    for (const auto& [k, v] : fields) j["fields"][k] = v;
    // Texts from configuration may hold anything: replace bad UTF-8 rather than throw.
    append(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    auto listeners = s.listeners;  // a listener may remove itself
    // The loop walks the copy, so a listener removed by an earlier one during this event still
    // hears it.
    for (auto& [id, l] : listeners) l(name, fields);
}

void AnalyticsService::setEnabled(bool on) { state().enabled = on; }
bool AnalyticsService::enabled() { return state().enabled; }
void AnalyticsService::setCollectionEnabled(bool on) { state().collection = on; }
bool AnalyticsService::collectionEnabled() { return state().collection; }
void AnalyticsService::setRotateBytes(uint64_t bytes) { state().rotateBytes = bytes > 0 ? bytes : kDefaultRotateBytes; }

int AnalyticsService::addListener(Listener l) {
    // Ids count up from 1 and are not reused until a reset puts the counter back.
    int id = state().nextId++;
    state().listeners[id] = std::move(l);
    return id;
}

void AnalyticsService::removeListener(int id) { state().listeners.erase(id); }

std::string AnalyticsService::filePath() { return DataFolder::path() + "/" + kFileName; }
