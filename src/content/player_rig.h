// The jointed player figure: named bone transforms ("Bip001 ..."), body meshes and the ball node.
#pragma once
#include <string>
#include <vector>

class GameObject;

namespace PlayerRig {
// Bone names in build order; the first is the hips under the player's root.
const std::vector<std::string>& boneNames();
inline constexpr const char* ballNodeName = "BallNode";
// Builds the rig under `root` (origin at the feet, facing +z) and returns the ball node.
GameObject* build(GameObject& root);
// Hides the renderer of the first child that has one (the marker); false when none has.
bool hideFirstChildRenderer(GameObject& root);
}  // namespace PlayerRig
