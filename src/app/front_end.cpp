// Opens the window module once, from the folder the binary is in.
#include "app/front_end.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>

#include "platform/render/front_end.h"

namespace frontend {
namespace {
// Written only during the single load attempt in module(), so later failed runWindow calls can
// hand out the same reason again.
std::string g_error;

const FrontEnd* module() {
    // The static runs the lambda on the first call alone. A null result is kept too, so a failed
    // load is neither retried nor printed twice.
    static const FrontEnd* table = [] () -> const FrontEnd* {
        std::error_code ec;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        const std::string path = (ec ? std::filesystem::path(".") : self.parent_path()) / "courtvale_window.so";
        // RTLD_NOW binds the module's functions here, so an unresolved one fails the open with a
        // dlerror text instead of stopping a running game.
        void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = dlerror();
            g_error = "the window module could not be opened (" + std::string(why ? why : path) + ")";
            std::fprintf(stderr, "courtvale: %s\n", g_error.c_str());
            return nullptr;
        }
        auto entry = reinterpret_cast<const FrontEnd* (*)()>(dlsym(lib, "courtvale_front_end"));
        const FrontEnd* t = entry ? entry() : nullptr;
        // The version is compared before any function in the table is called; a table of another
        // layout would send those calls astray.
        if (!t || t->version != kFrontEndVersion) {
            g_error = "the window module at " + path + " is not this build's";
            std::fprintf(stderr, "courtvale: %s\n", g_error.c_str());
            return nullptr;
        }
        return t;
    }();
    return table;
}
}  // namespace

bool displayAvailable() {
    const FrontEnd* m = module();
    return m && m->displayAvailable();
}

WindowReport runWindow(const WindowOptions& opt) {
    if (const FrontEnd* m = module()) return m->runWindow(opt);
    WindowReport r;
    r.result = WindowResult::Failed;
    r.message = g_error;
    return r;
}

bool showStartupError(const std::string& message) {
    const FrontEnd* m = module();
    return m && m->showStartupError(message);
}

const std::string& loadError() { return g_error; }
}  // namespace frontend
