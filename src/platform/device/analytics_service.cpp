// Events as one JSON object a line: {"time": unix seconds, "event": name, "fields": {...}}.
#include "platform/device/analytics_service.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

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
    std::string lastWarning;  // told once until something else goes wrong or a write succeeds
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

void warnOnce(const std::string& what) {
    if (state().lastWarning == what) return;
    state().lastWarning = what;
    Debug::LogWarning(what);
}

// Opens the event file for appending as the saves open theirs: never through a link, only a
// regular file (a pipe would block the game, a device or folder is no log), made if missing.
int openLog(const std::string& path, std::string& why) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        why = errno == ELOOP ? std::string("it is a link") : std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "it is not a regular file";
        return -1;
    }
    return fd;
}

void append(const std::string& line) {
    const std::string path = AnalyticsService::filePath();
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<uint64_t>(st.st_size) + line.size() + 1 > state().rotateBytes) {
        // The old file moves out of the way; while it cannot, events wait rather than pass the cap,
        // and the move is tried again with the next one.
        const std::string old = DataFolder::path() + "/" + AnalyticsService::kRotatedName;
        if (::rename(path.c_str(), old.c_str()) != 0) {
            warnOnce("analytics events are not written: " + path + " cannot be moved to " + old + " (" +
                     std::strerror(errno) + "); trying again with the next event");
            return;
        }
    }
    std::string why;
    const int fd = openLog(path, why);
    if (fd < 0) {
        warnOnce("analytics events cannot be written to " + path + ": " + why);
        return;
    }
    const std::string out = line + '\n';
    const char* p = out.data();
    size_t left = out.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            warnOnce("analytics events cannot be written to " + path + ": " + std::strerror(errno));
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    ::close(fd);
    if (left == 0) state().lastWarning.clear();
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
