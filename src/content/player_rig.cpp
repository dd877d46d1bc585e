// Builds the player figure: a marker, a bone hierarchy named as the clips and the match code expect, and the ball node.
#include "content/player_rig.h"

#include "content/meshes.h"
#include "game_state/court_layout.h"
#include "platform/core/core.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/physics.h"

namespace {
// Assembles a jointed figure from tables. PlayerRig::build walks the bone table in order, creates
// one GameObject per row, and gives it a mesh and material chosen by its part number; then it
// hangs the extra pieces on those bones, adds the disabled blocking box and returns the ball node.
// A row's parent must come earlier in the table, because it is looked up among the bones already
// made. Meshes and default materials sit in static caches and are shared by all figures, so
// changing one in place changes it for everybody.
struct BoneSpec {
    // The animation keys find their bone by this exact text, so a rename has to be made in the
    // clips as well.
    const char* name;
    // A name that matches no earlier row also leaves the bone on the root.
    const char* parent;  // nullptr: the player's root
    // Relative to the parent joint, so heights add up down the chain: the foot joint is at 2.3 -
    // 1.15 - 1.1 = 0.05.
    Vector3 offset;      // local position of the joint
    // Picks both the mesh and the material. Part 0 is a bare joint without a renderer, such as the
    // pelvis.
    int part;            // 0 none, 1 torso, 2 head, 3 upper arm, 4 forearm, 5 thigh, 6 calf, 7 hand, 8 foot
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
    {"Bip001 L Foot", "Bip001 L Calf", {0.0f, -1.1f, 0.0f}, 8},
    {"Bip001 R Thigh", "Bip001 Pelvis", {0.3f, 0.0f, 0.0f}, 5},
    {"Bip001 R Calf", "Bip001 R Thigh", {0.0f, -1.15f, 0.0f}, 6},
    {"Bip001 R Foot", "Bip001 R Calf", {0.0f, -1.1f, 0.0f}, 8},
};

// Limbs are capsules whose round ends sit on their joints, so a bent joint shows no gap.
std::shared_ptr<Mesh> partMesh(int part) {
    // Indexed directly by part number, with slot 0 left empty. A new part needs a larger array, a
    // wider range check and a case in materialFor unless it is skin.
    static std::shared_ptr<Mesh> cache[9];
    if (part <= 0 || part > 8) return nullptr;
    if (!cache[part]) {
        switch (part) {
        case 1: cache[part] = meshes::torso(0.6f, 0.95f, 1.6f, 0.5f); break;
        case 2: cache[part] = meshes::head(0.36f); break;
        // The limb lengths repeat the offsets of the next joint in the bone table: 0.95 to the
        // forearm, 0.85 to the hand, 1.15 to the calf, 1.1 to the foot. Change one without the
        // other and the limb no longer ends at its joint.
        case 3: cache[part] = meshes::limb(0.95f, 0.17f, 8); break;
        case 4: cache[part] = meshes::limb(0.85f, 0.14f, 8); break;
        case 5: cache[part] = meshes::limb(1.15f, 0.23f, 8); break;
        case 6: cache[part] = meshes::limb(1.1f, 0.17f, 8); break;
        case 7: cache[part] = meshes::sphere(0.15f, 6, 4); break;
        default: {
            // A shoe: its sole on the floor, the toe forward.
            auto shoe = std::make_shared<Mesh>();
            shoe->append(*meshes::box({0.32f, 0.2f, 0.62f}), glm::translate(Matrix4(1.0f), Vector3(0.0f, -0.06f, 0.14f)));
            // The mesh started empty, so its bounds are computed after the geometry has gone in.
            shoe->recalculateBounds();
            cache[part] = shoe;
            break;
        }
        }
    }
    return cache[part];
}

// Pieces that round the figure off: hair on the head, shorts over the hips, shoulder caps, a neck.
struct Extra {
    // Not unique: both shoulder caps share a name.
    const char* name;
    // Must equal a name in the bone table; a piece whose bone isn't found is not created.
    const char* bone;
    Vector3 offset;
    // Selects the mesh in extraMesh and the material in build, so a new kind needs an entry in
    // both.
    int kind;  // 0 hair, 1 shorts, 2 shoulder, 3 neck
};
// The pieces become children of their bones and follow each pose without keys of their own.
const Extra kExtras[] = {
    {"Hair", "Bip001 Head", {0.0f, 0.5f, -0.04f}, 0},
    {"Shorts", "Bip001 Pelvis", {0.0f, -0.22f, 0.0f}, 1},
    {"Shoulder", "Bip001 L UpperArm", {0.0f, 0.0f, 0.0f}, 2},
    {"Shoulder", "Bip001 R UpperArm", {0.0f, 0.0f, 0.0f}, 2},
    {"Neck", "Bip001 Head", {0.0f, -0.02f, 0.0f}, 3},
};

// Built on first use like the body parts. `kind` is used directly as the index and must stay
// within 0 to 3.
std::shared_ptr<Mesh> extraMesh(int kind) {
    static std::shared_ptr<Mesh> cache[4];
    if (!cache[kind]) {
        switch (kind) {
        case 0: {
            // A cap of hair over the top and back of the head.
            auto hair = std::make_shared<Mesh>();
            // Squashing the height to 0.62 turns 0.38 into about 0.24, a flat cap slightly wider
            // than the 0.36 head.
            hair->append(*meshes::sphere(0.38f, 8, 5), glm::scale(Matrix4(1.0f), Vector3(1.0f, 0.62f, 1.0f)));
            hair->recalculateBounds();
            cache[kind] = hair;
            break;
        }
        case 1: cache[kind] = meshes::frustum(0.62f, 0.5f, 0.65f, 10); break;
        case 2: cache[kind] = meshes::sphere(0.23f, 8, 4); break;
        default: cache[kind] = meshes::cylinder(0.15f, 0.3f, 8, false); break;
        }
    }
    return cache[kind];
}

// Makes a new material each time; callers keep the result in a static to share it.
std::shared_ptr<Material> plain(const char* name, Color c) {
    auto m = std::make_shared<Material>("Standard");
    m->name = name;
    m->color = c;
    return m;
}
}  // namespace

// A joint's place depends on the joints above it, so whole chains are listed: the right finger
// needs hand, forearm, upper arm, spine and pelvis. Legs, head and left hand are left out.
const std::vector<std::string>& PlayerRig::readBones() {
    static const std::vector<std::string> names = {"Bip001 Pelvis",   "Bip001 Spine",     "Bip001 L UpperArm",
                                                   "Bip001 L Forearm", "Bip001 R UpperArm", "Bip001 R Forearm",
                                                   "Bip001 R Hand",    "Bip001 R Finger0", ballNodeName};
    return names;
}

// Taken from the table once, so the order follows it; the marker, the extra pieces and the ball
// node are not included.
const std::vector<std::string>& PlayerRig::boneNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& b : kBones) v.emplace_back(b.name);
        return v;
    }();
    return names;
}

// Looks at direct children alone and stops at the first hit. build() creates the marker before the
// pelvis, and neither the pelvis nor the ball node has a renderer, so the body stays visible.
bool PlayerRig::hideFirstChildRenderer(GameObject& root) {
    for (GameObject* ch : root.transform().children())
        if (auto* mr = ch->GetComponent<MeshRenderer>()) {
            mr->setEnabled(false);
            return true;
        }
    return false;
}

std::shared_ptr<Material> PlayerRig::skinTone(int i) {
    static const uint32_t tones[] = {0xe0ac69, 0x8d5524, 0xf1c27d, 0xc68642, 0x5c3a21};
    static std::shared_ptr<Material> made[5];
    // The second modulo brings negative indices into range: -1 gives -1 + 5 = 4, while 7 gives 2.
    const int k = ((i % 5) + 5) % 5;
    if (!made[k]) made[k] = plain("Skin", Color::hex(tones[k]));
    return made[k];
}

GameObject* PlayerRig::build(GameObject& root, const Look& look) {
    static const auto hair = plain("Hair", Color::hex(0x1c1410));
    static const auto shoes = plain("Shoes", Color::hex(0xf2f2f2));
    const auto skin = look.skin ? look.skin : skinTone(0);
    // Returns null when the shirt or shorts are unset. The callers then skip setSharedMaterial,
    // and the renderer keeps the material it came with.
    auto materialFor = [&](int part) -> std::shared_ptr<Material> {
        switch (part) {
        case 1: return look.shirt;
        case 5: return look.shorts;
        case 8: return look.shoes ? look.shoes : shoes;
        default: return skin;
        }
    };
    // The first child with a renderer is the placement marker the player hides when it starts.
    GameObject* marker = GameObject::Create("Marker", &root);
    auto* mr = marker->AddComponent<MeshRenderer>();
    mr->mesh = meshes::cylinder(0.6f, 0.02f, 16);
    // Relies on a new renderer already having a material.
    mr->sharedMaterial->color = Color(1.0f, 1.0f, 0.2f, 1.0f);

    std::vector<GameObject*> made;
    for (const auto& b : kBones) {
        GameObject* parent = &root;
        if (b.parent)
            for (GameObject* m : made)
                if (m->name == b.parent) parent = m;
        GameObject* bone = GameObject::Create(b.name, parent);
        bone->transform().setLocalPosition(b.offset);
        // Bare joints get no renderer at all, but they are still added to `made` so that children
        // can find them.
        if (auto mesh = partMesh(b.part)) {
            auto* r = bone->AddComponent<MeshRenderer>();
            r->mesh = mesh;
            if (auto m = materialFor(b.part)) r->setSharedMaterial(m);
        }
        made.push_back(bone);
    }
    // The pieces are not put into `made`, so no later lookup can take one for a bone.
    for (const Extra& e : kExtras)
        for (GameObject* m : made)
            if (m->name == e.bone) {
                GameObject* piece = GameObject::Create(e.name, m);
                piece->transform().setLocalPosition(e.offset);
                auto* r = piece->AddComponent<MeshRenderer>();
                r->mesh = extraMesh(e.kind);
                // Unset sleeves fall back to the shirt, so shoulders match the torso unless told
                // otherwise.
                std::shared_ptr<Material> mat = e.kind == 0 ? (look.hair ? look.hair : hair)
                                              : e.kind == 1 ? look.shorts
                                              : e.kind == 2 ? (look.sleeves ? look.sleeves : look.shirt)
                                                            : skin;
                if (mat) r->setSharedMaterial(mat);
            }
    // The blocking surface: off until a block turns it on.
    for (GameObject* m : made)
        if (m->name == "Bip001 L Forearm") {
            auto* box = m->AddComponent<BoxCollider>();
            box->setSize({0.4f, 0.9f, 0.4f});
            // Half the length below the elbow: the box runs from the joint down to -0.9, just past
            // the hand joint at -0.85.
            box->setCenter({0.0f, -0.45f, 0.0f});
            box->setEnabled(false);
        }

    // A child of the root, so the clips can steer the ball independently of the arms. Its start is
    // the carry position at which the pass and dunk clips end.
    GameObject* node = GameObject::Create(ballNodeName, &root);
    node->transform().setLocalPosition({0.0f, CourtLayout::carryHeight, 0.5f});
    return node;
}
