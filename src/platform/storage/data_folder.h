// The persistent data folder: XDG data home + "/courtvale" on Linux, or the folder set by --data-dir.
#pragma once
#include <optional>
#include <string>
#include <string_view>

class DataFolder {
public:
    // Overrides the folder (the runner's --data-dir, tests); an empty path restores the default.
    static void set(const std::string& path);
    // Makes sure the folder exists and takes new files; its path, or none with `error` saying why
    // (a file in its place, no write permission, or no HOME to put it under).
    static std::optional<std::string> prepare(std::string& error);
    // The folder, created on demand (a warning when it cannot be); empty when there is no HOME
    // and no XDG data home to put it under.
    static std::string path();
    // `name` inside the folder when it is a plain file name ("playerInfo.dat", a leading '/' is
    // allowed as the save code writes it); none for anything that could leave the folder.
    static std::optional<std::string> file(std::string_view name);
};
