// The player figure: the rig's bones as the game reads them, and the skinned body bound to them.
#include <gtest/gtest.h>

#include <cmath>

#include "content/player_rig.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/skinned_mesh_renderer.h"
#include "support/scene_fixture.h"

namespace {
class PlayerRigTest : public SceneFixture {};

// Where a vertex goes with the renderer's skinning: each bone's pose times its bind inverse.
Vector3 skinned(const SkinnedMeshRenderer& r, const Mesh& m, size_t v) {
    const Matrix4 toLocal = glm::inverse(r.transform().localToWorldMatrix());
    Vector4 out(0.0f);
    for (int k = 0; k < 2; ++k) {
        const int b = static_cast<int>(m.boneIndices[v][k]);
        const Matrix4 pose = toLocal * r.bones[static_cast<size_t>(b)]->transform().localToWorldMatrix();
        out += m.boneWeights[v][k] * (pose * r.bindInverse[static_cast<size_t>(b)] * Vector4(m.positions[v], 1.0f));
    }
    return Vector3(out);
}

TEST_F(PlayerRigTest, TheBodyIsMadeOnlyWhenDrawnAndEveryVertexFollowsItsBones) {
    GameObject* root = GameObject::Create("Figure");
    PlayerRig::Look look;
    look.variant = 3;
    PlayerRig::build(*root, look);
    std::vector<SkinnedMeshRenderer*> parts = root->GetComponentsInChildren<SkinnedMeshRenderer>();
    ASSERT_EQ(parts.size(), 3u) << "body, shirt and kit";
    for (SkinnedMeshRenderer* r : parts) EXPECT_EQ(r->mesh, nullptr) << "nothing drawn, nothing made: " << r->name();

    for (SkinnedMeshRenderer* r : parts) {
        SCOPED_TRACE(r->name());
        const auto& m = r->drawnMesh();
        ASSERT_TRUE(m && m->valid());
        ASSERT_EQ(m->boneIndices.size(), m->positions.size());
        for (size_t v = 0; v < m->positions.size(); ++v) {
            for (int k = 0; k < 4; ++k) ASSERT_LT(m->boneIndices[v][k], static_cast<float>(r->bones.size()));
            ASSERT_NEAR(m->boneWeights[v].x + m->boneWeights[v].y + m->boneWeights[v].z + m->boneWeights[v].w, 1.0f, 1e-4f);
            // At rest the skin stays where it was modelled, within the figure's height.
            const Vector3 p = skinned(*r, *m, v);
            ASSERT_NEAR(glm::length(p - m->positions[v]), 0.0f, 1e-4f);
            ASSERT_GE(p.y, -0.01f);
            ASSERT_LE(p.y, 4.95f);
        }
    }

    // A bent elbow moves the hand with the forearm and leaves the shoulder where it was.
    Transform* fore = root->transform().FindDeep("Bip001 L Forearm");
    ASSERT_NE(fore, nullptr);
    fore->setLocalRotation(Quat::euler(-90.0f, 0.0f, 0.0f));
    SkinnedMeshRenderer* body = nullptr;
    for (SkinnedMeshRenderer* r : parts)
        if (r->name() == "Body") body = r;
    ASSERT_NE(body, nullptr);
    const Mesh& m = *body->drawnMesh();
    int movedHands = 0, movedShoulders = 0;
    for (size_t v = 0; v < m.positions.size(); ++v) {
        const Vector3 rest = m.positions[v];
        if (rest.x > -0.4f) continue;  // the left arm only
        const float moved = glm::length(skinned(*body, m, v) - rest);
        if (rest.y < 2.0f && rest.y > 1.7f && moved > 0.3f) ++movedHands;
        if (rest.y > 3.5f && moved > 1e-3f) ++movedShoulders;
    }
    EXPECT_GT(movedHands, 0);
    EXPECT_EQ(movedShoulders, 0);
}
}  // namespace
