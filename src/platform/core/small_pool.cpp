// Size classes of free lists, filled when the process starts.
#include "platform/core/small_pool.h"

#include <array>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A kept block is poisoned while free (all but its link, which the leak checker follows), and past
// the size asked for while in use: AddressSanitizer still catches a routine frame used after it
// ended or written past its end.
#define CV_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define CV_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define CV_POISON(p, n) ((void)(p), (void)(n))
#define CV_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {
// The routines of a match have frames of a few hundred bytes; a few dozen run at once.
constexpr std::array<std::size_t, 5> kClassSize{64, 256, 512, 1024, 4096};
constexpr std::array<int, 5> kPrefill{64, 32, 32, 16, 4};

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex m;  // a windowed script runs on its own thread (taking turns with the window's)
    std::array<FreeBlock*, kClassSize.size()> head{};
    std::array<std::size_t, kClassSize.size()> count{};

    Pool() {
        for (std::size_t c = 0; c < kClassSize.size(); ++c)
            for (int i = 0; i < kPrefill[c]; ++i) push(c, ::operator new(kClassSize[c]));
    }
    void push(std::size_t c, void* p) {
        CV_UNPOISON(p, sizeof(FreeBlock));
        auto* b = static_cast<FreeBlock*>(p);
        b->next = head[c];
        head[c] = b;
        ++count[c];
        CV_POISON(static_cast<char*>(p) + sizeof(FreeBlock), kClassSize[c] - sizeof(FreeBlock));
    }
    void* pop(std::size_t c) {
        FreeBlock* b = head[c];
        if (!b) return nullptr;
        head[c] = b->next;
        --count[c];
        return b;
    }
};

Pool& pool() {
    // Never freed: frames of routines still alive at exit come back to it.
    static Pool* p = new Pool();
    return *p;
}
// Made before main, so the first routine of a frame finds it filled.
[[maybe_unused]] Pool& g_filled = pool();

int classOf(std::size_t size) {
    for (std::size_t c = 0; c < kClassSize.size(); ++c)
        if (size <= kClassSize[c]) return static_cast<int>(c);
    return -1;
}
}  // namespace

namespace SmallPool {
void* allocate(std::size_t size) {
    const int c = classOf(size);
    if (c < 0) return ::operator new(size);
    Pool& p = pool();
    void* b = nullptr;
    {
        std::lock_guard l(p.m);
        b = p.pop(static_cast<std::size_t>(c));
    }
    if (!b) {
        b = ::operator new(kClassSize[static_cast<std::size_t>(c)]);
        CV_POISON(b, kClassSize[static_cast<std::size_t>(c)]);
    }
    CV_UNPOISON(b, size);
    return b;
}

void deallocate(void* ptr, std::size_t size) noexcept {
    if (!ptr) return;
    const int c = classOf(size);
    if (c < 0) {
        ::operator delete(ptr);
        return;
    }
    Pool& p = pool();
    std::lock_guard l(p.m);
    p.push(static_cast<std::size_t>(c), ptr);
}

std::size_t freeBlocks(std::size_t size) {
    const int c = classOf(size);
    if (c < 0) return 0;
    Pool& p = pool();
    std::lock_guard l(p.m);
    return p.count[static_cast<std::size_t>(c)];
}
}  // namespace SmallPool
