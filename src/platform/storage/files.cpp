// Whole-file reads and writes; a write goes to a temporary file that is synced and renamed into place.
#include "platform/storage/files.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"

namespace {
template <class Out>
std::optional<Out> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Out out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return out;
}

bool writeAll(int fd, const uint8_t* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

std::string dirOf(const std::string& path) {
    size_t s = path.rfind('/');
    if (s == std::string::npos) return ".";
    return s == 0 ? "/" : path.substr(0, s);
}

// A new file next to `path` with a random suffix, made exclusively and never through a link;
// -1 (errno set) when none can be made.
int createTemporary(const std::string& path, std::string& tmp) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        uint64_t r = 0;
        if (::getrandom(&r, sizeof r, 0) != static_cast<ssize_t>(sizeof r)) {
            static std::atomic<uint64_t> fallback{0};
            r = (static_cast<uint64_t>(::getpid()) << 32) ^ static_cast<uint64_t>(::time(nullptr)) ^ (fallback++ * 0x9e3779b97f4a7c15ull);
        }
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".tmp-%016llx", static_cast<unsigned long long>(r));
        tmp = path + suffix;
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool writeAtomically(const std::string& path, const uint8_t* data, size_t size) {
    std::string tmp;
    int fd = createTemporary(path, tmp);
    if (fd < 0) {
        Debug::LogWarning("cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
    int err = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        Debug::LogWarning("cannot write " + path + ": " + std::strerror(err));
        return false;
    }
    // The rename itself survives a power cut only once the folder is synced.
    int dfd = ::open(dirOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}
}  // namespace

namespace Files {
std::optional<std::string> readText(const std::string& path) { return readAll<std::string>(path); }
std::optional<std::vector<uint8_t>> readBytes(const std::string& path) { return readAll<std::vector<uint8_t>>(path); }

bool writeText(const std::string& path, std::string_view text) {
    return writeAtomically(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}
bool writeBytes(const std::string& path, std::span<const uint8_t> bytes) {
    return writeAtomically(path, bytes.data(), bytes.size());
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool probeWritable(const std::string& folder, std::string& why) {
    std::string tmp;
    int fd = createTemporary(folder + "/.probe", tmp);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(tmp.c_str());
    return true;
}

bool remove(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    Debug::LogWarning("cannot delete " + path + ": " + std::strerror(errno));
    return false;
}
}  // namespace Files
