// Where promotion media are kept: plain file names inside the data folder's "promotion" folder,
// so no name from the configuration can reach a save beside it.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace PromotionFiles {
// Media larger than this are not downloaded.
inline constexpr size_t kMaxDownloadBytes = 20u * 1024 * 1024;
inline constexpr const char* kFolderName = "promotion";
// The promotion folder, made on demand; none when it cannot be (or something else is in its place).
std::optional<std::string> folder();
// The path of a configured file name inside the promotion folder; an empty name means `fallback`.
// None, with a warning, for a name with "/", "\\", ".." or a leading dot.
std::optional<std::string> path(const std::string& name, const char* fallback);
// Only http(s) addresses are downloaded.
bool downloadable(const std::string& url);
}  // namespace PromotionFiles
