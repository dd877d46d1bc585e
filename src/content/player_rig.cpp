// Builds the player figure: a marker, a bone hierarchy named as the clips and the match code expect, and the ball node.
#include "content/player_rig.h"

#include "content/meshes.h"
#include "game_state/court_layout.h"
#include "platform/core/core.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/physics.h"

namespace {
struct BoneSpec {
    const char* name;
    const char* parent;  // nullptr: the player's root
    Vector3 offset;      // local position of the joint
    int part;            // 0 none, 1 torso, 2 head, 3 upper arm, 4 forearm, 5 thigh, 6 calf, 7 hand/foot
};

// Origin at the feet; a 4.86-tall figure: legs 2.3, torso 1.6, neck and head to the top.
const BoneSpec kBones[] = {
    {"Bip001 Pelvis", nullptr, {0.0f, 2.3f, 0.0f}, 0},
    {"Bip001 Spine", "Bip001 Pelvis", {0.0f, 0.0f, 0.0f}, 1},
    {"Bip001 Head", "Bip001 Spine", {0.0f, 1.65f, 0.0f}, 2},
    {"Bip001 L UpperArm", "Bip001 Spine", {-0.62f, 1.45f, 0.0f}, 3},
    {"Bip001 L Forearm", "Bip001 L UpperArm", {0.0f, -0.95f, 0.0f}, 4},
    {"Bip001 L Hand", "Bip001 L Forearm", {0.0f, -0.85f, 0.0f}, 7},
    {"Bip001 R UpperArm", "Bip001 Spine", {0.62f, 1.45f, 0.0f}, 3},
    {"Bip001 R Forearm", "Bip001 R UpperArm", {0.0f, -0.95f, 0.0f}, 4},
    {"Bip001 R Hand", "Bip001 R Forearm", {0.0f, -0.85f, 0.0f}, 7},
    {"Bip001 R Finger0", "Bip001 R Hand", {0.0f, -0.2f, 0.05f}, 0},
    {"Bip001 L Thigh", "Bip001 Pelvis", {-0.3f, 0.0f, 0.0f}, 5},
    {"Bip001 L Calf", "Bip001 L Thigh", {0.0f, -1.15f, 0.0f}, 6},
    {"Bip001 L Foot", "Bip001 L Calf", {0.0f, -1.1f, 0.0f}, 7},
    {"Bip001 R Thigh", "Bip001 Pelvis", {0.3f, 0.0f, 0.0f}, 5},
    {"Bip001 R Calf", "Bip001 R Thigh", {0.0f, -1.15f, 0.0f}, 6},
    {"Bip001 R Foot", "Bip001 R Calf", {0.0f, -1.1f, 0.0f}, 7},
};

std::shared_ptr<Mesh> partMesh(int part) {
    static std::shared_ptr<Mesh> cache[8];
    if (part <= 0 || part > 7) return nullptr;
    if (!cache[part]) {
        switch (part) {
        case 1: cache[part] = meshes::torso(0.55f, 0.75f, 1.6f, 0.45f); break;
        case 2: cache[part] = meshes::head(0.42f); break;
        case 3: cache[part] = meshes::limb(0.95f, 0.17f); break;
        case 4: cache[part] = meshes::limb(0.85f, 0.14f); break;
        case 5: cache[part] = meshes::limb(1.15f, 0.22f); break;
        case 6: cache[part] = meshes::limb(1.1f, 0.18f); break;
        default: cache[part] = meshes::sphere(0.14f, 10, 8); break;
        }
    }
    return cache[part];
}
}  // namespace

const std::vector<std::string>& PlayerRig::boneNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& b : kBones) v.emplace_back(b.name);
        return v;
    }();
    return names;
}

bool PlayerRig::hideFirstChildRenderer(GameObject& root) {
    for (GameObject* ch : root.transform().children())
        if (auto* mr = ch->GetComponent<MeshRenderer>()) {
            mr->setEnabled(false);
            return true;
        }
    return false;
}

GameObject* PlayerRig::build(GameObject& root) {
    // The first child with a renderer is the placement marker the player hides when it starts.
    GameObject* marker = GameObject::Create("Marker", &root);
    auto* mr = marker->AddComponent<MeshRenderer>();
    mr->mesh = meshes::cylinder(0.6f, 0.02f, 16);
    mr->sharedMaterial->color = Color(1.0f, 1.0f, 0.2f, 1.0f);

    std::vector<GameObject*> made;
    for (const auto& b : kBones) {
        GameObject* parent = &root;
        if (b.parent)
            for (GameObject* m : made)
                if (m->name == b.parent) parent = m;
        GameObject* bone = GameObject::Create(b.name, parent);
        bone->transform().setLocalPosition(b.offset);
        if (auto mesh = partMesh(b.part)) {
            auto* r = bone->AddComponent<MeshRenderer>();
            r->mesh = mesh;
        }
        made.push_back(bone);
    }
    // The blocking surface: off until a block turns it on.
    for (GameObject* m : made)
        if (m->name == "Bip001 L Forearm") {
            auto* box = m->AddComponent<BoxCollider>();
            box->setSize({0.4f, 0.9f, 0.4f});
            box->setCenter({0.0f, -0.45f, 0.0f});
            box->setEnabled(false);
        }

    GameObject* node = GameObject::Create(ballNodeName, &root);
    node->transform().setLocalPosition({0.0f, CourtLayout::carryHeight, 0.5f});
    return node;
}
