// Whole-file reads and crash-safe whole-file writes (temporary file, fsync, rename).
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Files {
std::optional<std::string> readText(const std::string& path);
std::optional<std::vector<uint8_t>> readBytes(const std::string& path);
// Replaces the file whole: a reader (or a crash) sees the old contents or the new, never a part.
bool writeText(const std::string& path, std::string_view text);
bool writeBytes(const std::string& path, std::span<const uint8_t> bytes);
bool exists(const std::string& path);
// True when the file is gone afterwards (also when it never existed).
bool remove(const std::string& path);
}  // namespace Files
