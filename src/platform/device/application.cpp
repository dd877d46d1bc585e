// Device services of the application; addresses are opened with posix_spawnp, never through a shell.
#include "platform/device/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <thread>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/statics.h"
#include "platform/device/screen.h"
#include "platform/storage/data_folder.h"

// The opener is started with this process's environment, which it needs to find the user's desktop
// session.
extern char** environ;

namespace {
// Shared by Application and Screen. The packages stay unset until a caller supplies a list, so an
// empty list can be told apart from none given.
struct State {
    std::string identifier = "com.courtvale.basketball";
    bool launch = false;
    std::string lastURL;
    std::vector<std::string> opened;
    std::optional<std::vector<std::string>> packages;
    int width = 1920, height = 1080;
    float dpi = 160.0f;
};

// The first call registers the reset, which also puts back Screen::sleepTimeout, a static that
// lives outside State.
State& state() {
    static State s;
    static bool registered = false;
    if (!registered) {
        registered = true;
        StaticResets::add([] {
            bool launch = state().launch;  // a front end choice, not game state
            state() = State{};
            state().launch = launch;
            Screen::sleepTimeout = Screen::SystemSetting;
        });
    }
    return s;
}

bool hasScheme(const std::string& url, const char* scheme) {
    size_t n = std::char_traits<char>::length(scheme);
    if (url.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

// App link schemes named by settings (the social network's app); never from downloaded data.
std::vector<std::string>& extraSchemes() {
    // Kept apart from State, so allowed schemes stay across a reset.
    static std::vector<std::string> v;
    return v;
}

bool safeAddress(const std::string& url) {
    // Control characters never belong in an address and could confuse the opener.
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return false;
    if (hasScheme(url, "http://") || hasScheme(url, "https://") || hasScheme(url, "market://")) return true;
    for (const std::string& extra : extraSchemes())
        if (hasScheme(url, extra.c_str())) return true;
    return false;
}

void reapLater(pid_t pid) {
    // Reap the opener off the main loop so it neither blocks the frame nor lingers as a zombie.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, so it is tried again on EINTR; any other error ends the
        // thread.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}
}  // namespace

void Application::allowScheme(const std::string& scheme) {
    std::string s;
    for (char c : scheme) s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool plain = s.size() > 3 && s.ends_with("://") &&
                       std::all_of(s.begin(), s.end() - 3, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'; });
    if (!plain || s == "file://" || s == "javascript://") {
        Debug::LogWarning("address scheme not allowed: " + scheme);
        return;
    }
    if (std::find(extraSchemes().begin(), extraSchemes().end(), s) == extraSchemes().end()) extraSchemes().push_back(s);
}

std::string Application::identifier() { return state().identifier; }
void Application::setIdentifier(const std::string& id) { state().identifier = id; }
std::string Application::version() { return COURTVALE_VERSION; }

// Checks the address, records it, then starts the opener if launching is on. With launching off,
// an accepted address returns true without any process being started.
bool Application::OpenURL(const std::string& url) {
    if (!safeAddress(url)) {
        Debug::LogWarning("OpenURL refused (only http, https and market addresses): " + url);
        return false;
    }
    State& s = state();
    s.lastURL = url;
    // Recorded before the launch, so an address whose opener fails to start is still in the list.
    s.opened.push_back(url);
    if (!s.launch) return true;
    std::string prog = "xdg-open";
    // The argument array takes non-const pointers and must end in null, hence the local copy of
    // the program name. The strings have to live only until posix_spawnp returns, as the child has
    // its own copy.
    std::vector<char*> argv = {prog.data(), s.lastURL.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so errno is not consulted.
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Debug::LogWarning("OpenURL: cannot start xdg-open for " + url);
        return false;
    }
    // From here true means the opener was started; its exit status is collected but not reported.
    reapLater(pid);
    return true;
}

void Application::setLaunchBrowser(bool on) { state().launch = on; }
const std::string& Application::lastOpenedURL() { return state().lastURL; }
const std::vector<std::string>& Application::openedURLs() { return state().opened; }

void Application::Quit() { Engine::get().requestQuit(); }

std::vector<std::string> Application::installedPackages() {
    // A list that was set wins over the environment, even when it is empty.
    if (state().packages) return *state().packages;
    std::vector<std::string> out;
    const char* env = std::getenv("COURTVALE_INSTALLED_PACKAGES");
    if (!env) return out;
    std::string cur;
    for (const char* p = env;; ++p) {
        // The terminator counts as a separator, so the last name is stored before the loop ends.
        // Empty names are skipped and white space is dropped: "a.b, ,c.d" gives "a.b" and "c.d".
        if (*p == ',' || *p == '\0') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
            if (*p == '\0') break;
        } else if (!std::isspace(static_cast<unsigned char>(*p))) {
            cur += *p;
        }
    }
    return out;
}
void Application::setInstalledPackages(std::vector<std::string> names) { state().packages = std::move(names); }
bool Application::isPackageInstalled(const std::string& name) {
    auto list = installedPackages();
    return std::find(list.begin(), list.end(), name) != list.end();
}

std::string Application::persistentDataPath() { return DataFolder::path(); }

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
float Screen::dpi() { return state().dpi; }
void Screen::setSize(int w, int h) {
    // Both sides must be positive or neither is changed, so width and height stay a pair from the
    // same report.
    if (w > 0 && h > 0) {
        state().width = w;
        state().height = h;
    }
}
void Screen::setDpi(float d) {
    // Zero, negative values and NaN all fail this test and leave the density as it was.
    if (d > 0.0f) state().dpi = d;
}
