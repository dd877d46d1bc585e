// The configuration is downloaded data: its file names stay inside the promotion folder.
#include "ads/promotion/promotion_files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/core/log.h"
#include "platform/storage/data_folder.h"

namespace PromotionFiles {
// Turns configured file names into paths for promotion media and decides which addresses may be
// downloaded. path() checks the name before it calls folder(), so a refused name creates nothing
// on disk. An empty result from either means the caller has no place to store the file.
std::optional<std::string> folder() {
    const std::string data = DataFolder::path();
    if (data.empty()) return std::nullopt;
    const std::string dir = data + "/" + kFolderName;
    // EEXIST is the usual result once the folder has been made; the check below decides what it is
    // that exists.
    if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
        Debug::LogWarning("promotion folder " + dir + " cannot be made: " + std::strerror(errno));
        return std::nullopt;
    }
    // A link in its place would send downloads wherever it points.
    struct stat st {};
    // lstat looks at the entry itself, so a link fails S_ISDIR even when it leads to a folder.
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        Debug::LogWarning("promotion folder " + dir + " is not a folder; promotion media are not stored");
        return std::nullopt;
    }
    return dir;
}

std::optional<std::string> path(const std::string& name, const char* fallback) {
    // `fallback` must not be empty, since front() below needs at least one character.
    const std::string n = name.empty() ? std::string(fallback) : name;
    const bool bad = n.front() == '.' || n.find('/') != std::string::npos || n.find('\\') != std::string::npos ||
                     n.find("..") != std::string::npos || n.find('\0') != std::string::npos;
    if (bad) {
        Debug::LogWarning("promotion file name refused (not a plain name in the promotion folder): \"" + n + "\"");
        return std::nullopt;
    }
    auto dir = folder();
    if (!dir) return std::nullopt;
    return *dir + "/" + n;
}

bool downloadable(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    return starts("http://") || starts("https://");
}
}  // namespace PromotionFiles
