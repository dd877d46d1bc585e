// The match scene's measures in one place: court, hoops, ball, players, throws and the clock scale.
//
// They are chosen together: a throw leaves with (D.x*k, vy, D.z*k), so it is over the attacked
// point after 1/k s at vy/k - g/(2k^2) above its release: +1.15 (short), +1.71 (medium),
// +3.17 (long), +3.10 (extra long). Shots leave 2.0 above the floor, so the highest ball
// (3.26 over the release) stays under the 5.5 height guard. A ball resting on the rim top is
// 1.15 over the release, so an accurate short throw comes down through the rim plane right over
// the rim's centre from any distance, while one 0.15 stronger crosses it past the rim. Longer
// throws pass high over the rim; the soft board just behind it takes their speed and drops them
// onto the rim.
#pragma once
#include "platform/core/math.h"

namespace CourtLayout {
inline constexpr float gravity = 9.81f;

// Court: the long axis is z; baselines at z = +-halfLength, sidelines at x = +-halfWidth.
inline constexpr float halfLength = 15.0f;
inline constexpr float halfWidth = 9.0f;

// Hoops: the rim plane (the hoop object's origin) and the board behind it.
inline constexpr float hoopZ = 13.5f;
inline constexpr float rimHeight = 2.8f;
inline constexpr float rimRadius = 0.2f;  // the contact disc; the painted rim is wider
inline constexpr float rimThickness = 0.1f;
inline constexpr float boardGap = 0.65f;  // rim centre to the board's face
inline constexpr float boardWidth = 3.0f;
inline constexpr float boardBottom = 2.3f;
inline constexpr float boardTop = 5.9f;
inline constexpr float boardBounce = 0.0f;  // with the ball's 0.2 the contact keeps a tenth

// Ball: scale 1, so distances in its own frame are world distances.
inline constexpr float ballRadius = 0.3f;
inline constexpr float ballMass = 0.6f;
inline constexpr float ballBounce = 0.2f;
inline constexpr float floorBounce = 0.8f;
inline constexpr float ballHeightGuard = 5.5f;

// Players: origin at the feet; the capsule stands on the floor.
inline constexpr float capsuleHeight = 4.86f;
inline constexpr float capsuleRadius = 0.5f;
inline constexpr float shotReleaseHeight = 2.0f;  // ball node at the "shoot" release frame
inline constexpr float dunkReleaseHeight = 4.6f;  // ball node at the dunk release frame
inline constexpr float carryHeight = 1.0f;        // position + (0, 1, 0) + 0.5 forward
// The dribble: the ball bounces at the right hand, close to the body, so a defender behind or
// beside a carrier meets the carrier before the ball.
inline constexpr float dribbleSide = 0.25f;
inline constexpr float dribbleReach = 0.5f;

// Spots.
// The throw-in spots stand beside the hoop and wholly in front of the board's plane (its face is
// at 14.15); behind it a thrower would reach the baseline's volume at 15, which takes anything
// entering it for a ball out (a player's bounds reach 0.8 past his axis).
inline constexpr float kickOffZ = 13.6f;       // kick-off spots on the baselines
inline constexpr float goalRingZ = 13.6f;      // throw-in spots behind the hoops
inline constexpr float goalRingX = 4.0f;       // beside the hoop, clear of the board
inline constexpr float baselineVolumeZ = 16.0f;
inline constexpr float sidelineVolumeX = 9.75f;

// Clock: with the default length setting (3) a clock minute runs 120 / (1.5 * 12) = 6.7 s of
// play, so the 80 minutes last about 9 minutes of play.
inline constexpr float transformTime = 12.0f;

// Attacked points: the rim centres. "dunkPlayer" is the point the user's side attacks in round 1.
inline Vector3 dunkPlayerPoint() { return {0.0f, rimHeight, hoopZ}; }
inline Vector3 dunkOpponentPoint() { return {0.0f, rimHeight, -hoopZ}; }
}  // namespace CourtLayout
