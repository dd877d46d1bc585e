// Where Bullet's allocations come from: kept blocks of a few size classes, so a body switched
// between kinematic and dynamic (taken out of the world and put back, with a new broadphase proxy)
// costs no heap allocation once the classes hold a few blocks.
#pragma once
#include <cstddef>

namespace BulletHeap {
// Routes Bullet's aligned allocator here; before Bullet allocates anything (the world's first use).
void install();
// Test probe: blocks kept free in the class that serves `size` (0 above the largest class).
std::size_t freeBlocks(std::size_t size);
}  // namespace BulletHeap
