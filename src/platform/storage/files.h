// Whole-file reads and crash-safe whole-file writes (temporary file, fsync, rename).
// The temporary file has an unpredictable name and is created exclusively without following a
// link, so a file or link planted in the folder is never written through.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Files {
// Reads refuse what is no regular file (a folder, a pipe, a device: a pipe would block, a device
// may never end) and files past a size their format needs. None on any failure, the reason in
// `why`; a missing file says "is missing". Saves are read without following a link.
inline constexpr size_t kDefaultMaxRead = 8u << 20;
struct ReadLimits {
    size_t maxBytes = kDefaultMaxRead;
    bool followLinks = true;
};
std::optional<std::string> readText(const std::string& path, ReadLimits limits = {}, std::string* why = nullptr);
std::optional<std::vector<uint8_t>> readBytes(const std::string& path, ReadLimits limits = {}, std::string* why = nullptr);
// What is at `path`, not following a link.
enum class Kind { Missing, Regular, Other };
Kind kind(const std::string& path);
// Replaces the file whole: a reader (or a crash) sees the old contents or the new, never a part.
bool writeText(const std::string& path, std::string_view text);
bool writeBytes(const std::string& path, std::span<const uint8_t> bytes);
// A folder whose files are not wanted after a crash (a simulator's temporary data, removed when it
// ends): writes under it, and the preference store in it, skip the syncs that would have them
// survive one. Empty for none; one at a time.
void setScratchFolder(const std::string& folder);
bool inScratchFolder(const std::string& path);
// A regular file is there (a link to one counts).
bool exists(const std::string& path);
// Whether a new file can be made in `folder` (made and removed again); `why` says why not.
bool probeWritable(const std::string& folder, std::string& why);
// True when the file is gone afterwards (also when it never existed).
bool remove(const std::string& path);
}  // namespace Files
