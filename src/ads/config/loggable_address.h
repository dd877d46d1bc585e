// Addresses come from configuration and may carry an account ("http://user:secret@host/"): the log
// gets them without it.
#pragma once
#include <string>

namespace AdsLog {
// `url` with any user part between "//" and the host removed ("http://***@host/...").
inline std::string address(const std::string& url) {
    const size_t scheme = url.find("://");
    const size_t from = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t hostEnd = url.find_first_of("/?#", from);
    const size_t at = url.rfind('@', hostEnd == std::string::npos ? std::string::npos : hostEnd);
    if (at == std::string::npos || at < from) return url;
    return url.substr(0, from) + "***@" + url.substr(at + 1);
}
}  // namespace AdsLog
