// The player figure: named bone transforms ("Bip001 ..."), the smooth skinned body bound to
// them (skin, face and hair; the shirt; shorts and shoulders in the kit) and the ball node.
#pragma once
#include <memory>
#include <string>
#include <vector>

class GameObject;
class Material;

namespace PlayerRig {
// Bone names in build order; the first is the hips under the player's root.
const std::vector<std::string>& boneNames();
// What match code reads of the figure (the ball node carries the ball, the right finger releases
// it, the left forearm blocks), with the bones above them: all a run that draws nothing must pose.
const std::vector<std::string>& readBones();
inline constexpr const char* ballNodeName = "BallNode";
// What the figure wears; unset parts keep a plain default.
struct Look {
    std::shared_ptr<Material> skin;
    std::shared_ptr<Material> hair;
    std::shared_ptr<Material> shirt;    // torso
    std::shared_ptr<Material> sleeves;  // shoulder caps; the shirt when unset
    std::shared_ptr<Material> shorts;  // hips and thighs
    std::shared_ptr<Material> shoes;
    // Picks the build (slim, medium, broad) and the hair style and colour.
    int variant = 0;
};
// A skin tone for figure i of a squad (five tones, in turn).
std::shared_ptr<Material> skinTone(int i);
// Builds the rig under `root` (origin at the feet, facing +z) and returns the ball node.
GameObject* build(GameObject& root, const Look& look = {});
// Hides the renderer of the first child that has one (the marker); false when none has.
bool hideFirstChildRenderer(GameObject& root);
}  // namespace PlayerRig
