// Generated meshes: primitives, the court floor and its lines, hoops, stands with a crowd, figure parts.
// All sizes are in world units; every mesh is centred as its comment says and has outward normals.
#pragma once
#include <memory>
#include <vector>

#include "platform/graphics/color.h"
#include "platform/graphics/mesh.h"

namespace meshes {

using MeshPtr = std::shared_ptr<Mesh>;

// Box centred on the origin.
MeshPtr box(const Vector3& size);
// UV sphere centred on the origin (u around y, v from bottom to top).
MeshPtr sphere(float radius, int segments = 24, int rings = 16);
// Capsule along y, centred; `height` is the whole length including both caps.
MeshPtr capsule(float radius, float height, int segments = 16, int capRings = 6);
// Cylinder along y, centred; caps optional (open tubes for poles seen from outside only).
MeshPtr cylinder(float radius, float height, int segments = 16, bool caps = true);
// Cone frustum along y from `bottomRadius` at -height/2 to `topRadius` at +height/2.
MeshPtr frustum(float bottomRadius, float topRadius, float height, int segments = 16, bool caps = true);
// Torus lying in the xz plane (a hoop rim), centred.
MeshPtr torus(float majorRadius, float minorRadius, int majorSegments = 32, int minorSegments = 8);
// Flat plane in xz facing up, centred; uvs span [0, uvScale.x] x [0, uvScale.y].
MeshPtr plane(float width, float depth, int subdivisions = 1, Vector2 uvScale = {1, 1});
// Quad in xy facing -z (towards a viewer looking along +z), centred; two-sided when asked.
MeshPtr quad(float width, float height, bool twoSided = false);

// Court layout: the long axis runs along z (baselines at z = +-length/2), the width along x.
struct CourtSize {
    float length = 16.0f;             // baseline to baseline
    float width = 10.0f;              // sideline to sideline
    float lineWidth = 0.06f;
    float hoopFromBaseline = 1.2f;    // centre of the rim, measured in from the baseline
    float threePointRadius = 6.0f;    // around the point under the rim
    float threePointSideGap = 0.6f;   // straight part of the arc's distance from the sidelines
    float keyWidth = 3.6f;
    float keyLength = 4.6f;           // from the baseline to the free-throw line
    float centreCircleRadius = 1.5f;
    float runOff = 1.5f;              // floor beyond the lines on every side
};
// The floor under the court and its run-off, uvs tiled per `tile` world units.
// The match's court, from the court layout: the match and the menus' arena draw the same one.
CourtSize matchCourt();
MeshPtr courtFloor(const CourtSize& c, float tile = 4.0f);
// The painted lines as thin quads just above the floor (y = 0.004), vertex-coloured `colour`.
MeshPtr courtLines(const CourtSize& c, Color colour = Color::white());
// The painted keys (the lanes under both hoops) as coloured quads at y = 0.002.
MeshPtr courtKeys(const CourtSize& c, Color colour);

// Hoop parts. The board stands in the xy plane (its face towards -z), centred.
struct HoopSize {
    float boardWidth = 1.8f;
    float boardHeight = 1.05f;
    float boardThickness = 0.05f;
    float rimRadius = 0.23f;
    float rimTube = 0.02f;
    float netLength = 0.42f;
    float netBottomRadius = 0.14f;
};
MeshPtr hoopBoard(const HoopSize& h);
// The painted square above the rim, on the board's -z face (vertex-coloured).
MeshPtr hoopBoardMarking(const HoopSize& h, Color colour = Color::white());
MeshPtr hoopRim(const HoopSize& h);
// The net hangs down from y = 0 (the rim) as a diamond mesh of thin strands (vertex-coloured).
MeshPtr hoopNet(const HoopSize& h, Color colour = Color::white(), int strands = 12, int rows = 4);

// A bank of stands along x from -length/2 to length/2, rising towards +z from the origin,
// with a seated crowd of vertex-coloured figures (seeded, so the same seed gives the same crowd).
struct StandsSize {
    float length = 20.0f;
    int rows = 6;
    float rowDepth = 0.9f;
    float rowHeight = 0.45f;
    float seatSpacing = 0.6f;
    float fill = 0.8f;  // share of seats taken
    unsigned seed = 1;
    // Parts to make: the steps, and the spectators of every row (-1), or only the even (0) or odd (1) rows.
    bool steps = true;
    bool crowd = true;
    int crowdRows = -1;
};
MeshPtr stands(const StandsSize& s, Color stepColour = Color::hex(0x4a4f5a));
// Number of spectators stands() places for these sizes (for tests and crowd animation).
int crowdCount(const StandsSize& s);

// The instanced crowd: one spectator figure (seated on its origin, facing -z, in the stands'
// units), vertex-coloured by part for the crowd shader: red shirt, green skin, blue hair, alpha
// trousers; uv.x 1 on the arms.
MeshPtr spectator();
// One spectator of a bank: where and turned how (x, y, z, yaw), shirt colour and sway phase, skin
// colour and whether it always stands (the back row).
struct Spectator {
    Vector4 place;
    Vector4 shirt;
    Vector4 skin;
};
// The spectators on the seats stands() would fill for these sizes (the same seeded draws), ordered
// so that every other one, taken from the front of the list, still spreads over every row.
std::vector<Spectator> crowd(const StandsSize& s);

// Figure parts for jointed rigs: each hangs from its joint at the origin.
// A limb from the origin down along -y, `length` long, rounded at both ends.
MeshPtr limb(float length, float radius, int segments = 10);
// A torso from the origin (hips) up to `height`, slightly wider at the shoulders.
MeshPtr torso(float hipWidth, float shoulderWidth, float height, float depth);
// A head: a sphere whose bottom sits on the origin (the neck joint).
MeshPtr head(float radius);

}  // namespace meshes
