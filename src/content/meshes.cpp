// Mesh generators for the court, hoops, stands, ball and figures.
#include "content/meshes.h"

#include "game_state/court_layout.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <random>

namespace meshes {
namespace {
constexpr float kTau = 6.28318530718f;

// Collects vertices and triangles for one mesh. Set `coloured` before the first vertex if colours
// matter, and change `colour` between parts to tint them separately. done() hands out the same
// mesh the builder holds, so adding more afterwards would alter the caller's mesh.
struct Builder {
    MeshPtr m = std::make_shared<Mesh>();
    bool coloured = false;
    Vector4 colour{1.0f};

    // Every vertex goes into all the parallel arrays at once, which keeps them the same length.
    // The returned index is what tri() and quad() expect.
    uint32_t vert(const Vector3& p, const Vector3& n, const Vector2& uv) {
        m->positions.push_back(p);
        m->normals.push_back(n);
        m->uvs.push_back(uv);
        if (coloured) m->colors.push_back(colour);
        return static_cast<uint32_t>(m->positions.size() - 1);
    }
    // Counter-clockwise seen from the side the normal points to.
    void tri(uint32_t a, uint32_t b, uint32_t c) { m->indices.insert(m->indices.end(), {a, b, c}); }
    // Corners must follow the outline in order, because the quad is split along the a-c diagonal.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        tri(a, b, c);
        tri(a, c, d);
    }
    // A flat rectangle from corner `o` spanned by `u` and `v`; faces cross(u, v).
    void rect(const Vector3& o, const Vector3& u, const Vector3& v, Vector2 uv0 = {0, 0}, Vector2 uv1 = {1, 1}) {
        Vector3 n = Vec3::normalized(glm::cross(u, v));
        // Each rectangle gets four vertices of its own, so neighbouring faces keep separate flat
        // normals and hard edges. Swapping `u` and `v` would turn the face to the other side.
        uint32_t a = vert(o, n, uv0);
        uint32_t b = vert(o + u, n, {uv1.x, uv0.y});
        uint32_t c = vert(o + u + v, n, uv1);
        uint32_t d = vert(o + v, n, {uv0.x, uv1.y});
        quad(a, b, c, d);
    }
    void add(const Mesh& other, const Matrix4& t) {
        size_t before = m->positions.size();
        m->appendPart(other, t);  // done() fits the bounds
        if (coloured) {
            // Brings the colour array up to the vertex count whatever the append did with it, then
            // paints just the new range. Colours carried by `other` are therefore replaced by the
            // current one.
            m->colors.resize(m->positions.size(), Vector4(1.0f));
            for (size_t i = before; i < m->positions.size(); ++i) m->colors[i] = colour;
        }
    }
    MeshPtr done() {
        // Vertices that have no colour yet get the current one, so the array ends as long as the
        // positions.
        if (coloured) m->colors.resize(m->positions.size(), colour);
        m->recalculateBounds();
        m->markChanged();
        return m;
    }
};

Vector4 rgba(Color c) { return {c.r, c.g, c.b, c.a}; }

// A lathe around y through the given (radius, y) profile, bottom to top.
MeshPtr lathe(const std::vector<Vector2>& profile, int segments) {
    Builder b;
    // Fewer than three segments can't enclose a volume.
    segments = std::max(3, segments);
    int rows = static_cast<int>(profile.size());
    for (int r = 0; r < rows; ++r) {
        // Profile tangent gives the normal's tilt.
        Vector2 prev = profile[std::max(0, r - 1)], next = profile[std::min(rows - 1, r + 1)];
        // At the first and last row one neighbour is the point itself, so the tangent comes from a
        // single side.
        Vector2 t = next - prev;
        // Turning the tangent a quarter gives the outward direction for a profile that runs
        // upwards: a vertical wall has t = (0, 1) and normal (1, 0). Coinciding points have no
        // tangent and fall back to straight out, which also avoids dividing by zero.
        Vector2 n2 = Vec3::normalized(Vector3(t.y, -t.x, 0.0f)) == Vector3(0.0f) ? Vector2(1, 0)
                                                                                   : Vector2(t.y, -t.x) / glm::length(t);
        // Runs one step past the last segment: the seam column exists twice, with u = 0 and u = 1,
        // so a texture wraps without running backwards over the last strip.
        for (int s = 0; s <= segments; ++s) {
            float a = kTau * s / segments;
            float ca = std::cos(a), sa = std::sin(a);
            Vector3 p{profile[r].x * ca, profile[r].y, profile[r].x * sa};
            Vector3 n{n2.x * ca, n2.y, n2.x * sa};
            b.vert(p, Vec3::normalized(n), {float(s) / segments, rows > 1 ? float(r) / (rows - 1) : 0.0f});
        }
    }
    int stride = segments + 1;
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            // Rows are stored one after another, each `stride` long. With 8 segments the stride is
            // 9, so r = 1, s = 2 gives a = 11, c = 12, d = 20, e = 21.
            uint32_t a = r * stride + s, c = a + 1, d = a + stride, e = d + 1;
            // Outward faces: seen from outside, going up then around.
            b.quad(a, d, e, c);
        }
    return b.done();
}

// Adds a triangle fan to an existing builder. It uses its own vertices, not those of a wall it
// closes, so the edge between cap and wall stays sharp.
void disc(Builder& b, float radius, float y, bool up, int segments) {
    Vector3 n = up ? Vec3::up : Vec3::down;
    uint32_t c = b.vert({0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = 0;
    // The rim's first point is repeated at the end, so the last triangle can use first + s + 1
    // without wrapping round.
    for (int s = 0; s <= segments; ++s) {
        float a = kTau * s / segments;
        uint32_t v = b.vert({radius * std::cos(a), y, radius * std::sin(a)}, n,
                            {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        if (s == 0) first = v;
    }
    for (int s = 0; s < segments; ++s) {
        uint32_t v0 = first + s, v1 = first + s + 1;
        // Increasing angle goes from +x towards +z, and cross(x, z) is -y, so that order faces
        // down. The upper disc needs it reversed.
        if (up)
            b.tri(c, v1, v0);
        else
            b.tri(c, v0, v1);
    }
}

// A flat strip of width w along a polyline in the xz plane, at height y.
void strip(Builder& b, const std::vector<Vector2>& pts, float w, float y) {
    // Fewer than two points produce nothing, and repeated points are skipped below because they
    // give no direction.
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        Vector2 d = pts[i + 1] - pts[i];
        float len = glm::length(d);
        if (len < 1e-6f) continue;
        // Half the width, at right angles to the segment. With this sign cross(n, d) points to +y,
        // so strips face up whichever way the line runs.
        Vector2 n = Vector2(-d.y, d.x) / len * (w * 0.5f);
        // Overlap a little so joints show no gaps.
        Vector2 e = d / len * (w * 0.5f);
        Vector2 a = pts[i] - e, c = pts[i + 1] + e;
        b.rect({a.x - n.x, y, a.y - n.y}, {n.x * 2, 0, n.y * 2}, {c.x - a.x, 0, c.y - a.y});
    }
}

// Returns n + 1 points with both ends included, so n must be at least 1. If a1 is smaller than a0
// the sweep simply runs the other way, which courtLines() uses.
std::vector<Vector2> arc(Vector2 centre, float r, float a0, float a1, int n) {
    std::vector<Vector2> p;
    for (int i = 0; i <= n; ++i) {
        float a = a0 + (a1 - a0) * i / n;
        p.push_back(centre + r * Vector2(std::cos(a), std::sin(a)));
    }
    return p;
}
}  // namespace

// Centred on the origin. Edges aren't shared between faces: the six rectangles make 24 vertices,
// and each face shows the whole texture.
MeshPtr box(const Vector3& size) {
    Builder b;
    Vector3 h = size * 0.5f;
    Vector3 x{size.x, 0, 0}, y{0, size.y, 0}, z{0, 0, size.z};
    // u runs against each rect's first edge: the scene is left-handed, so a face's texture reads
    // the right way round from outside.
    const Vector2 uv0{1, 0}, uv1{0, 1};
    b.rect({-h.x, -h.y, h.z}, x, y, uv0, uv1);          // +z... faces cross(x, y) = +z
    b.rect({h.x, -h.y, -h.z}, -x, y, uv0, uv1);         // -z
    b.rect({h.x, -h.y, h.z}, -z, y, uv0, uv1);          // +x: cross(-z, y) = +x
    b.rect({-h.x, -h.y, -h.z}, z, y, uv0, uv1);         // -x
    b.rect({-h.x, h.y, h.z}, x, -z, uv0, uv1);          // +y: cross(x, -z) = +y
    b.rect({-h.x, -h.y, -h.z}, x, z, uv0, uv1);         // -y: cross(x, z) = -y
    return b.done();
}

MeshPtr sphere(float radius, int segments, int rings) {
    rings = std::max(2, rings);
    std::vector<Vector2> profile;
    for (int r = 0; r <= rings; ++r) {
        // Runs from the bottom pole to the top one, the order lathe() needs to face outwards.
        float a = -Mathf::PI / 2 + Mathf::PI * r / rings;
        profile.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    auto m = lathe(profile, segments);
    // Exact normals for a sphere.
    for (size_t i = 0; i < m->positions.size(); ++i) {
        Vector3 n = Vec3::normalized(m->positions[i]);
        // A zero-length direction can't be normalized, so such a vertex gets a vertical normal
        // instead.
        m->normals[i] = n == Vector3(0.0f) ? Vector3(0, m->positions[i].y < 0 ? -1.0f : 1.0f, 0) : n;
    }
    return m;
}

// `height` is the full height with both caps included, and `half` is half of the straight part:
// radius 0.1 and height 0.6 give 0.2. If the height is under two radii, `half` becomes 0 and the
// shape is a sphere.
MeshPtr capsule(float radius, float height, int segments, int capRings) {
    capRings = std::max(2, capRings);
    float half = std::max(0.0f, height * 0.5f - radius);
    std::vector<Vector2> profile;
    for (int r = 0; r <= capRings; ++r) {
        float a = -Mathf::PI / 2 + (Mathf::PI / 2) * r / capRings;
        profile.push_back({radius * std::cos(a), -half + radius * std::sin(a)});
    }
    // The equator is listed again, now at +half. The stretch between the two equator rows is the
    // straight wall.
    for (int r = 0; r <= capRings; ++r) {
        float a = (Mathf::PI / 2) * r / capRings;
        profile.push_back({radius * std::cos(a), half + radius * std::sin(a)});
    }
    auto m = lathe(profile, segments);
    for (size_t i = 0; i < m->positions.size(); ++i) {
        Vector3 p = m->positions[i];
        // The nearest point on the capsule's inner axis. The normal points away from it, so it is
        // level along the wall and radial on the caps, with no crease between.
        Vector3 c{0, std::clamp(p.y, -half, half), 0};
        Vector3 n = Vec3::normalized(p - c);
        m->normals[i] = n == Vector3(0.0f) ? Vector3(0, p.y < 0 ? -1.0f : 1.0f, 0) : n;
    }
    return m;
}

MeshPtr frustum(float bottomRadius, float topRadius, float height, int segments, bool caps) {
    float h = height * 0.5f;
    auto side = lathe({{bottomRadius, -h}, {topRadius, h}}, segments);
    if (!caps) return side;
    Builder b;
    // Adopts the wall's mesh instead of copying it, so the caps are appended to the same arrays
    // and `side` and the result are one object.
    b.m = side;
    // A radius of 0 needs no cap there, which is how a cone is made.
    if (bottomRadius > 0) disc(b, bottomRadius, -h, false, segments);
    if (topRadius > 0) disc(b, topRadius, h, true, segments);
    return b.done();
}

MeshPtr cylinder(float radius, float height, int segments, bool caps) {
    return frustum(radius, radius, height, segments, caps);
}

// Lies flat around the y axis, centred on the origin: R reaches to the middle of the tube and r is
// the tube's own radius.
MeshPtr torus(float R, float r, int majorSegments, int minorSegments) {
    Builder b;
    majorSegments = std::max(3, majorSegments);
    minorSegments = std::max(3, minorSegments);
    for (int i = 0; i <= majorSegments; ++i) {
        float u = kTau * i / majorSegments;
        Vector3 dir{std::cos(u), 0, std::sin(u)};
        for (int j = 0; j <= minorSegments; ++j) {
            float v = kTau * j / minorSegments;
            // Points from the tube's centre line to its surface, so it serves both as the offset
            // and as the exact normal.
            Vector3 n = dir * std::cos(v) + Vec3::up * std::sin(v);
            b.vert(dir * R + n * r, n, {float(i) / majorSegments, float(j) / minorSegments});
        }
    }
    int stride = minorSegments + 1;
    for (int i = 0; i < majorSegments; ++i)
        for (int j = 0; j < minorSegments; ++j) {
            uint32_t a = i * stride + j, c = a + 1, d = a + stride, e = d + 1;
            // The order differs from lathe() because the inner loop here climbs the tube and the
            // outer one goes round; in both, the quad goes up first, then around.
            b.quad(a, c, e, d);
        }
    return b.done();
}

// Makes (n + 1) x (n + 1) shared vertices, so 8 subdivisions give 81 vertices and 128 triangles.
// uvScale is the number of texture repeats over the full width and depth.
MeshPtr plane(float width, float depth, int subdivisions, Vector2 uvScale) {
    Builder b;
    int n = std::max(1, subdivisions);
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            float fx = float(i) / n, fz = float(j) / n;
            b.vert({(fx - 0.5f) * width, 0, (fz - 0.5f) * depth}, Vec3::up, {fx * uvScale.x, fz * uvScale.y});
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            uint32_t a = j * (n + 1) + i, c = a + 1, d = a + n + 1, e = d + 1;
            b.quad(a, d, e, c);  // faces +y
        }
    return b.done();
}

MeshPtr quad(float width, float height, bool twoSided) {
    Builder b;
    float w = width * 0.5f, h = height * 0.5f;
    b.rect({w, -h, 0}, {-width, 0, 0}, {0, height, 0}, {1, 0}, {0, 1});  // faces -z; u grows with +x
    // Uses new vertices because the normal is opposite. Both faces map u = 0 to -x and u = 1 to
    // +x, so the picture appears mirrored on one of them.
    if (twoSided) b.rect({-w, -h, 0}, {width, 0, 0}, {0, height, 0});
    return b.done();
}

MeshPtr courtFloor(const CourtSize& c, float tile) {
    float w = c.width + 2 * c.runOff, l = c.length + 2 * c.runOff;
    // Guards the division below: a zero, negative or tiny tile size counts as 1.
    tile = tile > 0.01f ? tile : 1.0f;
    return plane(w, l, 8, {w / tile, l / tile});
}

MeshPtr courtLines(const CourtSize& c, Color colour) {
    Builder b;
    b.coloured = true;
    b.colour = rgba(colour);
    // Lines lie at 0.004, the painted keys at 0.002 and the floor at 0, so the layers don't fight
    // for the same depth.
    const float y = 0.004f, lw = c.lineWidth;
    float hx = c.width * 0.5f, hz = c.length * 0.5f;
    strip(b, {{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}, {-hx, -hz}}, lw, y);
    strip(b, {{-hx, 0}, {hx, 0}}, lw, y);
    strip(b, arc({0, 0}, c.centreCircleRadius, 0, kTau, 48), lw, y);
    for (int side = -1; side <= 1; side += 2) {
        // `side` is the sign of the end being drawn. Subtracting side * distance always moves from
        // the baseline towards the centre line, so one set of formulas serves both ends.
        float base = side * hz;
        float rimZ = base - side * c.hoopFromBaseline;
        float ftZ = base - side * c.keyLength;
        float kx = c.keyWidth * 0.5f;
        strip(b, {{-kx, base}, {-kx, ftZ}, {kx, ftZ}, {kx, base}}, lw, y);
        // Free-throw circle, the half away from the hoop.
        float a0 = side > 0 ? Mathf::PI : 0.0f;
        strip(b, arc({0, ftZ}, kx, a0, a0 + Mathf::PI, 24), lw, y);
        // Three-point line: straight parts from the baseline, then the arc round the rim.
        float sx = hx - c.threePointSideGap;
        // Keeps the radius larger than the sideways distance, so the arc can reach both straight
        // parts and the root below stays above zero.
        float r = std::max(c.threePointRadius, sx + 0.01f);
        // How far from the rim, towards the centre line, the arc meets the straights: radius 8 and
        // sx 6 give sqrt(64 - 36) = 5.29.
        float dz = std::sqrt(std::max(0.0f, r * r - sx * sx));
        std::vector<Vector2> p3;
        p3.push_back({sx, base});
        float startA = std::atan2(-side * dz, sx);
        float endA = std::atan2(-side * dz, -sx);
        // Sweep through the side facing the centre line.
        if (side > 0) {
            // The arc must bulge away from the baseline. With the numbers above, the +z end sweeps
            // down from -41 to -139 degrees through -90, which is -z; the other end sweeps up from
            // 41 to 139 through +z.
            if (endA > startA) endA -= kTau;
        } else if (endA < startA) {
            endA += kTau;
        }
        auto a = arc({0, rimZ}, r, startA, endA, 40);
        // The first and last points sit on the baseline, so joining them to the arc's ends makes
        // the two straight parts.
        p3.insert(p3.end(), a.begin(), a.end());
        p3.push_back({-sx, base});
        strip(b, p3, lw, y);
    }
    return b.done();
}

MeshPtr courtKeys(const CourtSize& c, Color colour) {
    Builder b;
    b.coloured = true;
    b.colour = rgba(colour);
    float hz = c.length * 0.5f, kx = c.keyWidth * 0.5f;
    for (int side = -1; side <= 1; side += 2) {
        float base = side * hz, ft = base - side * c.keyLength;
        // Starting from the smaller z lets both ends use a positive edge along z; a negative one
        // would turn the face downwards.
        float z0 = std::min(base, ft);
        b.rect({-kx, 0.002f, z0}, {0, 0, c.keyLength}, {c.keyWidth, 0, 0});  // cross(z, x) = +y
    }
    return b.done();
}

MeshPtr hoopBoard(const HoopSize& h) { return box({h.boardWidth, h.boardHeight, h.boardThickness}); }

MeshPtr hoopBoardMarking(const HoopSize& h, Color colour) {
    Builder b;
    b.coloured = true;
    b.colour = rgba(colour);
    float w = h.boardWidth * 0.33f, ht = h.boardHeight * 0.42f, lw = 0.04f;
    // Sits 0.003 in front of the board's -z face, so the marking isn't hidden in the surface.
    float z = -h.boardThickness * 0.5f - 0.003f, y0 = -h.boardHeight * 0.5f + 0.1f;
    // Four bars of the target square, facing -z.
    auto bar = [&](float x0, float yb, float bw, float bh) { b.rect({x0 + bw, yb, z}, {-bw, 0, 0}, {0, bh, 0}); };
    bar(-w / 2, y0, w, lw);
    bar(-w / 2, y0 + ht - lw, w, lw);
    bar(-w / 2, y0, lw, ht);
    // The right-hand bar starts one line width in, so its outer edge falls on w / 2, level with
    // the ends of the horizontal bars.
    bar(w / 2 - lw, y0, lw, ht);
    // Border of the whole board.
    float bw = h.boardWidth, bh = h.boardHeight;
    bar(-bw / 2, -bh / 2, bw, lw);
    bar(-bw / 2, bh / 2 - lw, bw, lw);
    bar(-bw / 2, -bh / 2, lw, bh);
    bar(bw / 2 - lw, -bh / 2, lw, bh);
    return b.done();
}

MeshPtr hoopRim(const HoopSize& h) { return torus(h.rimRadius, h.rimTube, 32, 8); }

// Hangs down from y = 0 in the same frame as hoopRim(), so one transform can place both.
MeshPtr hoopNet(const HoopSize& h, Color colour, int strands, int rows) {
    Builder b;
    b.coloured = true;
    b.colour = rgba(colour);
    strands = std::max(3, strands);
    rows = std::max(1, rows);
    float t = 0.008f;
    auto at = [&](int s, int r) {
        float f = float(r) / rows;
        float rad = Mathf::lerp(h.rimRadius, h.netBottomRadius, f);
        // Odd rows are turned by half a strand, which makes the crossing ribbons form diamonds.
        float a = kTau * (s + 0.5f * (r % 2)) / strands;
        return Vector3{rad * std::cos(a), -h.netLength * f, rad * std::sin(a)};
    };
    // Thin ribbons between knots, two-sided so the net shows from every side.
    auto ribbon = [&](Vector3 p, Vector3 q) {
        Vector3 d = q - p;
        Vector3 out = Vec3::normalized(Vector3(p.x + q.x, 0, p.z + q.z));
        // At right angles both to the strand and to the outward direction, so each ribbon lies
        // flat in the surface of the net.
        Vector3 side = Vec3::normalized(glm::cross(d, out)) * t;
        b.rect(p - side, side * 2.0f, d);
        b.rect(p + side, -side * 2.0f, d);
    };
    for (int r = 0; r < rows; ++r)
        for (int s = 0; s < strands; ++s) {
            // Picks the two nearest knots in the next row. From an even row these are s - 1 and s,
            // from an odd one s and s + 1; the modulo wraps them, so -1 becomes strands - 1.
            int sl = (r % 2) ? s : s - 1;
            ribbon(at(s, r), at((sl + strands) % strands, r + 1));
            ribbon(at(s, r), at((sl + 1 + strands) % strands, r + 1));
        }
    return b.done();
}

// Replays the random draws of stands() without building anything. It counts taken seats in all
// rows and takes no account of `crowd` or `crowdRows`.
int crowdCount(const StandsSize& s) {
    std::mt19937 rng(s.seed);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    int seats = std::max(0, int(s.length / std::max(0.1f, s.seatSpacing)));
    int n = 0;
    for (int r = 0; r < s.rows; ++r)
        for (int i = 0; i < seats; ++i) {
            // One draw decides the seat, and the three thrown away stand for shirt, skin and lean
            // in stands(). The number and order of draws must stay equal in both, or the count
            // drifts from the crowd shown.
            if (u(rng) < s.fill) ++n;
            u(rng);
            u(rng);
            u(rng);
        }
    return n;
}

MeshPtr stands(const StandsSize& s, Color stepColour) {
    Builder b;
    b.coloured = true;
    b.colour = rgba(stepColour);
    for (int r = 0; r < s.rows && s.steps; ++r) {
        Color c = r % 2 ? stepColour * 0.85f : stepColour;
        b.colour = rgba(c);
        float h = s.rowHeight * (r + 1);
        // Each step is a solid block from the ground up to its own height, so no gaps show
        // beneath. With a row height of 0.4, row 2 is 1.2 high and centred at 0.6; rows climb
        // towards +z.
        b.add(*box({s.length, h, s.rowDepth}), glm::translate(Matrix4(1.0f), Vector3(0, h / 2, s.rowDepth * (r + 0.5f))));
    }
    // Spectators: a body and a head on each taken seat, shirts of many colours.
    static const uint32_t shirts[] = {0xd62828, 0xf77f00, 0xfcbf49, 0x2a9d8f, 0x264653, 0xe9c46a, 0x6a4c93,
                                      0x1982c4, 0x8ac926, 0xffffff, 0x222222, 0xff595e};
    static const uint32_t skins[] = {0xf1c27d, 0xe0ac69, 0xc68642, 0x8d5524, 0xffdbac};
    std::mt19937 rng(s.seed);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    // Must match the seat count in crowdCount(). The lower limit of 0.1 prevents division by zero,
    // and a partial seat is dropped: length 10 at spacing 0.6 gives 16.
    int seats = std::max(0, int(s.length / std::max(0.1f, s.seatSpacing)));
    // Boxy heads: hundreds of spectators stay cheap to draw on a software renderer. Their backs
    // (+z) and undersides face away from every camera, so those faces are left out.
    auto facing = [](const Vector3& size) {
        Builder fb;
        const Vector3 h = size * 0.5f, x{size.x, 0, 0}, y{0, size.y, 0}, z{0, 0, size.z};
        fb.rect({h.x, -h.y, -h.z}, -x, y);   // -z, towards the court
        fb.rect({h.x, -h.y, h.z}, -z, y);    // +x
        fb.rect({-h.x, -h.y, -h.z}, z, y);   // -x
        fb.rect({-h.x, h.y, h.z}, x, -z);    // +y
        return fb.done();
    };
    auto body = facing({s.seatSpacing * 0.6f, 0.5f, 0.3f});
    auto headMesh = facing(Vector3(0.24f));
    for (int r = 0; r < s.rows; ++r)
        for (int i = 0; i < seats; ++i) {
            bool taken = u(rng) < s.fill;
            // Drawn even for empty or skipped seats, so the sequence doesn't depend on what is
            // shown. Building with crowdRows 0 and then 1 splits the very same crowd into its even
            // and odd rows.
            float shirt = u(rng), skin = u(rng), lean = u(rng);
            if (!taken || !s.crowd || (s.crowdRows >= 0 && r % 2 != s.crowdRows)) continue;
            float x = -s.length / 2 + s.seatSpacing * (i + 0.5f);
            float y = s.rowHeight * (r + 1);
            float z = s.rowDepth * (r + 0.6f);
            // The modulo keeps the index in the table even if the draw rounds up to 1. The 12, and
            // the 5 for skins, are the table lengths.
            b.colour = rgba(Color::hex(shirts[int(shirt * 12) % 12]));
            // Bodies are 0.5 tall and centred, so 0.25 stands them on the step. The head, 0.24
            // tall at 0.64, starts 0.02 above the body.
            b.add(*body, glm::translate(Matrix4(1.0f), Vector3(x, y + 0.25f, z)));
            b.colour = rgba(Color::hex(skins[int(skin * 5) % 5]));
            b.add(*headMesh, glm::translate(Matrix4(1.0f), Vector3(x + (lean - 0.5f) * 0.05f, y + 0.64f, z)));
        }
    return b.done();
}

MeshPtr limb(float length, float radius, int segments) {
    // The capsule's height comes to length + radius, so the rounded ends pass each joint by half a
    // radius. For length 0.4 and radius 0.1 the limb runs from y = 0.05 to -0.45 after the shift.
    auto m = capsule(radius, length + 2 * radius * 0.5f, segments, 2);
    Mesh out;
    // Moves the upper joint to the origin, so rotating the mesh swings the limb from there.
    out.append(*m, glm::translate(Matrix4(1.0f), Vector3(0, -length * 0.5f, 0)));
    auto p = std::make_shared<Mesh>(std::move(out));
    p->recalculateBounds();
    return p;
}

MeshPtr torso(float hipWidth, float shoulderWidth, float height, float depth) {
    Builder b;
    // Eight corners: a box whose top is wider than its bottom.
    float hb = hipWidth / 2, ht = shoulderWidth / 2, d = depth / 2;
    Vector3 p[8] = {{-hb, 0, -d}, {hb, 0, -d}, {hb, 0, d}, {-hb, 0, d},
                    {-ht, height, -d}, {ht, height, -d}, {ht, height, d}, {-ht, height, d}};
    // The texture holds the front in its left half and the back in its right half; the sides and
    // the top take thin strips where the two halves meet, so the cloth runs on round the body.
    // Corners counter-clockwise seen from outside, starting bottom left.
    auto face = [&](int a, int c, int e, int f, Vector2 uv0, Vector2 uv1) {
        // Taken from two edges of the face itself, so the sides tilt correctly when the shoulders
        // are wider than the hips.
        const Vector3 n = Vec3::normalized(glm::cross(p[c] - p[a], p[f] - p[a]));
        // C++ doesn't fix the order in which these four calls run, but each returns its own
        // vertex's index, so the quad is right in any order.
        b.quad(b.vert(p[a], n, uv0), b.vert(p[c], n, {uv1.x, uv0.y}), b.vert(p[e], n, uv1), b.vert(p[f], n, {uv0.x, uv1.y}));
    };
    // Left-handed (+x is the figure's right): seen from the front the viewer's left is +x.
    face(3, 2, 6, 7, {0.5f, 0.0f}, {0.0f, 1.0f});     // +z (front)
    face(1, 0, 4, 5, {1.0f, 0.0f}, {0.5f, 1.0f});     // -z (back)
    face(2, 1, 5, 6, {0.985f, 0.0f}, {1.0f, 1.0f});   // +x
    // On this side both halves of the texture meet at u = 0.5, so the strip straddles it. On the
    // +x side the front ends at 0 and the back at 1, so that strip stays just below 1.
    face(0, 3, 7, 4, {0.49f, 0.0f}, {0.51f, 1.0f});   // -x
    face(7, 6, 5, 4, {0.1f, 0.97f}, {0.4f, 1.0f});    // top: the collar's trim
    face(0, 1, 2, 3, {0.1f, 0.0f}, {0.4f, 0.03f});    // bottom: the hem's trim
    return b.done();
}

MeshPtr head(float radius) {
    auto s = sphere(radius, 12, 8);
    Mesh out;
    // Lifts the sphere by its radius, so the origin is at the bottom of the head and it can be set
    // straight onto a neck.
    out.append(*s, glm::translate(Matrix4(1.0f), Vector3(0, radius, 0)));
    auto p = std::make_shared<Mesh>(std::move(out));
    p->recalculateBounds();
    return p;
}

CourtSize matchCourt() {
    namespace L = CourtLayout;
    CourtSize cs;
    // Length, width and hoop position come from the game's own layout, so the drawn court follows
    // any change there. The measurements below are fixed here, and fields not set keep the
    // defaults of CourtSize.
    cs.length = 2.0f * L::halfLength;
    cs.width = 2.0f * L::halfWidth;
    cs.hoopFromBaseline = L::halfLength - L::hoopZ;
    cs.threePointRadius = 8.0f;
    cs.keyWidth = 4.8f;
    cs.keyLength = 5.8f;
    cs.centreCircleRadius = 2.0f;
    cs.runOff = 3.0f;
    return cs;
}

}  // namespace meshes
