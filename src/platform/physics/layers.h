// Collision layers: which layers of objects meet in the physics world and which rays see. Every
// layer the game uses is here, with what it holds and what it never meets:
//
//   layer          objects                               does not meet
//   Default        the ball, sideline walls, triggers    (meets everything)
//   UI             touch targets, never in the 3D world
//   CourtSurface   floor, rim mesh, backboards           Players, Boundary
//   Players        player roots (kinematic capsules)     CourtSurface
//   Boundary       the training court's fence            CourtSurface, Default
//
// Players get no push from the floor, the rim or the board and their contacts with them mean
// nothing, yet a capsule standing on the floor costs a penetration test every step: so those pairs
// never meet. The training fence holds players only; the ball and the court surfaces pass it.
#pragma once
#include <cstdint>

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int CourtSurface = 8;
inline constexpr int Players = 9;
inline constexpr int Boundary = 10;
inline constexpr int Count = 32;
inline constexpr uint32_t bit(int layer) { return 1u << static_cast<uint32_t>(layer); }
}  // namespace Layers
