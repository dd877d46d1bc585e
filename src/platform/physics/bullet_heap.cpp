// Size classes of free lists for Bullet's allocator; a block's class sits in a header before it.
#include "platform/physics/bullet_heap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A kept block is poisoned while free, and past the size asked for while in use: AddressSanitizer
// still catches Bullet reading a freed proxy or writing past an array.
#define CV_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define CV_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define CV_POISON(p, n) ((void)(p), (void)(n))
#define CV_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {
// Proxies and tree nodes (under 100 bytes), shapes, bodies (about 700), pair and manifold arrays;
// enough of each for a match scene built on top of them (about 170 KiB).
constexpr std::array<std::size_t, 7> kClassSize{64, 128, 256, 512, 1024, 2048, 4096};
constexpr std::array<int, 7> kPrefill{256, 128, 64, 32, 32, 8, 8};
constexpr std::size_t kHeader = 16;  // keeps the block after it 16-aligned, as Bullet asks
constexpr int kLarge = -1;

struct Header {
    void* base;  // what operator new gave (a free block: the next free block)
    int cls;
};
static_assert(sizeof(Header) <= kHeader);

struct Pool {
    std::mutex m;
    std::array<void*, kClassSize.size()> head{};
    std::array<std::size_t, kClassSize.size()> count{};

    Pool() {
        for (std::size_t c = 0; c < kClassSize.size(); ++c)
            for (int i = 0; i < kPrefill[c]; ++i) push(c, ::operator new(kHeader + kClassSize[c]));
    }
    void push(std::size_t c, void* block) {
        CV_UNPOISON(block, sizeof(Header));
        static_cast<Header*>(block)->base = head[c];
        head[c] = block;
        ++count[c];
        CV_POISON(static_cast<char*>(block) + sizeof(Header), kHeader + kClassSize[c] - sizeof(Header));
    }
    void* pop(std::size_t c) {
        void* b = head[c];
        if (!b) return nullptr;
        head[c] = static_cast<Header*>(b)->base;
        --count[c];
        return b;
    }
};

Pool& pool() {
    // Never freed: Bullet objects still alive at exit give their blocks back to it.
    static Pool* p = new Pool();
    return *p;
}

int classOf(std::size_t size) {
    for (std::size_t c = 0; c < kClassSize.size(); ++c)
        if (size <= kClassSize[c]) return static_cast<int>(c);
    return kLarge;
}

void* allocate(std::size_t size, int alignment) {
    const std::size_t align = alignment > static_cast<int>(kHeader) ? static_cast<std::size_t>(alignment) : kHeader;
    const int c = align == kHeader ? classOf(size) : kLarge;
    if (c == kLarge) {
        // Rare (big arrays): straight from the heap, aligned inside a larger block.
        char* base = static_cast<char*>(::operator new(kHeader + size + align));
        auto at = reinterpret_cast<std::uintptr_t>(base + kHeader);
        at = (at + align - 1) & ~(static_cast<std::uintptr_t>(align) - 1);
        auto* h = reinterpret_cast<Header*>(at - kHeader);
        h->base = base;
        h->cls = kLarge;
        return reinterpret_cast<void*>(at);
    }
    const auto cls = static_cast<std::size_t>(c);
    Pool& p = pool();
    void* block = nullptr;
    {
        std::lock_guard l(p.m);
        block = p.pop(cls);
    }
    if (!block) block = ::operator new(kHeader + kClassSize[cls]);
    CV_UNPOISON(block, kHeader + size);
    auto* h = static_cast<Header*>(block);
    h->base = block;
    h->cls = c;
    return static_cast<char*>(block) + kHeader;
}

void release(void* ptr) {
    if (!ptr) return;
    auto* h = reinterpret_cast<Header*>(static_cast<char*>(ptr) - kHeader);
    if (h->cls == kLarge) {
        ::operator delete(h->base);
        return;
    }
    Pool& p = pool();
    std::lock_guard l(p.m);
    p.push(static_cast<std::size_t>(h->cls), h->base);
}
}  // namespace

namespace BulletHeap {
void install() {
    pool();
    btAlignedAllocSetCustomAligned(allocate, release);
}

std::size_t freeBlocks(std::size_t size) {
    const int c = classOf(size);
    if (c == kLarge) return 0;
    Pool& p = pool();
    std::lock_guard l(p.m);
    return p.count[static_cast<std::size_t>(c)];
}
}  // namespace BulletHeap
