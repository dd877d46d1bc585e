// A fresh temporary folder per test, removed afterwards.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

// Holds a unique folder for its own lifetime and deletes it recursively when it goes out of scope.
struct TempDir {
    std::string path;
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "cvtest.XXXXXX").string();
        // mkdtemp fills in the X's in place; on failure path stays empty and the destructor
        // removes nothing.
        path = mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    // A copy would remove the same folder twice.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const std::string& name) const { return path + "/" + name; }
};
