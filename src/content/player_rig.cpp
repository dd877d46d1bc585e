// Builds the player figure: a marker, a bone hierarchy named as the clips and the match code expect, and the ball node.
#include "content/player_rig.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <tuple>

#include "content/meshes.h"
#include "game_state/court_layout.h"
#include "platform/core/core.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/skinned_mesh_renderer.h"
#include "platform/physics/physics.h"

namespace {
constexpr float kTau = 6.28318530718f;
constexpr float kPi = 3.14159265359f;

struct BoneSpec {
    const char* name;
    const char* parent;  // nullptr: the player's root
    Vector3 offset;      // local position of the joint
};

// Origin at the feet; a 4.86-tall figure: legs 2.3, torso 1.6, neck and head to the top.
const BoneSpec kBones[] = {
    {"Bip001 Pelvis", nullptr, {0.0f, 2.3f, 0.0f}},
    {"Bip001 Spine", "Bip001 Pelvis", {0.0f, 0.0f, 0.0f}},
    {"Bip001 Head", "Bip001 Spine", {0.0f, 1.65f, 0.0f}},
    {"Bip001 L UpperArm", "Bip001 Spine", {-0.62f, 1.45f, 0.0f}},
    {"Bip001 L Forearm", "Bip001 L UpperArm", {0.0f, -0.95f, 0.0f}},
    {"Bip001 L Hand", "Bip001 L Forearm", {0.0f, -0.85f, 0.0f}},
    {"Bip001 R UpperArm", "Bip001 Spine", {0.62f, 1.45f, 0.0f}},
    {"Bip001 R Forearm", "Bip001 R UpperArm", {0.0f, -0.95f, 0.0f}},
    {"Bip001 R Hand", "Bip001 R Forearm", {0.0f, -0.85f, 0.0f}},
    {"Bip001 R Finger0", "Bip001 R Hand", {0.0f, -0.2f, 0.05f}},
    {"Bip001 L Thigh", "Bip001 Pelvis", {-0.3f, 0.0f, 0.0f}},
    {"Bip001 L Calf", "Bip001 L Thigh", {0.0f, -1.15f, 0.0f}},
    {"Bip001 L Foot", "Bip001 L Calf", {0.0f, -1.1f, 0.0f}},
    {"Bip001 R Thigh", "Bip001 Pelvis", {0.3f, 0.0f, 0.0f}},
    {"Bip001 R Calf", "Bip001 R Thigh", {0.0f, -1.15f, 0.0f}},
    {"Bip001 R Foot", "Bip001 R Calf", {0.0f, -1.1f, 0.0f}},
};

// The skinned body. Every piece is a stack of horizontal rings (the rig's rest pose stands
// straight, arms down), each ring bound to one or two bones; a ring weighted half to each side of
// a joint bends smoothly there, so elbows, knees, shoulders and hips show no gap or hard edge.
enum Slot { kPelvis, kSpine, kHead, kLUpper, kLFore, kLHand, kRUpper, kRFore, kRHand, kRFinger, kLThigh, kLCalf,
            kLFoot, kRThigh, kRCalf, kRFoot, kSlots };

Vector3 restOf(int slot) {
    Vector3 p(0.0f);
    for (const char* name = kBones[slot].name; name;) {
        const BoneSpec* b = nullptr;
        for (const auto& k : kBones)
            if (std::string(k.name) == name) b = &k;
        if (!b) break;
        p += b->offset;
        name = b->parent;
    }
    return p;
}

struct Ring {
    float y;
    float rx, rz;
    int b0, b1;
    float w1;  // weight of b1
    Color colour = Color::white();
    float dz = 0.0f;  // centre moved forward
};

struct BodyBuilder {
    std::shared_ptr<Mesh> m = std::make_shared<Mesh>();
    uint32_t vert(Vector3 p, Vector2 uv, Color c, int b0, int b1, float w1) {
        m->positions.push_back(p);
        m->normals.push_back(Vec3::up);
        m->uvs.push_back(uv);
        m->colors.push_back({c.r, c.g, c.b, 1.0f});
        m->boneIndices.push_back({float(b0), float(b1), 0.0f, 0.0f});
        m->boneWeights.push_back({1.0f - w1, w1, 0.0f, 0.0f});
        return static_cast<uint32_t>(m->positions.size() - 1);
    }
    // Rings around (cx, cz) bottom to top, closed at both ends by a point. `uvOf` maps (angle
    // from the front, height share) to the texture; the seam is doubled so the texture can wrap.
    void tube(float cx, float cz, const std::vector<Ring>& rings, int seg, bool closeBottom, bool closeTop,
              const std::function<Vector2(float, float)>& uvOf = nullptr) {
        const uint32_t base = static_cast<uint32_t>(m->positions.size());
        const int cols = seg + 1;
        const float y0 = rings.front().y, y1 = rings.back().y;
        for (const Ring& r : rings)
            for (int i = 0; i <= seg; ++i) {
                const float a = kTau * float(i) / float(seg);
                const Vector3 p(cx + r.rx * std::sin(a), r.y, cz + r.dz + r.rz * std::cos(a));
                const float h = y1 != y0 ? (r.y - y0) / (y1 - y0) : 0.0f;
                vert(p, uvOf ? uvOf(a, h) : Vector2(0.5f, h), r.colour, r.b0, r.b1, r.w1);
            }
        const int rows = static_cast<int>(rings.size());
        for (int j = 0; j + 1 < rows; ++j)
            for (int i = 0; i < seg; ++i) {
                const uint32_t q0 = base + j * cols + i, q1 = q0 + 1, q2 = q0 + cols, q3 = q2 + 1;
                // Clockwise seen from outside in this left-handed frame (x right, z forward).
                tri(q0, q2, q1);
                tri(q1, q2, q3);
            }
        auto cap = [&](const Ring& r, int row, bool top) {
            const float lift = std::min(r.rx, r.rz) * 0.55f * (top ? 1.0f : -1.0f);
            const uint32_t c = vert({cx, r.y + lift, cz + r.dz}, uvOf ? uvOf(0.0f, top ? 1.0f : 0.0f) : Vector2(0.5f, top ? 1.0f : 0.0f),
                                    r.colour, r.b0, r.b1, r.w1);
            for (int i = 0; i < seg; ++i) {
                const uint32_t a = base + row * cols + i, b = a + 1;
                if (top) tri(a, c, b);
                else tri(a, b, c);
            }
        };
        if (closeBottom) cap(rings.front(), 0, false);
        if (closeTop) cap(rings.back(), rows - 1, true);
    }
    // An ellipsoid on one bone, flattened below `floorY` (soles).
    void blob(Vector3 c, Vector3 r, Color col, int bone, int seg = 10, int rings = 7, float floorY = -1e9f,
              Color below = Color::white()) {
        const uint32_t base = static_cast<uint32_t>(m->positions.size());
        for (int j = 0; j <= rings; ++j) {
            const float v = float(j) / float(rings), phi = kPi * v;
            for (int i = 0; i <= seg; ++i) {
                const float a = kTau * float(i) / float(seg);
                Vector3 p = c + Vector3(r.x * std::sin(phi) * std::sin(a), -r.y * std::cos(phi), r.z * std::sin(phi) * std::cos(a));
                const bool flat = p.y < floorY;
                if (flat) p.y = floorY;
                vert(p, {0.5f, v}, flat ? below : col, bone, bone, 0.0f);
            }
        }
        const int cols = seg + 1;
        for (int j = 0; j < rings; ++j)
            for (int i = 0; i < seg; ++i) {
                const uint32_t q0 = base + j * cols + i, q1 = q0 + 1, q2 = q0 + cols, q3 = q2 + 1;
                tri(q0, q2, q1);
                tri(q1, q2, q3);
            }
    }
    void tri(uint32_t a, uint32_t b, uint32_t c) { m->indices.insert(m->indices.end(), {a, b, c}); }
    // Smooth normals across the doubled seams and the pieces' shared edges.
    std::shared_ptr<Mesh> done() {
        m->recalculateNormals();
        std::map<std::tuple<int, int, int>, Vector3> sum;
        auto key = [](const Vector3& p) {
            return std::make_tuple(int(std::lround(p.x * 1000)), int(std::lround(p.y * 1000)), int(std::lround(p.z * 1000)));
        };
        for (size_t i = 0; i < m->positions.size(); ++i) sum[key(m->positions[i])] += m->normals[i];
        // The triangles wind clockwise seen from outside (the renderer's front faces), so the
        // normals made from them point in.
        for (size_t i = 0; i < m->positions.size(); ++i) m->normals[i] = -Vec3::normalized(sum[key(m->positions[i])]);
        m->recalculateBounds();
        m->markChanged();
        return m;
    }
};

struct BodyKind {
    float girth;      // limbs and torso widths
    int hairStyle;    // 0 crop, 1 high top, 2 shaved, 3 long tied
    Color hair;
    Color skin;
    Color shoe;
};

BodyKind kindOf(int variant, Color skin, Color hair, Color shoe) {
    static const float girths[] = {1.0f, 0.92f, 1.1f, 0.97f, 1.05f};
    const int v = ((variant % 60) + 60) % 60;
    return {girths[v % 5], (v / 2 + v) % 4, hair, skin, shoe};
}

// Vertex colours for parts on the skin material: the wanted colour over the material's tone, so
// the drawn colour (material times vertex) comes out right while the skin material stays the
// figure's own (the camera fades it, tests tell figures by it).
Color over(Color want, Color tone) {
    auto d = [](float w, float t) { return t > 0.02f ? w / t : w; };
    return Color(d(want.r, tone.r), d(want.g, tone.g), d(want.b, tone.b), 1.0f);
}

// Skin, face, hair, socks and shoes: everything on the skin material.
std::shared_ptr<Mesh> bodyMesh(const BodyKind& k) {
    BodyBuilder b;
    const Color skin = Color::white();
    const Color sock = over(Color(0.95f, 0.95f, 0.95f), k.skin);
    const float g = k.girth;
    // Legs: hip (under the shorts) to the ankle, the knee between thigh and calf.
    for (int side : {-1, 1}) {
        const int t = side < 0 ? kLThigh : kRThigh, c = side < 0 ? kLCalf : kRCalf, f = side < 0 ? kLFoot : kRFoot;
        const float x = 0.3f * float(side);
        b.tube(x, 0.0f,
               {{0.14f, 0.105f * g, 0.105f * g, c, f, 0.6f, sock},
                {0.3f, 0.12f * g, 0.12f * g, c, f, 0.15f, sock},
                {0.55f, 0.15f * g, 0.15f * g, c, c, 0.0f, sock},
                {0.62f, 0.16f * g, 0.16f * g, c, c, 0.0f, skin},
                {0.85f, 0.185f * g, 0.19f * g, c, c, 0.0f, skin, -0.02f},
                {1.02f, 0.17f * g, 0.17f * g, t, c, 0.75f, skin},
                {1.15f, 0.165f * g, 0.17f * g, t, c, 0.5f, skin, 0.01f},
                {1.3f, 0.18f * g, 0.18f * g, t, c, 0.2f, skin},
                {1.7f, 0.22f * g, 0.22f * g, t, t, 0.0f, skin},
                {2.2f, 0.25f * g, 0.25f * g, t, t, 0.0f, skin},
                {2.42f, 0.24f * g, 0.24f * g, kPelvis, t, 0.5f, skin}},
               10, true, true);
        // The shoe on the foot bone, its sole flat on the floor.
        b.blob({x, 0.1f, 0.1f}, {0.15f * std::sqrt(g), 0.13f, 0.3f}, over(k.shoe, k.skin), f, 10, 6, 0.01f,
               over(Color(0.15f, 0.15f, 0.17f), k.skin));
    }
    // Arms: the shoulder's round top (half on the spine), the elbow between upper arm and forearm.
    for (int side : {-1, 1}) {
        const int u = side < 0 ? kLUpper : kRUpper, fo = side < 0 ? kLFore : kRFore, h = side < 0 ? kLHand : kRHand;
        const float x = 0.62f * float(side);
        b.tube(x, 0.0f,
               {{2.02f, 0.085f * g, 0.08f * g, fo, h, 0.35f},
                {2.3f, 0.11f * g, 0.1f * g, fo, fo, 0.0f},
                {2.62f, 0.125f * g, 0.115f * g, fo, fo, 0.0f},
                {2.8f, 0.115f * g, 0.11f * g, u, fo, 0.5f},
                {2.98f, 0.13f * g, 0.125f * g, u, fo, 0.15f},
                {3.3f, 0.15f * g, 0.15f * g, u, u, 0.0f},
                {3.62f, 0.17f * g, 0.17f * g, u, u, 0.0f},
                {3.85f, 0.15f * g, 0.15f * g, kSpine, u, 0.6f}},
               10, true, true);
        // The hand, a little forward of the wrist.
        b.blob({x, 1.86f, 0.02f}, {0.075f * g, 0.14f, 0.1f}, skin, h, 6, 4);
    }
    // Neck and head.
    b.tube(0.0f, 0.0f,
           {{3.78f, 0.16f * g, 0.14f * g, kSpine, kSpine, 0.0f},
            {3.95f, 0.14f * g, 0.13f * g, kSpine, kHead, 0.5f},
            {4.12f, 0.13f, 0.13f, kHead, kHead, 0.0f}},
           10, false, false);
    const Vector3 hc(0.0f, 4.34f, 0.02f);
    b.blob(hc, {0.28f, 0.36f, 0.31f}, skin, kHead, 12, 8);
    // The face: eyes with their pupils, brows, nose, mouth, ears; big enough to read from the stands.
    const Color white = over(Color(0.96f, 0.96f, 0.94f), k.skin), dark = over(Color(0.07f, 0.05f, 0.05f), k.skin);
    const Color lips = over(Color(0.27f + 0.4f * k.skin.r, 0.1f + 0.4f * k.skin.g, 0.08f + 0.4f * k.skin.b), k.skin);
    const Color shade = over(k.skin * 0.82f, k.skin);
    for (int side : {-1, 1}) {
        const float ex = 0.105f * float(side);
        b.blob({ex, 4.39f, 0.27f}, {0.065f, 0.05f, 0.04f}, white, kHead, 6, 3);
        b.blob({ex, 4.385f, 0.3f}, {0.032f, 0.034f, 0.016f}, dark, kHead, 5, 3);
        b.blob({ex, 4.475f, 0.28f}, {0.08f, 0.02f, 0.03f}, over(k.hair, k.skin), kHead, 5, 3);
        b.blob({0.28f * float(side), 4.35f, 0.02f}, {0.045f, 0.085f, 0.06f}, shade, kHead, 5, 3);
    }
    b.blob({0.0f, 4.3f, 0.315f}, {0.04f, 0.075f, 0.05f}, shade, kHead, 5, 3);
    b.blob({0.0f, 4.18f, 0.28f}, {0.09f, 0.024f, 0.03f}, lips, kHead, 6, 3);
    // Hair: a cap over the top and back of the head, lower at the back than over the brow.
    const Color hair = over(k.hair, k.skin);
    if (k.hairStyle != 2) {
        const float puff = k.hairStyle == 1 ? 0.1f : 0.03f;
        const float tall = k.hairStyle == 1 ? 0.16f : 0.02f;
        const uint32_t base = static_cast<uint32_t>(b.m->positions.size());
        const int seg = 12, rings = 6;
        for (int j = 0; j <= rings; ++j)
            for (int i = 0; i <= seg; ++i) {
                const float a = kTau * float(i) / float(seg);
                // Down to the brow in front, to the nape behind.
                const float reach = 1.05f + 0.75f * (1.0f - std::cos(a)) * 0.5f;
                const float phi = reach * float(j) / float(rings);
                const Vector3 r(0.28f + puff, 0.36f + puff + tall * std::cos(phi), 0.31f + puff);
                const Vector3 p = hc + Vector3(r.x * std::sin(phi) * std::sin(a), r.y * std::cos(phi), r.z * std::sin(phi) * std::cos(a));
                b.vert(p, {0.5f, 0.5f}, hair, kHead, kHead, 0.0f);
            }
        const int cols = seg + 1;
        for (int j = 0; j < rings; ++j)
            for (int i = 0; i < seg; ++i) {
                const uint32_t q0 = base + j * cols + i, q1 = q0 + 1, q2 = q0 + cols, q3 = q2 + 1;
                b.tri(q0, q1, q2);
                b.tri(q1, q3, q2);
            }
        if (k.hairStyle == 3) b.blob({0.0f, 4.3f, -0.36f}, {0.09f, 0.12f, 0.09f}, hair, kHead, 8, 5);
    }
    return b.done();
}

// The shirt: a sleeveless top from the hips to the collar. Its texture holds the front in the left
// half and the back in the right half (number on the front, name and number on the back).
std::shared_ptr<Mesh> shirtMesh(float g) {
    BodyBuilder b;
    // u grows with the angle all the way round (the texture repeats), so the lettering reads the
    // right way from the front and from behind and the only jump is the tube's doubled column.
    auto uv = [](float a, float h) {
        const float x = std::sin(a);
        float u;
        if (a <= kPi * 0.5f) u = 0.25f + 0.25f * x;
        else if (a < kPi * 1.5f) u = 0.75f - 0.25f * x;
        else u = 1.25f + 0.25f * x;
        return Vector2(u, 0.03f + 0.94f * h);
    };
    b.tube(0.0f, 0.0f,
           {{2.0f, 0.47f * g, 0.3f * g, kPelvis, kPelvis, 0.0f},
            {2.3f, 0.45f * g, 0.28f * g, kPelvis, kSpine, 0.5f},
            {2.75f, 0.44f * g, 0.27f * g, kSpine, kSpine, 0.0f, Color::white(), 0.01f},
            {3.2f, 0.48f * g, 0.29f * g, kSpine, kSpine, 0.0f, Color::white(), 0.02f},
            {3.6f, 0.5f * g, 0.28f * g, kSpine, kSpine, 0.0f},
            {3.8f, 0.42f * g, 0.24f * g, kSpine, kSpine, 0.0f},
            {3.9f, 0.2f * g, 0.16f * g, kSpine, kHead, 0.2f}},
           20, true, false, uv);
    return b.done();
}

// Shorts and the shirt's shoulders, in the kit: baggy legs over the thighs, a waist over the hips.
std::shared_ptr<Mesh> kitMesh(float g) {
    BodyBuilder b;
    auto uv = [](float a, float h) { return Vector2(0.12f + 0.26f * (std::sin(a) * 0.5f + 0.5f), 0.25f + 0.5f * h); };
    b.tube(0.0f, 0.0f,
           {{2.05f, 0.5f * g, 0.32f * g, kPelvis, kPelvis, 0.0f},
            {2.45f, 0.5f * g, 0.32f * g, kPelvis, kPelvis, 0.0f},
            {2.62f, 0.48f * g, 0.31f * g, kPelvis, kSpine, 0.3f}},
           16, true, true, uv);
    for (int side : {-1, 1}) {
        const int t = side < 0 ? kLThigh : kRThigh;
        b.tube(0.31f * float(side), 0.0f,
               {{1.62f, 0.27f * g, 0.27f * g, t, t, 0.0f},
                {2.1f, 0.29f * g, 0.29f * g, t, t, 0.0f},
                {2.45f, 0.3f * g, 0.3f * g, kPelvis, t, 0.4f}},
               12, false, true, uv);
        const int u = side < 0 ? kLUpper : kRUpper;
        // The jersey's shoulder: a cuff round the top of the arm, on the spine and the arm.
        b.tube(0.6f * float(side), 0.0f,
               {{3.5f, 0.19f * g, 0.19f * g, u, u, 0.0f},
                {3.78f, 0.2f * g, 0.2f * g, kSpine, u, 0.5f},
                {3.92f, 0.13f * g, 0.13f * g, kSpine, u, 0.7f}},
               10, false, true, uv);
    }
    return b.done();
}

// The shadow map's figure: the same limbs, torso and head, coarse and without the face.
std::shared_ptr<Mesh> shadowMesh(float g) {
    BodyBuilder b;
    for (int side : {-1, 1}) {
        const int t = side < 0 ? kLThigh : kRThigh, c = side < 0 ? kLCalf : kRCalf, f = side < 0 ? kLFoot : kRFoot;
        b.tube(0.3f * float(side), 0.0f,
               {{0.05f, 0.14f, 0.2f, f, f, 0.0f},
                {0.6f, 0.16f * g, 0.16f * g, c, c, 0.0f},
                {1.15f, 0.17f * g, 0.17f * g, t, c, 0.5f},
                {2.45f, 0.27f * g, 0.27f * g, kPelvis, t, 0.5f}},
               6, false, true);
        const int u = side < 0 ? kLUpper : kRUpper, fo = side < 0 ? kLFore : kRFore, h = side < 0 ? kLHand : kRHand;
        b.tube(0.62f * float(side), 0.0f,
               {{1.75f, 0.08f, 0.08f, h, h, 0.0f},
                {2.8f, 0.12f * g, 0.12f * g, u, fo, 0.5f},
                {3.85f, 0.16f * g, 0.16f * g, kSpine, u, 0.6f}},
               6, true, true);
    }
    b.tube(0.0f, 0.0f,
           {{2.05f, 0.47f * g, 0.3f * g, kPelvis, kPelvis, 0.0f},
            {3.6f, 0.5f * g, 0.28f * g, kSpine, kSpine, 0.0f},
            {3.9f, 0.2f * g, 0.16f * g, kSpine, kHead, 0.2f}},
           8, true, false);
    b.blob({0.0f, 4.36f, 0.0f}, {0.3f, 0.38f, 0.32f}, Color::white(), kHead, 6, 4);
    return b.done();
}

// Meshes are made once per look and shared by every figure that wears it.
template <class Make>
std::shared_ptr<Mesh> cached(const std::string& key, Make make) {
    static std::map<std::string, std::shared_ptr<Mesh>> made;
    auto& slot = made[key];
    if (!slot) slot = make();
    return slot;
}

std::string hexOf(Color c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02x%02x%02x", int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f));
    return buf;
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

    // The body, shirt and kit, bound to the bones; their meshes are made when first drawn.
    std::vector<Handle<GameObject>> bones;
    std::vector<Matrix4> bind;
    for (int i = 0; i < kSlots; ++i) {
        bones.emplace_back(made[static_cast<size_t>(i)]);
        bind.push_back(glm::translate(Matrix4(1.0f), -restOf(i)));
    }
    const Color tone = skin->color;
    const Color hairColour = (look.hair ? look.hair : hair)->color;
    const Color shoeColour = (look.shoes ? look.shoes : shoes)->color;
    const BodyKind kind = kindOf(look.variant, tone, hairColour, shoeColour);
    auto part = [&](const char* name, std::shared_ptr<Material> mat, std::function<std::shared_ptr<Mesh>()> make) {
        GameObject* go = GameObject::Create(name, &root);
        auto* r = go->AddComponent<SkinnedMeshRenderer>();
        if (mat) r->sharedMaterial = std::move(mat);
        r->bones = bones;
        r->bindInverse = bind;
        r->makeMesh = std::move(make);
        return r;
    };
    const std::string girth = std::to_string(int(kind.girth * 100));
    SkinnedMeshRenderer* body = part("Body", skin, [kind, girth] {
        return cached("body/" + hexOf(kind.skin) + "/" + hexOf(kind.hair) + "/" + hexOf(kind.shoe) + "/" +
                          std::to_string(kind.hairStyle) + "/" + girth,
                      [&] { return bodyMesh(kind); });
    });
    const float g = kind.girth;
    body->shadowBlobRadius = 0.9f;
    body->makeShadowMesh = [g, girth] { return cached("shadow/" + girth, [&] { return shadowMesh(g); }); };
    part("Shirt", look.shirt, [g, girth] { return cached("shirt/" + girth, [&] { return shirtMesh(g); }); })->castShadows = false;
    part("Kit", look.sleeves ? look.sleeves : look.shorts, [g, girth] { return cached("kit/" + girth, [&] { return kitMesh(g); }); })
        ->castShadows = false;

    GameObject* node = GameObject::Create(ballNodeName, &root);
    node->transform().setLocalPosition({0.0f, CourtLayout::carryHeight, 0.0f + 0.5f});
    return node;
}
