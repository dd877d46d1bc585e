// The instanced crowd's figure and seats.
#include <algorithm>
#include <cmath>
#include <random>

#include "content/meshes.h"

namespace meshes {
namespace {
struct Part {
    Vector4 colour;
    float arm;
};


// Faces of a box, by letter: f front (-z), t top, r right (+x), l left (-x), b back. A camera
// inside the arena sees a spectator's front, top and sides only, and few of those: every face
// left out is four vertices fewer a spectator, hundreds of times a frame.
void box(Mesh& m, Vector3 lo, Vector3 hi, const Part& p, const char* faces) {
    auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
        const uint32_t base = static_cast<uint32_t>(m.positions.size());
        for (const Vector3& q : {a, b, c, d}) {
            m.positions.push_back(q);
            m.normals.push_back(n);
            m.uvs.push_back({p.arm, 0.0f});
            m.colors.push_back(p.colour);
        }
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    for (const char* f = faces; *f; ++f) switch (*f) {
        case 'f': quad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, {0, 0, -1}); break;
        case 't': quad({lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {0, 1, 0}); break;
        case 'r': quad({hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {1, 0, 0}); break;
        case 'l': quad({lo.x, lo.y, hi.z}, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {-1, 0, 0}); break;
        case 'b': quad({hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {0, 0, 1}); break;
        default: break;
    }
}
}  // namespace

MeshPtr spectator() {
    auto m = std::make_shared<Mesh>();
    m->name = "Spectator";
    const Part shirt{{1, 0, 0, 0}, 0.0f}, skin{{0, 1, 0, 0}, 0.0f}, hair{{0, 0, 1, 0}, 0.0f}, legs{{0, 0, 0, 1}, 0.0f};
    const Part sleeve{{1, 0, 0, 0}, 1.0f};
    // Torso, the head with its hair on top, and the knees over the seat's edge.
    box(*m, {-0.16f, 0.05f, -0.1f}, {0.16f, 0.47f, 0.1f}, shirt, "ftrl");
    box(*m, {-0.1f, 0.5f, -0.1f}, {0.1f, 0.7f, 0.09f}, skin, "frl");
    box(*m, {-0.105f, 0.66f, -0.1f}, {0.105f, 0.75f, 0.1f}, hair, "trlf");
    box(*m, {-0.15f, 0.0f, -0.3f}, {0.15f, 0.09f, -0.1f}, legs, "tf");
    // Arms from the shoulders (the shader raises them): front and outer side, the inner side too
    // for when they are up.
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = side * 0.165f, x1 = side * 0.235f;
        box(*m, {std::min(x0, x1), 0.12f, -0.05f}, {std::max(x0, x1), 0.46f, 0.04f}, sleeve, "frlb");
    }
    m->recalculateBounds();
    return m;
}

std::vector<Spectator> crowd(const StandsSize& s) {
    static const uint32_t shirts[] = {0xd62828, 0xf77f00, 0xfcbf49, 0x2a9d8f, 0x264653, 0xe9c46a, 0x6a4c93,
                                      0x1982c4, 0x8ac926, 0xffffff, 0x222222, 0xff595e};
    static const uint32_t skins[] = {0xf1c27d, 0xe0ac69, 0xc68642, 0x8d5524, 0xffdbac};
    auto rgb = [](uint32_t h) { return Color::hex(h); };
    // The same draws, seat by seat, as stands() makes, so a seed gives the same crowd.
    std::mt19937 rng(s.seed);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    const int seats = std::max(0, int(s.length / std::max(0.1f, s.seatSpacing)));
    std::vector<Spectator> even, odd;
    int n = 0;
    for (int r = 0; r < s.rows; ++r)
        for (int i = 0; i < seats; ++i) {
            const bool taken = u(rng) < s.fill;
            const float shirt = u(rng), skin = u(rng), lean = u(rng);
            if (!taken) continue;
            const float x = -s.length / 2 + s.seatSpacing * (i + 0.5f);
            const float y = s.rowHeight * (r + 1);
            const float z = s.rowDepth * (r + 0.6f);
            const Color c = rgb(shirts[int(shirt * 12) % 12]), k = rgb(skins[int(skin * 5) % 5]);
            Spectator sp;
            sp.place = {x + (lean - 0.5f) * 0.08f, y, z, (lean - 0.5f) * 0.5f};
            sp.shirt = {c.r, c.g, c.b, std::fmod(shirt * 7.31f + lean * 3.17f, 1.0f)};
            sp.skin = {k.r, k.g, k.b, r == s.rows - 1 && lean > 0.6f ? 1.0f : 0.0f};
            (n++ % 2 == 0 ? even : odd).push_back(sp);
        }
    even.insert(even.end(), odd.begin(), odd.end());
    return even;
}
}  // namespace meshes
