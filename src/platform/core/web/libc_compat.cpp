// Linux calls the desktop code makes that emscripten's C library declares but does not define.
#include <errno.h>
#include <sched.h>
#include <sys/random.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

extern "C" {
// The browser's random source (crypto.getRandomValues) through getentropy, 256 bytes at a time.
ssize_t getrandom(void* buf, size_t len, unsigned /*flags*/) {
    auto* p = static_cast<unsigned char*>(buf);
    size_t done = 0;
    while (done < len) {
        const size_t n = len - done < 256 ? len - done : 256;
        if (getentropy(p + done, n) != 0) return done ? static_cast<ssize_t>(done) : -1;
        done += n;
    }
    return static_cast<ssize_t>(done);
}

// A page runs the game on one thread: one processor is all it may use.
int sched_getaffinity(pid_t, size_t size, cpu_set_t* set) {
    if (!set || size < sizeof(cpu_set_t)) {
        errno = EINVAL;
        return -1;
    }
    CPU_ZERO(set);
    CPU_SET(0, set);
    return 0;
}

int __sched_cpucount(size_t size, const cpu_set_t* set) {
    int n = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(set);
    for (size_t i = 0; i < size; ++i)
        for (unsigned char b = bytes[i]; b; b &= static_cast<unsigned char>(b - 1)) ++n;
    return n;
}
}

#include <spawn.h>
extern "C" {
// A page starts no programs (the desktop opens addresses with xdg-open).
int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*, char* const[],
                 char* const[]) {
    return ENOSYS;
}
}
