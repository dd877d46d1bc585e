// Kits, floors, arena backdrops, shields and the ball, drawn in code and registered by resource path.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "content/content.h"
#include "content/paint.h"
#include "platform/core/resources.h"

namespace content {
namespace {
using paint::Canvas;

// Builds pictures on request: a make function picks colours and hands paint::drawn a size, a
// resource path and a drawing lambda. registerTextures ties paths to those functions through
// Resources, so the path strings in the two places have to agree. Shirts share drawKit with the
// plain kits and add lettering; their path depends on the number and name, so they are not
// registered there. The colour tables count from zero while kit, floor and arena numbers start at
// one, so each numbered function brings its argument into range before indexing.
struct Kit {
    uint32_t primary, secondary;
    int pattern;  // 0 plain with trim, 1 vertical stripes, 2 hoops, 3 sash, 4 halves, 5 side panels
};
// Indexed by kit number minus one. The 12 is repeated in the range checks of makeKit and makeShirt
// and in the loop of registerTextures, so a change of length has to reach all of them.
const Kit kKits[12] = {
    {0xf5f5f5, 0x1d428a, 0}, {0xc8102e, 0xffffff, 5}, {0x0b3d91, 0xffc72c, 1}, {0x006847, 0xffffff, 2},
    {0xfdb927, 0x552583, 0}, {0x111111, 0xe03a3e, 3}, {0x7ac143, 0x101820, 4}, {0xf58426, 0x006bb6, 5},
    {0x5a2d81, 0x63727a, 1}, {0x00b2a9, 0xe56020, 2}, {0x8b0000, 0xfdbb30, 3}, {0x87ceeb, 0x002b5c, 4},
};

// One side of the shirt in the columns [x0, x1). Seen from behind the player's left is on the viewer's
// left, so the back mirrors the sash and the halves: both stay continuous round the sides.
void drawKitPanel(Canvas& c, const Kit& k, float x0, float x1, bool back) {
    Color p = Color::hex(k.primary), s = Color::hex(k.secondary);
    float w = x1 - x0, h = float(c.height());
    c.rect(x0, 0, x1, h, p);
    switch (k.pattern) {
        case 1:
            // The even ones of eight columns take the secondary colour. On a 64 px panel they
            // cover 0-8, 16-24, 32-40 and 48-56, so the panel ends in primary and the next one,
            // starting with a stripe, continues the alternation round the side.
            for (int i = 0; i < 8; i += 2) c.rect(x0 + i * w / 8, 0, x0 + (i + 1) * w / 8, h, s);
            break;
        case 2:
            // The odd ones of eight bands, 16 px each on a 128 px canvas: the last, 112-128, runs
            // into the hem trim of the same colour.
            for (int i = 1; i < 8; i += 2) c.rect(x0, i * h / 8, x1, (i + 1) * h / 8, s);
            break;
        case 3:
            if (back) c.line(x1, 0, x0, h, w * 0.36f, s);
            else c.line(x0, 0, x1, h, w * 0.36f, s);
            break;
        case 4:
            // With 64 px panels the front fills 32-64 and the back 64-96, one unbroken block
            // across the shared side.
            if (back) c.rect(x0, 0, x0 + w / 2, h, s);
            else c.rect(x0 + w / 2, 0, x1, h, s);
            break;
        case 5:
            c.rect(x0, 0, x0 + w * 0.2f, h, s);
            c.rect(x1 - w * 0.2f, 0, x1, h, s);
            break;
        default: break;
    }
    // Collar and hem trim.
    c.rect(x0, 0, x1, h * 0.06f, s);
    c.rect(x0, h * 0.94f, x1, h, s);
}

// The front in the left half, the back in the right half (the torso and the shorts map them so).
void drawKit(Canvas& c, const Kit& k) {
    const float w = float(c.width());
    drawKitPanel(c, k, 0, w / 2, false);
    // The back has to come second: its base rectangle covers whatever the front's wide sash
    // painted past the middle.
    drawKitPanel(c, k, w / 2, w, true);
    // Cloth weave.
    c.shade([](int x, int y, Color col) {
        // One factor for all three channels changes the brightness but not the hue. Pixels whose x
        // + y divides by 4 lose a further 0.03, which makes diagonal threads. It scales the
        // colours already there, so it must run after the panels.
        float n = 0.94f + 0.06f * paint::noise(x, y, 7) + ((x + y) % 4 == 0 ? -0.03f : 0.0f);
        return Color(col.r * n, col.g * n, col.b * n, 1.0f);
    });
}

// Takes the secondary colour when its weighted brightness is more than 0.3 away from the
// primary's, else black on a light shirt and white on a dark one. Kit 9 has about 0.27 against
// 0.43, too close, so its lettering is white.
Color readable(const Kit& k) {
    Color s = Color::hex(k.secondary);
    Color p = Color::hex(k.primary);
    float lp = 0.3f * p.r + 0.59f * p.g + 0.11f * p.b, ls = 0.3f * s.r + 0.59f * s.g + 0.11f * s.b;
    if (std::fabs(lp - ls) > 0.3f) return s;
    return lp > 0.5f ? Color::black() : Color::white();
}
}  // namespace

std::shared_ptr<Texture2D> makeKit(int kit) {
    // An unknown number becomes kit 1, not the nearest kit, and does so before the path is built,
    // so no path names a kit outside the table.
    if (kit < 1 || kit > 12) kit = 1;
    return paint::drawn(128, 128, "Textures/Uniform/" + std::to_string(kit),
                        [kit](Canvas& c) { drawKit(c, kKits[kit - 1]); });
}

// Dropped characters use up none of the limit, and a trailing space is trimmed after the cut: "no.
// 7" with a limit of 3 collects "NO " and returns "NO".
std::string shirtLettering(const std::string& s, size_t most) {
    std::string out;
    for (char ch : s) {
        // toupper is undefined for negative values other than EOF, and a plain char can be
        // negative for bytes outside ASCII; hence the cast.
        const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        const bool drawable = (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || (u == ' ' && !out.empty());
        if (drawable && out.size() < most) out += u;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The path is built from the cleaned texts, so inputs that print alike share one: kit 3 with "7"
// and "7!" both give number "7". The lambda holds copies and does not depend on the arguments'
// lifetime.
std::shared_ptr<Texture2D> makeShirt(int kit, const std::string& number, const std::string& name) {
    if (kit < 1 || kit > 12) kit = 1;
    const std::string num = shirtLettering(number, 2), nm = shirtLettering(name, kShirtNameLength);
    const std::string path = "Textures/Uniform/" + std::to_string(kit) + "/" + num + "/" + nm;
    return paint::drawn(256, 256, path, [kit, num, nm](Canvas& c) {
        drawKit(c, kKits[kit - 1]);
        const Color col = readable(kKits[kit - 1]);
        // Outline then fill, so the lettering reads on striped kits.
        const Color outline = col.r + col.g + col.b > 1.5f ? Color(0, 0, 0, 0.6f) : Color(1, 1, 1, 0.6f);
        // Four copies shifted diagonally form the outline and the fill goes on last, or they would
        // cover it. The shift is a quarter of the scale but at least 1 px: 1.75 at scale 7, and 1
        // instead of 0.875 at scale 3.5. The centres used below, 64 and 192, are the middles of
        // the 128 px front and back.
        auto print = [&](const std::string& s, float centreX, float y, float scale) {
            const float x = centreX - Canvas::textWidth(s, scale) / 2;
            const float o = std::max(1.0f, scale * 0.25f);
            for (float dx : {-o, o})
                for (float dy : {-o, o}) c.text(s, x + dx, y + dy, scale, outline);
            c.text(s, x, y, scale, col);
        };
        // The shorts cover the lowest quarter of the torso: all of it sits above.
        print(num, 64, 44, 7.0f);
        // Long names shrink to fit 116 of the back's 128 px: one 58 px wide at scale 1 is printed
        // at scale 2. An empty name is skipped and never reaches the division.
        if (!nm.empty()) print(nm, 192, 16, std::min(3.5f, 116.0f / Canvas::textWidth(nm, 1.0f)));
        print(num, 192, 46, 10.0f);
    });
}

std::shared_ptr<Texture2D> makeGround(int n) {
    static const uint32_t woods[6] = {0xd9a066, 0xc68642, 0xe8c38e, 0xb5763d, 0xdeb887, 0x9c6b3e};
    n = std::clamp(n, 1, 6);
    return paint::drawn(256, 256, "Textures/ground_" + std::to_string(n), [n](Canvas& c) {
        Color base = Color::hex(woods[n - 1]);
        unsigned seed = 100u + n;
        // Planks 32 px wide, staggered joints; grain from stretched noise.
        c.shade([&](int x, int y, Color) {
            int plank = x / 32;
            // The noise depends on the plank alone, so each 32 px column keeps one tone from end
            // to end.
            float tone = 0.88f + 0.16f * paint::noise(plank, 0, seed);
            // y counts far less than x, which stretches the grain along the plank; the shift by
            // plank number keeps it from running on across the edges.
            float grain = paint::valueNoise(x * 0.25f, y * 0.02f + plank * 7.0f, seed);
            float v = tone * (0.9f + 0.14f * grain);
            // Multiplying by 97 moves each plank's joint: plank 0 has it at y 0 and 1, plank 1 at
            // 159 and 160, plank 2 at 62 and 63.
            int joint = (y + plank * 97) % 256;
            if (x % 32 == 0 || joint < 2) v *= 0.7f;
            return Color(base.r * v, base.g * v, base.b * v, 1.0f);
        });
    });
}

std::shared_ptr<Texture2D> makeArena(int n) {
    static const uint32_t walls[5] = {0x1f2a44, 0x3b1f2b, 0x1e3b2c, 0x2d2d2d, 0x35264a};
    n = std::clamp(n, 1, 5);
    return paint::drawn(256, 128, "Textures/" + std::to_string(n), [n](Canvas& c) {
        Color wall = Color::hex(walls[n - 1]);
        c.fill(wall);
        // A dark crowd of heads in rows with light flashes, and an ad board band below.
        for (int row = 0; row < 8; ++row)
            for (int i = 0; i < 32; ++i) {
                float r = paint::noise(i, row, 300u + n);
                Color head = paint::mix(Color::hex(0x202020), Color::hex(0xe0b080), r);
                c.circle(i * 8 + 4 + (row % 2) * 4, 8 + row * 10.0f, 3.2f, head);
                if (r > 0.93f) c.circle(i * 8 + 4.0f, 6 + row * 10.0f, 1.5f, Color::white());
            }
        // No byte exceeds 0xff, so the subtraction never borrows and inverts each channel by
        // itself: 0x1f2a44 gives 0xe0d5bb.
        Color band = Color::hex(0xffffff - walls[n - 1]);
        c.rect(0, 92, 256, 112, band);
        for (int i = 0; i < 4; ++i) c.text("COURTVALE", 8 + i * 64.0f, 99, 1.0f, wall);
        c.rect(0, 112, 256, 128, wall * 0.6f);
    });
}

std::shared_ptr<Texture2D> makeArenaFloor(int n) {
    static const uint32_t floors[5] = {0x2f5d8a, 0x8a2f3c, 0x2f7a4a, 0x555555, 0x6a4a8a};
    n = std::clamp(n, 1, 5);
    return paint::drawn(128, 128, "Textures/g" + std::to_string(n), [n](Canvas& c) {
        Color base = Color::hex(floors[n - 1]);
        c.shade([&](int x, int y, Color) {
            float v = 0.9f + 0.1f * paint::valueNoise(x * 0.1f, y * 0.1f, 500u + n);
            return Color(base.r * v, base.g * v, base.b * v, 1.0f);
        });
    });
}

// registerTextures walks this list, but makeShield has its own colour table: a name added only
// here is drawn in grey.
const std::vector<std::string>& shieldNames() {
    static const std::vector<std::string> n = {"Blue", "Green", "Red", "Yellow", "Orange", "Purple", "Black", "White"};
    return n;
}

std::shared_ptr<Texture2D> makeShield(const std::string& name) {
    static const std::map<std::string, uint32_t> colours = {
        {"Blue", 0x1d4ed8}, {"Green", 0x15803d}, {"Red", 0xdc2626}, {"Yellow", 0xeab308},
        {"Orange", 0xea580c}, {"Purple", 0x7e22ce}, {"Black", 0x111827}, {"White", 0xf3f4f6}};
    auto it = colours.find(name);
    Color col = Color::hex(it != colours.end() ? it->second : 0x888888);
    // Drawn in 96 x 112 units at three texture pixels a unit: sharp at any size a screen shows.
    return paint::drawn(96, 112, "Textures/Shield_" + name, [col](Canvas& c) {
        std::vector<Vector2> outer = {{6, 6}, {90, 6}, {90, 60}, {48, 106}, {6, 60}};
        std::vector<Vector2> inner = {{12, 12}, {84, 12}, {84, 58}, {48, 98}, {12, 58}};
        // The smaller polygon then covers the middle, leaving a rim 6 units wide at the top and
        // sides and 8 at the tip.
        c.polygon(outer, Color::hex(0xf1d27a));
        c.polygon(inner, col);
        c.circle(48, 46, 18, Color::hex(0xf97316));
        c.ring(48, 46, 18, 2, Color::black());
        c.line(30, 46, 66, 46, 2, Color::black());
        c.line(48, 28, 48, 64, 2, Color::black());
    }, TextureWrap::Clamp, 3.0f);
}

std::shared_ptr<Texture2D> makeBall() {
    return paint::drawn(256, 128, "Textures/Ball", [](Canvas& c) {
        c.shade([](int x, int y, Color) {
            float v = 0.92f + 0.08f * paint::noise(x, y, 9);
            return Color(0.85f * v, 0.38f * v, 0.12f * v, 1.0f);
        });
        Color seam = Color::hex(0x1a1a1a);
        // In uv space: the equator, two meridians and two curved seams.
        c.rect(0, 62, 256, 66, seam);
        c.rect(62, 0, 66, 128, seam);
        c.rect(190, 0, 194, 128, seam);
        for (int k = 0; k < 2; ++k)
            for (int x = 0; x < 256; x += 2) {
                // One whole cosine period spans the width, so each seam meets itself where the
                // texture wraps. The first starts at y 104 and reaches 24 at x 128, the second
                // mirrors it, and they cross on the equator at x 64 and 192, where the meridians
                // stand. Steps of 2 px with a radius of 1.8 leave no gaps.
                float y = 64 + (k ? -1.0f : 1.0f) * 40 * std::cos((x / 256.0f) * 2 * Mathf::PI);
                c.circle(float(x), y, 1.8f, seam);
            }
    });
}

// Each lambda captures its number or name by value, because the loop variable is gone by the time
// a later call runs it.
void registerTextures() {
    for (int k = 1; k <= 12; ++k)
        Resources::registerAsset<Texture2D>("Textures/Uniform/" + std::to_string(k), [k] { return makeKit(k); });
    for (int g = 1; g <= 6; ++g)
        Resources::registerAsset<Texture2D>("Textures/ground_" + std::to_string(g), [g] { return makeGround(g); });
    for (int n = 1; n <= 5; ++n) {
        Resources::registerAsset<Texture2D>("Textures/" + std::to_string(n), [n] { return makeArena(n); });
        Resources::registerAsset<Texture2D>("Textures/g" + std::to_string(n), [n] { return makeArenaFloor(n); });
    }
    for (const auto& team : allTeamNames())
        Resources::registerAsset<Texture2D>("Flags/" + team, [team] { return makeFlag(team); });
    for (const auto& s : shieldNames())
        Resources::registerAsset<Texture2D>("Textures/Shield_" + s, [s] { return makeShield(s); });
    Resources::registerAsset<Texture2D>("Textures/Ball", [] { return makeBall(); });
}

}  // namespace content
