// Where promotion media are kept: plain file names inside the data folder, nothing else.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace PromotionFiles {
// Media larger than this are not downloaded.
inline constexpr size_t kMaxDownloadBytes = 20u * 1024 * 1024;
// The path of a configured file name; an empty name means `fallback`. None, with a warning, for a
// name with "/", "\\", ".." or a leading dot.
std::optional<std::string> path(const std::string& name, const char* fallback);
// Only http(s) addresses are downloaded.
bool downloadable(const std::string& url);
}  // namespace PromotionFiles
