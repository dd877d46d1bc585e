// The configuration is downloaded data: its file names must not reach outside the data folder.
#include "ads/promotion/promotion_files.h"

#include "platform/core/log.h"
#include "platform/storage/data_folder.h"

namespace PromotionFiles {
// The fallback passes through the same checks as a configured name. It must not be empty, since
// front() on an empty string is undefined.
std::optional<std::string> path(const std::string& name, const char* fallback) {
    const std::string n = name.empty() ? std::string(fallback) : name;
    // "promo..png" is refused too, and a zero byte would cut the name short in C file calls.
    const bool bad = n.front() == '.' || n.find('/') != std::string::npos || n.find('\\') != std::string::npos ||
                     n.find("..") != std::string::npos || n.find('\0') != std::string::npos;
    if (bad) {
        Debug::LogWarning("promotion file name refused (not a plain name in the data folder): \"" + n + "\"");
        return std::nullopt;
    }
    return DataFolder::file(n);
}

bool downloadable(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    return starts("http://") || starts("https://");
}
}  // namespace PromotionFiles
