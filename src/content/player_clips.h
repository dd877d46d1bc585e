// The player's keyframed clips, made in code, with their events at the release frames.
#pragma once
#include <memory>
#include <string>
#include <vector>

class AnimationClip;
class GameObject;

namespace PlayerClips {
// The clips' names.
inline constexpr const char* kIdle = "idle";
inline constexpr const char* kWalk = "walk";
inline constexpr const char* kWalkControlBall = "walk_control_ball";
inline constexpr const char* kIdleBall = "idle_ball";
inline constexpr const char* kIdleBall2 = "idle_ball_2";
inline constexpr const char* kPass = "pass";
inline constexpr const char* kPassSideline = "pass_sideline";
inline constexpr const char* kShoot = "shoot";
inline constexpr const char* kShootRotate = "Shoot_rotate";
inline constexpr const char* kJumpWithBall = "jump_with_ball";
inline constexpr const char* kDunk = "dunk";
inline constexpr const char* kDunk2 = "dunk2_";
inline constexpr const char* kDunk3 = "dunk3_";
inline constexpr const char* kBlock = "block";
inline constexpr const char* kGuard = "guard";

// Clip lengths (seconds at speed 1) and release points (normalised time of the event).
inline constexpr float passLength = 1.0f;
inline constexpr float passRelease = 0.45f;   // after the 0.3 a throw-in holds
inline constexpr float passEnd = 0.95f;
inline constexpr float shootLength = 1.2f;
inline constexpr float shootRelease = 0.5f;
inline constexpr float shootRotateLength = 1.4f;
inline constexpr float shootRotateRelease = 0.72f;  // just after the ball leaves the finger (0.7)
inline constexpr float dunkLength = 1.5f;
inline constexpr float dunkRelease = 0.6f;
inline constexpr float blockLength = 1.0f;
inline constexpr float blockEffect = 0.3f;

// Every clip the player plays, by name.
const std::vector<std::string>& clipNames();
// Builds (once) and returns the clip by name; none for an unknown name.
std::shared_ptr<AnimationClip> clip(const std::string& name);
// Adds an Animation with every clip (idle by default) to the object.
void addAnimation(GameObject& go);
// The cheerleaders' routines on the same rig, and an Animation holding only them.
const std::vector<std::string>& danceClipNames();
void addDanceAnimation(GameObject& go);
}  // namespace PlayerClips
