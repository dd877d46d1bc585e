// Coverage-based drawing for generated textures.
#include "content/paint.h"

#include <algorithm>
#include <cmath>

namespace paint {
namespace {
// Rows of the 5x7 font, top row first, bit 4 the leftmost pixel.
struct Glyph {
    char c;
    uint8_t rows[7];
};
// Letters are stored in upper case only, since glyph() folds case before it searches. A set bit is
// a lit pixel: 0x0c in the second row of '1' is binary 01100, which lights the second and third
// columns.
constexpr Glyph kFont[] = {
    {'0', {0x0e, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0e}}, {'1', {0x04, 0x0c, 0x04, 0x04, 0x04, 0x04, 0x0e}},
    {'2', {0x0e, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1f}}, {'3', {0x1f, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0e}},
    {'4', {0x02, 0x06, 0x0a, 0x12, 0x1f, 0x02, 0x02}}, {'5', {0x1f, 0x10, 0x1e, 0x01, 0x01, 0x11, 0x0e}},
    {'6', {0x06, 0x08, 0x10, 0x1e, 0x11, 0x11, 0x0e}}, {'7', {0x1f, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0e, 0x11, 0x11, 0x0e, 0x11, 0x11, 0x0e}}, {'9', {0x0e, 0x11, 0x11, 0x0f, 0x01, 0x02, 0x0c}},
    {'A', {0x0e, 0x11, 0x11, 0x1f, 0x11, 0x11, 0x11}}, {'B', {0x1e, 0x11, 0x11, 0x1e, 0x11, 0x11, 0x1e}},
    {'C', {0x0e, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0e}}, {'D', {0x1c, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1c}},
    {'E', {0x1f, 0x10, 0x10, 0x1e, 0x10, 0x10, 0x1f}}, {'F', {0x1f, 0x10, 0x10, 0x1e, 0x10, 0x10, 0x10}},
    {'G', {0x0e, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0f}}, {'H', {0x11, 0x11, 0x11, 0x1f, 0x11, 0x11, 0x11}},
    {'I', {0x0e, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0e}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0c}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1f}},
    {'M', {0x11, 0x1b, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0e, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0e}}, {'P', {0x1e, 0x11, 0x11, 0x1e, 0x10, 0x10, 0x10}},
    {'Q', {0x0e, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0d}}, {'R', {0x1e, 0x11, 0x11, 0x1e, 0x14, 0x12, 0x11}},
    {'S', {0x0f, 0x10, 0x10, 0x0e, 0x01, 0x01, 0x1e}}, {'T', {0x1f, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0e}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0a, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0a}}, {'X', {0x11, 0x11, 0x0a, 0x04, 0x0a, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0a, 0x04, 0x04, 0x04}}, {'Z', {0x1f, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1f}},
    {'?', {0x0e, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}}, {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}},
    {'+', {0x00, 0x04, 0x04, 0x1f, 0x04, 0x04, 0x00}}, {'-', {0x00, 0x00, 0x00, 0x1f, 0x00, 0x00, 0x00}},
    {' ', {0, 0, 0, 0, 0, 0, 0}},
};
const Glyph* glyph(char c) {
    // toupper() is undefined for negative values other than EOF, so a plain char has to pass
    // through unsigned char first.
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const auto& g : kFont)
        if (g.c == c) return &g;
    return nullptr;
}

// Distance from p to the segment a-b: p is projected onto the line and the share h is clamped to
// the two ends, which is what gives line() its round caps. The 1e-6 floor keeps a zero-length
// segment from dividing by zero; the result is then the distance to a.
float segDist(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / std::max(1e-6f, glm::dot(ba, ba)), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}
}  // namespace

Color mix(Color a, Color b, float t) { return Color::lerp(a, b, t); }

float noise(int x, int y, unsigned seed) {
    // Unsigned arithmetic makes negative coordinates and overflow wrap in a defined way, so the
    // same inputs hash alike on every platform.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the largest result stays just below 1 instead of rounding up
    // to it.
    return (h & 0xffffff) / float(0x1000000);
}

float valueNoise(float x, float y, unsigned seed) {
    // floor() and not a plain cast, which would round towards zero: x = -0.25 must fall in cell -1
    // with fx = 0.75.
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = x - xi, fy = y - yi;
    // Smoothstep has zero slope at both ends, so neighbouring cells join without a visible crease.
    // A share of 0.25 becomes 0.15625.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = noise(xi, yi, seed), b = noise(xi + 1, yi, seed), c = noise(xi, yi + 1, seed), d = noise(xi + 1, yi + 1, seed);
    return Mathf::lerp(Mathf::lerp(a, b, fx), Mathf::lerp(c, d, fx), fy);
}

void Canvas::blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= tex_.width() || y >= tex_.height() || coverage <= 0.0f) return;
    // Callers count rows from the top, the texture from the bottom.
    int gy = tex_.height() - 1 - y;
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    Color d = Color::from32(tex_.getPixel(x, gy));
    // Source-over on colours not premultiplied by alpha, hence the division by outA. Red at 0.5
    // over blue at 0.5 gives alpha 0.75, with red 0.5 / 0.75 = 0.67 and blue 0.25 / 0.75 = 0.33.
    // Where both are transparent there is nothing to divide by, so the pixel is cleared.
    float outA = a + d.a * (1 - a);
    Color o = outA > 1e-6f ? Color((c.r * a + d.r * d.a * (1 - a)) / outA, (c.g * a + d.g * d.a * (1 - a)) / outA,
                                   (c.b * a + d.b * d.a * (1 - a)) / outA, outA)
                           : Color::clear();
    tex_.setPixel(x, gy, o.to32());
}

void Canvas::fill(Color c) { tex_.fill(c.to32()); }

// Turns weights into n + 1 band edges running from 0 to 1. A missing weight counts as 1 and
// surplus ones are ignored: three bands with weights {2, 1} total 4 and give 0, 0.5, 0.75, 1.
static std::vector<float> cumulative(size_t n, const std::vector<float>& w) {
    std::vector<float> out{0.0f};
    float total = 0;
    for (size_t i = 0; i < n; ++i) total += i < w.size() ? w[i] : 1.0f;
    float acc = 0;
    for (size_t i = 0; i < n; ++i) out.push_back((acc += (i < w.size() ? w[i] : 1.0f)) / total);
    return out;
}

void Canvas::hbands(const std::vector<Color>& colours, const std::vector<float>& weights) {
    auto cum = cumulative(colours.size(), weights);
    for (size_t i = 0; i < colours.size(); ++i) rect(0, cum[i] * height(), float(width()), cum[i + 1] * height(), colours[i]);
}

void Canvas::vbands(const std::vector<Color>& colours, const std::vector<float>& weights) {
    auto cum = cumulative(colours.size(), weights);
    for (size_t i = 0; i < colours.size(); ++i) rect(cum[i] * width(), 0, cum[i + 1] * width(), float(height()), colours[i]);
}

void Canvas::sdf(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& dist, Color c) {
    // In texture pixels; distances come back in canvas units.
    const float s = scale_;
    // Coverage reaches half a pixel beyond the outline, so the box grows by a pixel on each side
    // before it is clipped to the texture. A shape's box must enclose it, or its edge is cut off.
    int ix0 = std::max(0, int(std::floor(x0 * s)) - 1), iy0 = std::max(0, int(std::floor(y0 * s)) - 1);
    int ix1 = std::min(tex_.width(), int(std::ceil(x1 * s)) + 1), iy1 = std::min(tex_.height(), int(std::ceil(y1 * s)) + 1);
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            // Sampled at the pixel's centre and scaled back to texture pixels, so the soft edge
            // stays one texture pixel wide at any scale. At scale 2, pixel 3 is sampled at 1.75; a
            // left edge at 1.5 gives -0.25 * 2 = -0.5, full coverage. A centre right on the edge
            // gets half.
            float d = dist((x + 0.5f) / s, (y + 0.5f) / s) * s;
            blend(x, y, c, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
}

void Canvas::rect(float x0, float y0, float x1, float y1, Color c) {
    sdf(x0, y0, x1, y1, [=](float x, float y) { return std::max(std::max(x0 - x, x - x1), std::max(y0 - y, y - y1)); }, c);
}

void Canvas::roundRect(float x0, float y0, float x1, float y1, float r, Color c) {
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
    // A radius beyond half the shorter side would make the corner arcs overlap; clamped, the shape
    // ends up with semicircular ends.
    r = std::min(r, std::min(hx, hy));
    sdf(x0, y0, x1, y1, [=](float x, float y) {
        // Offsets from the centre of the nearest corner arc. Only where both are positive does the
        // rounding matter: in a 10 x 6 box with r = 2, the corner (10, 6) gives (2, 2), and 2.83 -
        // 2 = 0.83 lies outside.
        float qx = std::fabs(x - cx) - hx + r, qy = std::fabs(y - cy) - hy + r;
        return glm::length(Vector2(std::max(qx, 0.0f), std::max(qy, 0.0f))) + std::min(std::max(qx, qy), 0.0f) - r;
    }, c);
}

void Canvas::circle(float cx, float cy, float r, Color c) {
    sdf(cx - r, cy - r, cx + r, cy + r, [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, c);
}

// r is the middle of the stroke: r = 10 with w = 4 paints from 8 to 12.
void Canvas::ring(float cx, float cy, float r, float w, Color c) {
    float R = r + w / 2;
    sdf(cx - R, cy - R, cx + R, cy + R, [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - w / 2; }, c);
}

void Canvas::line(float x0, float y0, float x1, float y1, float w, Color c) {
    // Room for the round caps, which reach w / 2 past the end points.
    float m = w / 2 + 1;
    sdf(std::min(x0, x1) - m, std::min(y0, y1) - m, std::max(x0, x1) + m, std::max(y0, y1) + m,
        [=](float x, float y) { return segDist({x, y}, {x0, y0}, {x1, y1}) - w / 2; }, c);
}

void Canvas::polygon(const std::vector<Vector2>& pts, Color c) {
    if (pts.size() < 3) return;
    Vector2 lo = pts[0], hi = pts[0];
    for (auto p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    sdf(lo.x, lo.y, hi.x, hi.y, [&](float x, float y) {
        Vector2 p{x, y};
        float d = 1e9f;
        bool inside = false;
        // j trails i and starts at the last point, so the outline closes without repeating the
        // first one.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            d = std::min(d, segDist(p, pts[j], pts[i]));
            // Comparing both ends with the same strict test counts a vertex shared by two edges
            // once, and skips horizontal edges, which would divide by zero below.
            if ((pts[i].y > y) != (pts[j].y > y) &&
                x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                inside = !inside;
        }
        return inside ? -d : d;
    }, c);
}

void Canvas::star(float cx, float cy, float r, Color c, int points, float inner, float rot) {
    std::vector<Vector2> p;
    for (int i = 0; i < points * 2; ++i) {
        // y points down, so -90 degrees puts the first tip at the top. Tips and notches alternate:
        // five points make ten vertices 36 degrees apart.
        float a = (rot - 90.0f) * Mathf::Deg2Rad + Mathf::PI * i / points;
        float rr = i % 2 ? r * inner : r;
        p.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    polygon(p, c);
}

// A disc with a smaller one, shifted by offset along x, cut out of it. With r = 10 and offset = 4
// the cut spans -4 to 12, leaving a crescent 6 thick on the left; a negative offset mirrors it.
void Canvas::crescent(float cx, float cy, float r, float offset, Color c) {
    float r2 = r * 0.8f;
    sdf(cx - r, cy - r, cx + r, cy + r, [=](float x, float y) {
        float a = std::hypot(x - cx, y - cy) - r;
        float b = std::hypot(x - cx - offset, y - cy) - r2;
        return std::max(a, -b);
    }, c);
}

void Canvas::shade(const std::function<Color(int, int, Color)>& f) {
    for (int y = 0; y < tex_.height(); ++y)
        for (int x = 0; x < tex_.width(); ++x) {
            int gy = tex_.height() - 1 - y;
            // The result replaces the pixel without blending. Coordinates are truncated to whole
            // canvas units, so at scale 2 each 2 x 2 block of pixels passes the same x and y.
            tex_.setPixel(x, gy, f(int(float(x) / scale_), int(float(y) / scale_), Color::from32(tex_.getPixel(x, gy))).to32());
        }
}

// Each character takes five font pixels and a gap of one, with no gap after the last: three
// characters at scale 1 are 17 wide.
float Canvas::textWidth(const std::string& s, float scale) { return s.empty() ? 0.0f : (s.size() * 6 - 1) * scale; }

void Canvas::text(const std::string& s, float x, float y, float scale, Color c) {
    for (size_t i = 0; i < s.size(); ++i) {
        const Glyph* g = glyph(s[i]);
        // A character without a glyph still uses up its cell, since gx comes from the index; this
        // keeps the width equal to textWidth().
        if (!g) continue;
        float gx = x + i * 6 * scale;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (g->rows[row] & (0x10 >> col))
                    rect(gx + col * scale, y + row * scale, gx + (col + 1) * scale, y + (row + 1) * scale, c);
    }
}

std::shared_ptr<Texture2D> drawn(int w, int h, std::string name, std::function<void(Canvas&)> draw, TextureWrap wrap,
                                 float scale) {
    // Written as a negation so that NaN is caught along with zero and negative scales, before the
    // size is worked out from it.
    if (!(scale > 0.0f)) scale = 1.0f;
    auto t = std::make_shared<Texture2D>(int(float(w) * scale + 0.5f), int(float(h) * scale + 0.5f), std::move(name));
    t->wrapMode = wrap;
    // The callback may run long after this returns, so it owns the drawing function and a copy of
    // the scale; the Canvas lives only for that call.
    t->drawWhenFirstUsed([draw = std::move(draw), scale](Texture2D& tex) {
        Canvas c(tex, scale);
        draw(c);
        tex.Apply();
    });
    return t;
}

}  // namespace paint
