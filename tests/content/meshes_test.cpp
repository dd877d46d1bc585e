// Generated meshes: well-formed, outward-facing, and sized as asked.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "content/meshes.h"

namespace {
using meshes::MeshPtr;

// Every triangle's winding agrees with its vertex normals, and normals are unit length.
void expectConsistent(const Mesh& m, const std::string& what) {
    // A failed ASSERT here returns from this helper only, so the calling test carries on with its
    // own checks.
    ASSERT_TRUE(m.valid()) << what;
    ASSERT_GT(m.triangleCount(), 0u) << what;
    for (const auto& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f) << what;
    int disagree = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vector3 &a = m.positions[m.indices[i]], &b = m.positions[m.indices[i + 1]], &c = m.positions[m.indices[i + 2]];
        // The cross product of two edges points to the side from which a, b, c run
        // counter-clockwise, and its length is twice the triangle's area. A near-zero length
        // therefore means there is no direction to compare.
        Vector3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-9f) continue;  // degenerate at poles
        Vector3 avg = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
        // Only the sign matters, so neither vector is normalized. A dot product of exactly zero
        // also counts as disagreeing.
        if (glm::dot(face, avg) <= 0) ++disagree;
    }
    EXPECT_EQ(disagree, 0) << what;
}

// The instanced crowd sits on the seats stands() fills, and its first half (all the low setting
// draws) still covers every row.
TEST(Meshes, TheCrowdFillsTheStandsSeatsAndItsFirstHalfEveryRow) {
    meshes::StandsSize s;
    s.length = 12.0f;
    s.rows = 5;
    s.seed = 3;
    const auto crowd = meshes::crowd(s);
    EXPECT_EQ(static_cast<int>(crowd.size()), meshes::crowdCount(s));
    std::set<int> rows;
    // Row 0 sits one row height up, hence the minus one: a place at three row heights rounds to 3
    // and gives row 2. Adding one before halving puts the odd spectator in the first half, so 7
    // spectators give 4.
    for (size_t i = 0; i < (crowd.size() + 1) / 2; ++i) rows.insert(static_cast<int>(std::lround(crowd[i].place.y / s.rowHeight)) - 1);
    EXPECT_EQ(rows.size(), static_cast<size_t>(s.rows));
    EXPECT_TRUE(meshes::spectator()->valid());
}

TEST(Meshes, ClosedPrimitivesAreConsistentAndFaceOutward) {
    struct Case {
        const char* name;
        std::function<MeshPtr()> make;
        Vector3 size;
    };
    // Sizes are full extents, not radii. The torus spans 2 * (0.23 + 0.02) = 0.5 across and 2 *
    // 0.02 = 0.04 in height, and the capsule's 2.0 includes its round ends.
    const Case cases[] = {
        {"box", [] { return meshes::box({1, 2, 3}); }, {1, 2, 3}},
        {"sphere", [] { return meshes::sphere(0.5f); }, {1, 1, 1}},
        {"capsule", [] { return meshes::capsule(0.3f, 2.0f); }, {0.6f, 2.0f, 0.6f}},
        {"cylinder", [] { return meshes::cylinder(0.4f, 1.5f); }, {0.8f, 1.5f, 0.8f}},
        {"torus", [] { return meshes::torus(0.23f, 0.02f); }, {0.5f, 0.04f, 0.5f}},
    };
    for (const auto& c : cases) {
        MeshPtr m = c.make();
        expectConsistent(*m, c.name);
        MeshBounds b = m->bounds();
        // The tolerance leaves room for round shapes built from flat facets, which can fall
        // slightly short of the true radius.
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(b.size()[k], c.size[k], 0.02f) << c.name << " axis " << k;
        EXPECT_NEAR(glm::length(b.center()), 0.0f, 1e-3f) << c.name;
        // Outward: each normal points away from the centre (the torus from its tube's centre line).
        for (size_t i = 0; i < m->positions.size(); ++i) {
            Vector3 p = m->positions[i];
            // Dropping y and scaling to 0.23 gives the nearest point of the tube's centre line.
            // The inner vertex (0.21, 0, 0) becomes (-0.02, 0, 0), so its normal must point
            // towards the hole, which a test from the origin would reject.
            Vector3 from = std::string(c.name) == "torus" ? p - Vec3::normalized(Vector3(p.x, 0, p.z)) * 0.23f : p;
            ASSERT_GT(glm::dot(m->normals[i], from), -1e-4f) << c.name << " vertex " << i;
        }
    }
}

TEST(Meshes, FlatPiecesFaceTheirViewers) {
    auto floor = meshes::plane(4, 6, 3);
    expectConsistent(*floor, "plane");
    // Exact equality, so the normals must be set to the axis and not carry rounding error.
    for (auto n : floor->normals) EXPECT_EQ(n, Vec3::up);
    auto q = meshes::quad(2, 1);
    expectConsistent(*q, "quad");
    for (auto n : q->normals) EXPECT_EQ(n, Vec3::back);  // seen by a viewer looking along +z
    EXPECT_EQ(meshes::quad(2, 1, true)->triangleCount(), 4u);
}

TEST(Meshes, CourtFloorLinesAndKeysFitTheCourt) {
    meshes::CourtSize c;
    c.length = 16;
    c.width = 10;
    auto floor = meshes::courtFloor(c);
    expectConsistent(*floor, "floor");
    // The run-off lies on both sides, so it counts twice in each direction.
    EXPECT_NEAR(floor->bounds().size().x, c.width + 2 * c.runOff, 1e-3f);
    EXPECT_NEAR(floor->bounds().size().z, c.length + 2 * c.runOff, 1e-3f);

    auto lines = meshes::courtLines(c, Color::white());
    expectConsistent(*lines, "lines");
    ASSERT_EQ(lines->colors.size(), lines->vertexCount());
    MeshBounds b = lines->bounds();
    EXPECT_NEAR(b.max.x, c.width / 2 + c.lineWidth, 0.05f);
    EXPECT_NEAR(b.max.z, c.length / 2 + c.lineWidth, 0.05f);
    EXPECT_NEAR(b.min.z, -(c.length / 2 + c.lineWidth), 0.05f);
    EXPECT_GT(b.min.y, 0.0f);  // above the floor, so it never fights it for depth
    // The three-point arc reaches out to its radius from the point under the rim.
    float rimZ = c.length / 2 - c.hoopFromBaseline;
    // One vertex near the arc's top is enough: close to x = 0 and one radius from the rim towards
    // mid-court. Only the +z end is searched.
    bool reaches = false;
    for (auto p : lines->positions)
        if (std::fabs(p.x) < 0.2f && std::fabs(p.z - (rimZ - c.threePointRadius)) < 0.1f) reaches = true;
    EXPECT_TRUE(reaches);

    auto keys = meshes::courtKeys(c, Color::red());
    expectConsistent(*keys, "keys");
    EXPECT_NEAR(keys->bounds().size().x, c.keyWidth, 1e-3f);
}

TEST(Meshes, HoopPartsAndNetHangBelowTheRim) {
    meshes::HoopSize h;
    auto board = meshes::hoopBoard(h);
    EXPECT_NEAR(board->bounds().size().x, h.boardWidth, 1e-3f);
    auto rim = meshes::hoopRim(h);
    // The rim radius runs to the middle of the tube, so the outer width adds the tube's radius on
    // each side.
    EXPECT_NEAR(rim->bounds().size().x, 2 * (h.rimRadius + h.rimTube), 1e-3f);
    auto net = meshes::hoopNet(h);
    ASSERT_TRUE(net->valid());
    EXPECT_NEAR(net->bounds().max.y, 0.0f, 0.01f);  // within a strand's width
    EXPECT_NEAR(net->bounds().min.y, -h.netLength, 0.01f);
    EXPECT_LE(net->bounds().max.x, h.rimRadius + 0.01f);
    auto marking = meshes::hoopBoardMarking(h);
    // On the front face, just off the board.
    EXPECT_LT(marking->bounds().max.z, -h.boardThickness / 2);
}

TEST(Meshes, StandsSeatTheSameCrowdForTheSameSeed) {
    meshes::StandsSize s;
    s.length = 12;
    s.rows = 4;
    // Two separate builds from equal settings, compared exactly below, so any randomness not drawn
    // from the seed would show.
    auto a = meshes::stands(s), b = meshes::stands(s);
    EXPECT_EQ(a->positions, b->positions);
    EXPECT_EQ(a->colors, b->colors);
    // Built of many parts, its bounds still fit every vertex exactly.
    Mesh refit = *a;
    refit.recalculateBounds();
    EXPECT_EQ(a->bounds().min, refit.bounds().min);
    EXPECT_EQ(a->bounds().max, refit.bounds().max);
    EXPECT_GT(a->bounds().size().y, s.rowHeight * s.rows);
    int n = meshes::crowdCount(s);
    EXPECT_GT(n, 0);
    // Whole seats per row times rows is the most that can be seated. The added one turns the
    // strict comparison into "at most".
    EXPECT_LT(n, s.rows * int(s.length / s.seatSpacing) + 1);
    s.seed = 2;
    // Another seed may happen to seat the same number, so this fails only when the count and the
    // colours both match.
    EXPECT_NE(meshes::crowdCount(s) == n && meshes::stands(s)->colors == a->colors, true);
    s.fill = 0;
    EXPECT_EQ(meshes::crowdCount(s), 0);
}

TEST(Meshes, FigurePartsHangFromTheirJoint) {
    auto arm = meshes::limb(0.5f, 0.06f);
    expectConsistent(*arm, "limb");
    // The joint is the origin and the limb extends down from it, so turning the part swings it
    // about its top end.
    EXPECT_NEAR(arm->bounds().max.y, 0.0f + 0.06f * 0.5f, 0.05f);
    EXPECT_NEAR(arm->bounds().min.y, -0.5f, 0.05f);
    auto body = meshes::torso(0.3f, 0.45f, 0.6f, 0.2f);
    expectConsistent(*body, "torso");
    // Unlike the limb, the torso stands on its origin and rises from it, as the head does below.
    EXPECT_NEAR(body->bounds().min.y, 0.0f, 1e-4f);
    EXPECT_NEAR(body->bounds().size().x, 0.45f, 1e-4f);
    auto h = meshes::head(0.12f);
    EXPECT_NEAR(h->bounds().min.y, 0.0f, 1e-3f);
}
}  // namespace
