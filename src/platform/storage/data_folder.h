// The persistent data folder: XDG data home + "/courtvale" on Linux, or the folder set by --data-dir.
#pragma once
#include <optional>
#include <string>
#include <string_view>

class DataFolder {
public:
    // Overrides the folder (the runner's --data-dir, tests); an empty path restores the default.
    static void set(const std::string& path);
    // The folder, created on demand (a warning when it cannot be).
    static std::string path();
    // `name` inside the folder when it is a plain file name ("playerInfo.dat", a leading '/' is
    // allowed as the save code writes it); none for anything that could leave the folder.
    static std::optional<std::string> file(std::string_view name);
};
