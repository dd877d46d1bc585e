// Where save data lives, and the check that keeps file names from configuration inside it.
#include "platform/storage/data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"
#include "platform/storage/files.h"

namespace {
std::string& overridePath() {
    static std::string p;
    return p;
}

// No guess at a shared folder such as /tmp: other users could read or plant files there.
std::optional<std::string> defaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // XDG says relative values are to be ignored.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/courtvale";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/courtvale";
    return std::nullopt;
}

std::optional<std::string> current() {
    if (!overridePath().empty()) return overridePath();
    return defaultPath();
}
}  // namespace

void DataFolder::set(const std::string& path) { overridePath() = path; }

std::optional<std::string> DataFolder::prepare(std::string& error) {
    const auto p = current();
    if (!p) {
        error = "neither HOME nor XDG_DATA_HOME is set to an absolute folder, so there is no private place for "
                "save data; set one of them or pass --data-dir";
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::create_directories(*p, ec);
    if (!std::filesystem::is_directory(*p)) {
        error = "the data folder " + *p + " cannot be created" +
                (std::filesystem::exists(*p) ? std::string(": a file of that name is in the way")
                                             : ec ? ": " + ec.message() : std::string());
        return std::nullopt;
    }
    // Permission bits do not tell (a read-only mount, or root): try a file the way saves write one.
    std::string why;
    if (!Files::probeWritable(*p, why)) {
        error = "the data folder " + *p + " cannot be written: " + why;
        return std::nullopt;
    }
    return p;
}

std::string DataFolder::path() {
    const auto p = current();
    if (!p) {
        Debug::LogWarning("no data folder: neither HOME nor XDG_DATA_HOME is set");
        return {};
    }
    std::error_code ec;
    std::filesystem::create_directories(*p, ec);
    if (ec) Debug::LogWarning("data folder " + *p + " cannot be created: " + ec.message());
    return *p;
}

std::optional<std::string> DataFolder::file(std::string_view name) {
    if (!name.empty() && name.front() == '/') name.remove_prefix(1);
    bool plain = !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
                 name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
    if (!plain) {
        Debug::LogWarning("file name '" + std::string(name) + "' is not a plain name inside the data folder");
        return std::nullopt;
    }
    const std::string folder = path();
    if (folder.empty()) return std::nullopt;
    return folder + "/" + std::string(name);
}
