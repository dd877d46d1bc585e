// Where save data lives, and the check that keeps file names from configuration inside it.
#include "platform/storage/data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"

namespace {
std::string& overridePath() {
    static std::string p;
    return p;
}

std::string defaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // XDG says relative values are to be ignored.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/courtvale";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/courtvale";
    return std::filesystem::temp_directory_path().string() + "/courtvale";
}
}  // namespace

void DataFolder::set(const std::string& path) { overridePath() = path; }

std::string DataFolder::path() {
    std::string p = overridePath().empty() ? defaultPath() : overridePath();
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    if (ec) Debug::LogWarning("data folder " + p + " cannot be created: " + ec.message());
    return p;
}

std::optional<std::string> DataFolder::file(std::string_view name) {
    if (!name.empty() && name.front() == '/') name.remove_prefix(1);
    bool plain = !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
                 name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
    if (!plain) {
        Debug::LogWarning("file name '" + std::string(name) + "' is not a plain name inside the data folder");
        return std::nullopt;
    }
    return path() + "/" + std::string(name);
}
