// Collision layers: which layers of objects meet in the physics world and which rays see.
#pragma once
#include <cstdint>

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;  // touch targets only: never in the 3D world
inline constexpr int Count = 32;
inline constexpr uint32_t bit(int layer) { return 1u << static_cast<uint32_t>(layer); }
}  // namespace Layers
