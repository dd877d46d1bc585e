// Whole-file reads and writes; a write goes to a temporary file that is synced and renamed into place
// (or, when the file is still the one this process last wrote and holds those bytes, only synced).
#include "platform/storage/files.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <ctime>
#include <map>
#include <mutex>
#include <vector>

#include "platform/core/log.h"

namespace {
template <class Out>
std::optional<Out> readAll(const std::string& path, Files::ReadLimits limits, std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<Out> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // Non-blocking, so a pipe in the file's place cannot hold the open; regular files ignore it.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (limits.followLinks ? 0 : O_NOFOLLOW);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        if (errno == ENOENT) return fail("is missing");
        if (errno == ELOOP) return fail("is a link, not a file");
        return fail(std::string("cannot be read: ") + std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file");
    }
    if (static_cast<uint64_t>(st.st_size) > limits.maxBytes) {
        ::close(fd);
        return fail("is larger than " + std::to_string(limits.maxBytes) + " bytes");
    }
    Out out;
    out.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    for (;;) {
        // One byte past the limit tells a file that grew while it was read.
        if (got == out.size()) {
            if (out.size() > limits.maxBytes) break;
            out.resize(std::min(limits.maxBytes + 1, std::max<size_t>(out.size() * 2, 4096)));
        }
        const ssize_t n = ::read(fd, reinterpret_cast<char*>(out.data()) + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            return fail(std::string("cannot be read: ") + std::strerror(err));
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got > limits.maxBytes) return fail("is larger than " + std::to_string(limits.maxBytes) + " bytes");
    out.resize(got);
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

// The scratch folder (Files::setScratchFolder), with a trailing slash; empty: none.
std::mutex g_scratchMutex;
std::string g_scratch;

bool scratch(const std::string& path) {
    std::lock_guard lock(g_scratchMutex);
    if (g_scratch.empty()) return false;
    const std::string_view folder = std::string_view(g_scratch).substr(0, g_scratch.size() - 1);
    return path.starts_with(g_scratch) || path == folder;
}

// The identity (inode, size, change times) of each file this process last wrote, synced and
// renamed into place: its name is on disk. A write of bytes that file still holds only makes sure
// they are on disk too, since the clock behind the change times is too coarse to prove that
// nobody rewrote them in place.
std::mutex g_writtenMutex;
std::map<std::string, struct stat> g_written;
constexpr size_t kComparedMost = 64 * 1024;

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

bool alreadyWritten(const std::string& path, const uint8_t* data, size_t size) {
    if (size > kComparedMost) return false;
    struct stat was {};
    {
        std::lock_guard lock(g_writtenMutex);
        auto it = g_written.find(path);
        if (it == g_written.end()) return false;
        was = it->second;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool same = ::fstat(fd, &st) == 0 && sameFile(st, was) && static_cast<size_t>(st.st_size) == size;
    std::vector<uint8_t> held(size);
    for (size_t got = 0; same && got < size;) {
        const ssize_t n = ::read(fd, held.data() + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) same = false;
        else got += static_cast<size_t>(n);
    }
    same = same && (size == 0 || std::memcmp(held.data(), data, size) == 0) && (scratch(path) || ::fdatasync(fd) == 0);
    ::close(fd);
    return same;
}

void remember(const std::string& path) {
    std::lock_guard lock(g_writtenMutex);
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) g_written[path] = st;
    else g_written.erase(path);
}

bool writeAtomically(const std::string& path, const uint8_t* data, size_t size) {
    if (alreadyWritten(path, data, size)) return true;
    std::string tmp;
    int fd = createTemporary(path, tmp);
    if (fd < 0) {
        Debug::LogWarning("cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    const bool durable = !scratch(path);
    bool ok = writeAll(fd, data, size) && (!durable || ::fsync(fd) == 0);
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
    if (!durable) {
        remember(path);
        return true;
    }
    // The rename itself survives a power cut only once the folder is synced.
    int dfd = ::open(dirOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        // Only a rename known to be on disk may stand for a later write of the same bytes.
        if (::fsync(dfd) == 0) remember(path);
        ::close(dfd);
    }
    return true;
}
}  // namespace

namespace Files {
void setScratchFolder(const std::string& folder) {
    std::lock_guard lock(g_scratchMutex);
    g_scratch = folder;
    while (!g_scratch.empty() && g_scratch.back() == '/') g_scratch.pop_back();
    if (!g_scratch.empty()) g_scratch += '/';
}

bool inScratchFolder(const std::string& path) { return scratch(path); }

std::optional<std::string> readText(const std::string& path, ReadLimits limits, std::string* why) {
    return readAll<std::string>(path, limits, why);
}
std::optional<std::vector<uint8_t>> readBytes(const std::string& path, ReadLimits limits, std::string* why) {
    return readAll<std::vector<uint8_t>>(path, limits, why);
}

Kind kind(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? Kind::Missing : Kind::Other;
    return S_ISREG(st.st_mode) ? Kind::Regular : Kind::Other;
}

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
    {
        std::lock_guard lock(g_writtenMutex);
        g_written.erase(path);
    }
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    Debug::LogWarning("cannot delete " + path + ": " + std::strerror(errno));
    return false;
}
}  // namespace Files
