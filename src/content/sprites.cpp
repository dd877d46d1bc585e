// UI sprites by the names the screens use, and flag and shield sprites by team and shield name.
#include <map>

#include "content/content.h"
#include "content/paint.h"
#include "platform/core/resources.h"
#include "platform/graphics/sprite.h"

namespace content {
namespace {
using paint::Canvas;
using Painter = void (*)(Canvas&);

// Shared by the painters below, so one new value changes several sprites: kGreen colours the on
// toggle, the tick sprites and ButtonGreen.
const Color kGreen = Color::hex(0x22c55e), kRed = Color::hex(0xef4444), kGrey = Color::hex(0x6b7280),
            kWhite = Color::white(), kGold = Color::hex(0xfbbf24), kBlue = Color::hex(0x2563eb);

// Coordinates are in a 64-unit square and s turns them into pixels, stroke width included: on a
// 128-pixel canvas a width of 7 becomes 14. Both strokes meet at (27, 47), the low point, since y
// grows downward.
void tickMark(Canvas& c, Color col, float w) {
    float s = c.width() / 64.0f;
    c.line(14 * s, 34 * s, 27 * s, 47 * s, w * s, col);
    c.line(27 * s, 47 * s, 51 * s, 18 * s, w * s, col);
}
void crossMark(Canvas& c, Color col, float w) {
    float s = c.width() / 64.0f;
    c.line(18 * s, 18 * s, 46 * s, 46 * s, w * s, col);
    c.line(46 * s, 18 * s, 18 * s, 46 * s, w * s, col);
}
// Unlike the marks above, this uses plain pixels and fits only the 128x64 size its two table
// entries give it. The knob sits 36 pixels right or left of the centre at x 64, and the word goes
// on the side the knob leaves free.
void toggle(Canvas& c, bool on) {
    c.roundRect(2, 8, 126, 56, 24, on ? kGreen : kGrey);
    c.circle(on ? 100.0f : 28.0f, 32, 20, kWhite);
    c.text(on ? "ON" : "OFF", on ? 20.0f : 54.0f, 25, 2.0f, kWhite);
}
void button(Canvas& c, Color col) {
    // The dark shade is painted first and the face ends 4 pixels higher, so a strip of the shade
    // stays visible as the bottom lip. With the 2-pixel inset and radius 16, the outer corners end
    // 18 pixels in, inside the 20-pixel border of the button entries; keep that border at least as
    // large if the radius grows.
    c.roundRect(2, 2, c.width() - 2.0f, c.height() - 2.0f, 16, col * 0.6f);
    c.roundRect(2, 2, c.width() - 2.0f, c.height() - 6.0f, 16, col);
    c.roundRect(8, 6, c.width() - 8.0f, c.height() / 2.0f, 10, Color(1, 1, 1, 0.18f));
}

// The menu's icons: one style, a white glyph on a soft dark disc, drawn in 64 units on 128 pixels.
void badge(Canvas& c) {
    // Icons call this before drawing their glyph, because later shapes cover earlier ones. At 128
    // pixels s is 2, so the disc has radius 60 and leaves 4 pixels free at each edge.
    const float s = c.width() / 64.0f;
    c.circle(32 * s, 32 * s, 30 * s, Color(0.0f, 0.0f, 0.0f, 0.26f));
}
void iconCareer(Canvas& c) {
    badge(c);
    const float s = c.width() / 64.0f;
    c.roundRect(20 * s, 14 * s, 44 * s, 34 * s, 9 * s, kWhite);
    c.ring(18 * s, 22 * s, 6 * s, 3 * s, kWhite);
    c.ring(46 * s, 22 * s, 6 * s, 3 * s, kWhite);
    c.rect(29 * s, 33 * s, 35 * s, 43 * s, kWhite);
    c.roundRect(21 * s, 43 * s, 43 * s, 50 * s, 2 * s, kWhite);
}
void iconQuick(Canvas& c) {
    badge(c);
    const float s = c.width() / 64.0f;
    // The corners average to x = (24 + 48 + 24) / 3 = 32, which puts the triangle's centre of mass
    // on the disc's centre.
    c.polygon({{24 * s, 16 * s}, {48 * s, 32 * s}, {24 * s, 48 * s}}, kWhite);
}
void iconStory(Canvas& c) {
    badge(c);
    const float s = c.width() / 64.0f;
    // The pages stop at x 31 and start again at x 33, so the disc shows through as the fold
    // between them.
    c.polygon({{12 * s, 20 * s}, {31 * s, 23 * s}, {31 * s, 48 * s}, {12 * s, 45 * s}}, kWhite);
    c.polygon({{33 * s, 23 * s}, {52 * s, 20 * s}, {52 * s, 45 * s}, {33 * s, 48 * s}}, kWhite);
}
void iconMap(Canvas& c) {
    badge(c);
    const float s = c.width() / 64.0f;
    c.circle(32 * s, 26 * s, 12 * s, kWhite);
    // The triangle starts 5 units below the circle's centre, where the circle is still about 10.9
    // units wide to each side. Its corners at 10 units therefore stay inside, and the outline has
    // no step.
    c.polygon({{22 * s, 31 * s}, {42 * s, 31 * s}, {32 * s, 52 * s}}, kWhite);
    c.circle(32 * s, 26 * s, 5 * s, Color(0.1f, 0.1f, 0.15f, 0.8f));
}
void iconTraining(Canvas& c) {
    badge(c);
    const float s = c.width() / 64.0f;
    c.circle(28 * s, 36 * s, 13 * s, kWhite);
    // The bar's top at y 23 equals the circle's top, 36 - 13, so the two shapes join in one
    // straight edge.
    c.roundRect(28 * s, 23 * s, 52 * s, 31 * s, 3 * s, kWhite);
    c.circle(28 * s, 36 * s, 4 * s, Color(0.1f, 0.1f, 0.15f, 0.8f));
}
void iconKit(Canvas& c) {
    badge(c);
    const float s = c.width() / 64.0f;
    // The points run once around the outline and mirror about x = 32 (22 and 42, 11 and 53). Move
    // them in pairs to keep both sleeves alike.
    c.polygon({{22 * s, 14 * s}, {27 * s, 14 * s}, {32 * s, 19 * s}, {37 * s, 14 * s}, {42 * s, 14 * s}, {53 * s, 24 * s},
               {47 * s, 31 * s}, {43 * s, 28 * s}, {43 * s, 50 * s}, {21 * s, 50 * s}, {21 * s, 28 * s}, {17 * s, 31 * s},
               {11 * s, 24 * s}},
              kWhite);
}
void iconStadium(Canvas& c) {
    badge(c);
    const float s = c.width() / 64.0f;
    c.polygon({{10 * s, 28 * s}, {54 * s, 28 * s}, {50 * s, 46 * s}, {14 * s, 46 * s}}, kWhite);
    // These dark stripes must follow the white shape they cross, or it would cover them.
    c.rect(16 * s, 32 * s, 48 * s, 34 * s, Color(0.1f, 0.1f, 0.15f, 0.7f));
    c.rect(17 * s, 38 * s, 47 * s, 40 * s, Color(0.1f, 0.1f, 0.15f, 0.7f));
    for (float x : {18.0f, 32.0f, 46.0f}) {
        c.rect((x - 1) * s, 14 * s, (x + 1) * s, 27 * s, kWhite);
        c.circle(x * s, 14 * s, 3.5f * s, kWhite);
    }
}
void iconAchievements(Canvas& c) {
    badge(c);
    const float s = c.width() / 64.0f;
    c.star(32 * s, 33 * s, 20 * s, kWhite);
}
void iconTeam(Canvas& c) {
    badge(c);
    const float s = c.width() / 64.0f;
    const Color back(0.85f, 0.85f, 0.9f, 1.0f);
    // The outer figures are painted first, in a duller tone. Their bodies span 10 to 28 and 36 to
    // 54, so the white one at 20 to 44 overlaps each by 8 units and reads as standing in front.
    for (float x : {19.0f, 45.0f}) {
        c.circle(x * s, 24 * s, 6 * s, back);
        c.roundRect((x - 9) * s, 32 * s, (x + 9) * s, 48 * s, 6 * s, back);
    }
    c.circle(32 * s, 21 * s, 8 * s, kWhite);
    c.roundRect(20 * s, 31 * s, 44 * s, 52 * s, 8 * s, kWhite);
}

// One painted sprite: texture size in pixels, painter and border. Many painters use fixed pixel
// positions, so changing w or h means redrawing the shape too. Painter is a plain function
// pointer, so table lambdas cannot capture anything.
struct Def {
    int w, h;
    Painter paint;
    Vector4 border;
};
// The table is built on the first call and then lives until the program ends, so the returned
// reference stays valid. Keys are case-sensitive: "tick" and "Tick" are two different sprites. If
// a key were listed twice, the map would keep the first entry and drop the second without an
// error.
const std::map<std::string, Def>& defs() {
    static const std::map<std::string, Def> d = {
        {"BtnOn", {128, 64, [](Canvas& c) { toggle(c, true); }, {}}},
        {"IconCareer", {128, 128, iconCareer, {}}},
        {"IconQuick", {128, 128, iconQuick, {}}},
        {"IconStory", {128, 128, iconStory, {}}},
        {"IconMap", {128, 128, iconMap, {}}},
        {"IconTraining", {128, 128, iconTraining, {}}},
        {"IconKit", {128, 128, iconKit, {}}},
        {"IconStadium", {128, 128, iconStadium, {}}},
        {"IconAchievements", {128, 128, iconAchievements, {}}},
        {"IconTeam", {128, 128, iconTeam, {}}},
        {"BtnOff", {128, 64, [](Canvas& c) { toggle(c, false); }, {}}},
        {"tick", {64, 64, [](Canvas& c) { c.circle(32, 32, 30, kGreen); tickMark(c, kWhite, 7); }, {}}},
        {"Tick", {64, 64, [](Canvas& c) { tickMark(c, kGreen, 9); }, {}}},
        {"IconTick", {64, 64, [](Canvas& c) { c.roundRect(2, 2, 62, 62, 12, kGreen); tickMark(c, kWhite, 7); }, {}}},
        {"IconCross", {64, 64, [](Canvas& c) { c.roundRect(2, 2, 62, 62, 12, kRed); crossMark(c, kWhite, 7); }, {}}},
        {"Btn_Cross", {64, 64, [](Canvas& c) { c.circle(32, 32, 30, kRed); crossMark(c, kWhite, 7); }, {}}},
        {"alert", {64, 64, [](Canvas& c) {
             c.polygon({{32, 4}, {62, 58}, {2, 58}}, kGold);
             c.rect(29, 20, 35, 42, Color::black());
             c.circle(32, 50, 3.5f, Color::black());
         }, {}}},
        {"battery", {64, 64, [](Canvas& c) {
             c.roundRect(6, 16, 54, 48, 5, kWhite);
             c.rect(54, 26, 60, 38, kWhite);
             c.rect(10, 20, 28, 44, kRed);
         }, {}}},
        {"with question mark", {128, 80, [](Canvas& c) {
             c.fill(Color::hex(0x9ca3af));
             c.text("?", 49, 12, 8.0f, kWhite);
         }, {}}},
        {"MOre", {64, 64, [](Canvas& c) {
             c.circle(32, 32, 30, kBlue);
             for (int i = 0; i < 3; ++i) c.circle(18 + i * 14.0f, 32, 5, kWhite);
         }, {}}},
        {"Pell", {64, 64, [](Canvas& c) { c.roundRect(2, 2, 62, 62, 14, Color::hex(0xf97316)); c.text("P", 20, 14, 5.0f, kWhite); }, {}}},
        {"White", {8, 8, [](Canvas& c) { c.fill(kWhite); }, {}}},
        {"Button", {128, 64, [](Canvas& c) { button(c, Color::hex(0xf97316)); }, {20, 20, 20, 20}}},
        {"ButtonPressed", {128, 64, [](Canvas& c) { button(c, Color::hex(0xc2410c)); }, {20, 20, 20, 20}}},
        {"ButtonDisabled", {128, 64, [](Canvas& c) { button(c, kGrey); }, {20, 20, 20, 20}}},
        {"ButtonBlue", {128, 64, [](Canvas& c) { button(c, kBlue); }, {20, 20, 20, 20}}},
        {"ButtonGreen", {128, 64, [](Canvas& c) { button(c, kGreen); }, {20, 20, 20, 20}}},
        {"Panel", {64, 64, [](Canvas& c) {
             c.roundRect(1, 1, 63, 63, 14, Color(0.06f, 0.09f, 0.16f, 0.92f));
             // Draws the outline from a signed distance, where negative means inside the shape.
             c.sdf(0, 0, 64, 64, [](float x, float y) {
                 // Mirrors the point into one quarter of a square centred on 32 with half-size 31,
                 // measured from where the corner of radius 14 begins.
                 float qx = std::fabs(x - 32) - 31 + 14, qy = std::fabs(y - 32) - 31 + 14;
                 float d = glm::length(Vector2(std::max(qx, 0.0f), std::max(qy, 0.0f))) + std::min(std::max(qx, qy), 0.0f) - 14;
                 // Taking the absolute value turns the filled shape into a band one pixel to each
                 // side of the edge. At (63, 32), qx is 14 and d is 0, giving -1, on the line; at
                 // (60, 32), d is -3, giving 2, off it.
                 return std::fabs(d) - 1.0f;
             }, Color(1, 1, 1, 0.5f));
         }, {18, 18, 18, 18}}},
        {"Circle", {64, 64, [](Canvas& c) { c.circle(32, 32, 31, kWhite); }, {}}},
        {"JoystickBase", {128, 128, [](Canvas& c) {
             c.circle(64, 64, 62, Color(1, 1, 1, 0.25f));
             c.ring(64, 64, 60, 4, Color(1, 1, 1, 0.7f));
         }, {}}},
        {"JoystickKnob", {64, 64, [](Canvas& c) { c.circle(32, 32, 30, Color(1, 1, 1, 0.85f)); c.ring(32, 32, 28, 3, kGrey); }, {}}},
        {"Coin", {64, 64, [](Canvas& c) { c.circle(32, 32, 30, kGold); c.ring(32, 32, 24, 3, Color::hex(0xb45309)); c.text("C", 26, 25, 2.0f, Color::hex(0xb45309)); }, {}}},
        {"Lock", {64, 64, [](Canvas& c) { c.ring(32, 24, 12, 6, kGrey); c.roundRect(12, 28, 52, 60, 6, kGold); c.circle(32, 42, 4, Color::black()); }, {}}},
        {"Cup", {64, 64, [](Canvas& c) {
             c.ring(12, 26, 8, 4, kGold);
             c.ring(52, 26, 8, 4, kGold);
             c.polygon({{12, 10}, {52, 10}, {46, 36}, {36, 42}, {28, 42}, {18, 36}}, kGold);
             c.rect(29, 42, 35, 52, kGold);
             c.roundRect(18, 52, 46, 60, 3, kGold);
         }, {}}},
        {"activeStar", {64, 64, [](Canvas& c) { c.star(32, 34, 30, kGold); }, {}}},
        {"passiveStar", {64, 64, [](Canvas& c) { c.star(32, 34, 30, Color::hex(0x4b5563)); }, {}}},
        {"Pause", {64, 64, [](Canvas& c) { c.circle(32, 32, 30, Color(0, 0, 0, 0.5f)); c.rect(20, 16, 28, 48, kWhite); c.rect(36, 16, 44, 48, kWhite); }, {}}},
        {"Play", {64, 64, [](Canvas& c) { c.circle(32, 32, 30, Color(0, 0, 0, 0.5f)); c.polygon({{24, 16}, {48, 32}, {24, 48}}, kWhite); }, {}}},
        {"Arrow", {64, 64, [](Canvas& c) { c.polygon({{8, 24}, {36, 24}, {36, 10}, {58, 32}, {36, 54}, {36, 40}, {8, 40}}, kWhite); }, {}}},
        {"ArrowLeft", {64, 64, [](Canvas& c) { c.polygon({{56, 24}, {28, 24}, {28, 10}, {6, 32}, {28, 54}, {28, 40}, {56, 40}}, kWhite); }, {}}},
        {"Marker", {64, 64, [](Canvas& c) { c.ring(32, 32, 26, 6, Color::hex(0xfacc15)); }, {}}},
        {"Hand", {64, 64, [](Canvas& c) { c.roundRect(22, 4, 34, 40, 6, Color::hex(0xffdbac)); c.roundRect(14, 28, 52, 60, 10, Color::hex(0xffdbac)); }, {}}},
        {"Shoot", {96, 96, [](Canvas& c) { c.circle(48, 48, 46, Color(0.9f, 0.35f, 0.1f, 0.85f)); c.text("SHOOT", 18, 42, 2.0f, kWhite); }, {}}},
        {"Pass", {96, 96, [](Canvas& c) { c.circle(48, 48, 46, Color(0.15f, 0.4f, 0.9f, 0.85f)); c.text("PASS", 24, 42, 2.0f, kWhite); }, {}}},
        {"Dunk", {96, 96, [](Canvas& c) { c.circle(48, 48, 46, Color(0.8f, 0.1f, 0.5f, 0.85f)); c.text("DUNK", 24, 42, 2.0f, kWhite); }, {}}},
        // The team manager of the first-run welcome, and his speech bubble.
        {"TeamManager", {128, 192, [](Canvas& c) {
            const Color skin = Color::hex(0xe0ac69), suit = Color::hex(0x1e3a8a);
            // Painted back to front: the shirt covers the suit, the tie covers the shirt, and the
            // hair and face go over the head.
            c.roundRect(20, 74, 108, 190, 22, suit);
            c.polygon({{50, 74}, {78, 74}, {64, 116}}, kWhite);
            c.polygon({{60, 78}, {68, 78}, {71, 112}, {64, 124}, {57, 112}}, kRed);
            c.circle(64, 42, 28, skin);
            c.roundRect(38, 12, 90, 30, 12, Color::hex(0x3f2a14));
            c.circle(54, 44, 3.5f, Color::hex(0x111827));
            c.circle(74, 44, 3.5f, Color::hex(0x111827));
            c.line(54, 56, 74, 56, 3, Color::hex(0x7c2d12));
        }, {}}},
        {"SpeechBubble", {128, 96, [](Canvas& c) {
            c.roundRect(2, 2, 126, 76, 18, kWhite);
            // The tail starts 6 pixels above the bubble's lower edge at y 76, so the two white
            // shapes merge without a seam.
            c.polygon({{22, 70}, {46, 70}, {14, 94}}, kWhite);
        }, {}}},
        {"Block", {96, 96, [](Canvas& c) { c.circle(48, 48, 46, Color(0.1f, 0.6f, 0.3f, 0.85f)); c.text("BLOCK", 18, 42, 2.0f, kWhite); }, {}}},
    };
    return d;
}

std::shared_ptr<Sprite> spriteOf(std::shared_ptr<Texture2D> tex, const std::string& name, Vector4 border = {}) {
    // A texture that failed to load gives a null sprite instead of one without an image. The check
    // must come before the move below, which empties tex.
    if (!tex) return nullptr;
    auto s = Sprite::Create(std::move(tex), name);
    s->border = border;
    return s;
}
}  // namespace

// Covers only the painted table, not flags or shields. The order is the map's, with capitals
// before small letters, and the list is made once.
const std::vector<std::string>& uiSpriteNames() {
    static const std::vector<std::string> n = [] {
        std::vector<std::string> v;
        for (auto& [k, d] : defs()) v.push_back(k);
        return v;
    }();
    return n;
}

void registerSprites() {
    // Each sprite gets a maker in Sprites and a Resources entry that asks Sprites for the same
    // name, so both lookups lead to one maker.
    for (auto& [name, def] : defs()) {
        // The copies let the maker own its data, and the explicit form is needed because C++17
        // lambdas cannot capture structured bindings directly.
        auto make = [name = name, def = def] {
            auto t = std::make_shared<Texture2D>(def.w, def.h, "Sprites/" + name);
            // Clamping keeps filtering at one edge from blending in pixels of the opposite edge.
            t->wrapMode = TextureWrap::Clamp;
            Canvas c(*t);
            def.paint(c);
            // Must follow the painter, so that the finished pixels are what gets applied.
            t->Apply();
            return spriteOf(t, name, def.border);
        };
        Sprites::add(name, make);
        Resources::registerAsset<Sprite>(name, [name = name] { return Sprites::get(name); });
    }
    // Flags: the sprite named like the team shares the "Flags/" texture.
    for (const auto& team : allTeamNames()) {
        // The sprite's key is the bare team name, in the same set of keys as the painted sprites,
        // so a team must not share a name with one of those. The load asks for a Texture2D, while
        // the entry below registers a Sprite under the same path.
        Sprites::add(team, [team] { return spriteOf(Resources::Load<Texture2D>("Flags/" + team), team); });
        Resources::registerAsset<Sprite>("Flags/" + team, [team] { return Sprites::get(team); });
    }
    for (const auto& s : shieldNames()) {
        // Shields use the full texture path as the key in both places, unlike flags.
        std::string path = "Textures/Shield_" + s;
        Sprites::add(path, [path] { return spriteOf(Resources::Load<Texture2D>(path), path); });
        Resources::registerAsset<Sprite>(path, [path] { return Sprites::get(path); });
    }
}

}  // namespace content
