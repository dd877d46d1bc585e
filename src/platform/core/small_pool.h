// Blocks for short-lived small objects (routine frames, their done flags), kept for reuse and
// made up front, so starting a routine in a frame costs no heap allocation.
#pragma once
#include <cstddef>
#include <new>

namespace SmallPool {
// A block of at least `size` bytes: from the kept blocks of its size class, or from the heap
// when its class has none left or it is larger than the largest class.
void* allocate(std::size_t size);
// Gives back a block from allocate() with the same size.
void deallocate(void* p, std::size_t size) noexcept;
// Test probe: blocks kept free in the class that serves `size` (0 for sizes above the classes).
std::size_t freeBlocks(std::size_t size);

// For allocate_shared: a shared flag then costs a kept block, not an allocation.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(SmallPool::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { SmallPool::deallocate(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept { return true; }
};
}  // namespace SmallPool
