// Flags for national teams and crests for clubs, drawn at 128x80.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "content/content.h"
#include "content/paint.h"

namespace content {
namespace {
using paint::Canvas;
// Both sizes are ints, so W / 2 (64), H / 2 (40) and 3 * W / 4 (96) divide exactly. Splits that
// don't come out whole need a float divisor: 7 * H / 13.0f is 43.08, where int division would give
// 43.
constexpr int W = 128, H = 80;
// Flags are drawn in 128 x 80 units on a texture this many times bigger, so they stay sharp in the
// header, on the team lists and full-width on the kit screen.
constexpr float kFlagScale = 3.0f;

const Color kWhite = Color::hex(0xffffff), kRed = Color::hex(0xce1126), kBlue = Color::hex(0x0038a8),
            kNavy = Color::hex(0x002868), kGreen = Color::hex(0x009a44), kYellow = Color::hex(0xfcd116),
            kBlack = Color::hex(0x111111), kSky = Color::hex(0x74acdf), kOrange = Color::hex(0xff8200),
            kGold = Color::hex(0xc8a400);

// Paints the top-left quarter, 64 x 40 units, over whatever is there, so a caller fills the field
// first and draws its stars afterwards. Later strokes cover earlier ones, which makes the order of
// the calls part of the design.
void unionCanton(Canvas& c) {
    float w = W / 2.0f, h = H / 2.0f;
    c.rect(0, 0, w, h, kNavy);
    // Diagonals go down before the upright cross, so the cross covers the point (32, 20) where
    // they meet.
    c.line(0, 0, w, h, 8, kWhite);
    c.line(w, 0, 0, h, 8, kWhite);
    c.line(0, 0, w, h, 3, kRed);
    c.line(w, 0, 0, h, 3, kRed);
    // Both white bars come before both red ones; otherwise the second white bar would cut through
    // the first red one. White is 12 wide and red 7, which leaves a 2.5 unit white edge on each
    // side.
    c.rect(w / 2 - 6, 0, w / 2 + 6, h, kWhite);
    c.rect(0, h / 2 - 6, w, h / 2 + 6, kWhite);
    c.rect(w / 2 - 3.5f, 0, w / 2 + 3.5f, h, kRed);
    c.rect(0, h / 2 - 3.5f, w, h / 2 + 3.5f, kRed);
}

void sun(Canvas& c, float x, float y, float r, Color col) {
    c.star(x, y, r, col, 16, 0.6f);
    c.circle(x, y, r * 0.55f, col);
}

using Painter = std::function<void(Canvas&)>;
// Keys must match the strings in allTeamNames() letter for letter, including spellings such as
// "Newzealand" and "Austrailia". A key that differs is not an error: makeFlag() finds no painter
// and draws a club crest instead.
const std::map<std::string, Painter>& nationalFlags() {
    // Built once, on the first call, and shared by later ones. The painters hold no state of their
    // own, so each draws the same picture every time it runs.
    static const std::map<std::string, Painter> m = {
        {"Venezuela", [](Canvas& c) {
             c.hbands({kYellow, Color::hex(0x00247d), kRed});
             for (int i = 0; i < 8; ++i) {
                 // Spreads eight stars from 0.2 pi to 0.8 pi. y grows downwards, so subtracting
                 // the sine makes the arch bulge up: i = 0 lands near (46, 35), the middle pair
                 // near y = 28, and i = 7 near (82, 35).
                 float a = Mathf::PI * (0.2f + 0.6f * i / 7.0f);
                 c.star(W / 2 - 22 * std::cos(a), 46 - 18 * std::sin(a), 3.2f, kWhite);
             }
         }},
        {"USA", [](Canvas& c) {
             std::vector<Color> s;
             // Thirteen stripes with the even ones red, so both the first and the last stripe are
             // red.
             for (int i = 0; i < 13; ++i) s.push_back(i % 2 ? kWhite : Color::hex(0xb22234));
             c.hbands(s);
             // Ends exactly on the lower edge of the seventh stripe, 7 * 80 / 13 = 43.1.
             c.rect(0, 0, 52, 7 * H / 13.0f, Color::hex(0x3c3b6e));
             // Five rows of six stars. Odd rows move 4 units right, about half of the 8.4 spacing,
             // which staggers the grid.
             for (int y = 0; y < 5; ++y)
                 for (int x = 0; x < 6; ++x) c.star(5 + x * 8.4f + (y % 2) * 4, 4.5f + y * 8, 2.2f, kWhite);
         }},
        {"Canada", [](Canvas& c) {
             c.vbands({Color::hex(0xd52b1e), kWhite, Color::hex(0xd52b1e)}, {1, 2, 1});
             c.star(W / 2, H / 2 - 2, 18, Color::hex(0xd52b1e), 11, 0.55f);
             c.rect(W / 2 - 2, H / 2 + 8, W / 2 + 2, H / 2 + 20, Color::hex(0xd52b1e));
         }},
        {"Uruguay", [](Canvas& c) {
             std::vector<Color> s;
             // Nine stripes with the odd ones blue, so white is outermost at top and bottom.
             for (int i = 0; i < 9; ++i) s.push_back(i % 2 ? Color::hex(0x0038a8) : kWhite);
             c.hbands(s);
             // Five of the nine stripes deep, 44.4 units, so this patch hides whole stripes and
             // leaves a clear, nearly square ground for the sun.
             c.rect(0, 0, 45, 5 * H / 9.0f, kWhite);
             sun(c, 22, 22, 16, kYellow);
         }},
        {"Panama", [](Canvas& c) {
             c.fill(kWhite);
             // Only two quarters are painted; the white fill supplies the other two. The stars
             // then sit at the middles of those white quarters, (32, 20) and (96, 60).
             c.rect(W / 2, 0, W, H / 2, Color::hex(0xda121a));
             c.rect(0, H / 2, W / 2, H, Color::hex(0x072357));
             c.star(W / 4, H / 4, 10, Color::hex(0x072357));
             c.star(3 * W / 4, 3 * H / 4, 10, Color::hex(0xda121a));
         }},
        {"Jamaica", [](Canvas& c) {
             c.fill(Color::hex(0x009b3a));
             // The two triangles meet at the centre and leave the green fill showing above and
             // below. The gold diagonals come last because they cover the seams between black and
             // green.
             c.polygon({{0, 0}, {W / 2.0f, H / 2.0f}, {0, float(H)}}, kBlack);
             c.polygon({{float(W), 0}, {W / 2.0f, H / 2.0f}, {float(W), float(H)}}, kBlack);
             c.line(0, 0, W, H, 12, Color::hex(0xfed100));
             c.line(W, 0, 0, H, 12, Color::hex(0xfed100));
         }},
        {"Mexico", [](Canvas& c) {
             c.vbands({Color::hex(0x006847), kWhite, Color::hex(0xce1126)});
             c.circle(W / 2, H / 2, 12, Color::hex(0x8c5a2b));
             c.ring(W / 2, H / 2, 13, 3, Color::hex(0x006847));
         }},
        {"Brazil", [](Canvas& c) {
             c.fill(Color::hex(0x009c3b));
             c.polygon({{W / 2.0f, 8}, {W - 10.0f, H / 2.0f}, {W / 2.0f, H - 8.0f}, {10, H / 2.0f}}, Color::hex(0xffdf00));
             c.circle(W / 2, H / 2, 17, Color::hex(0x002776));
             c.line(W / 2 - 17, H / 2 - 3, W / 2 + 17, H / 2 + 4, 3, kWhite);
         }},
        {"Argentina", [](Canvas& c) {
             c.hbands({kSky, kWhite, kSky});
             // Each band is 80 / 3 = 26.7 units high, so a sun of radius 10 stays inside the white
             // one.
             sun(c, W / 2, H / 2, 10, Color::hex(0xf6b40e));
         }},
        {"Newzealand", [](Canvas& c) {
             c.fill(Color::hex(0x00247d));
             unionCanton(c);
             // White first, then a smaller red star on the same centre, which leaves a white rim.
             // The centres all have x of at least 84, well to the right of the canton's edge at
             // 64.
             for (auto p : {Vector2{96, 18}, Vector2{84, 38}, Vector2{108, 34}, Vector2{96, 62}}) {
                 c.star(p.x, p.y, 6, kWhite);
                 c.star(p.x, p.y, 4, Color::hex(0xcc142b));
             }
         }},
        {"Indonesia", [](Canvas& c) { c.hbands({Color::hex(0xce1126), kWhite}); }},
        {"Fiji", [](Canvas& c) {
             c.fill(Color::hex(0x68bfe5));
             unionCanton(c);
             c.roundRect(82, 24, 112, 62, 8, kWhite);
             // Covers the top 10 units of the shield, and being a plain rectangle it also squares
             // off the rounded upper corners. The cross stroke below starts at y = 34, where this
             // ends.
             c.rect(82, 24, 112, 34, Color::hex(0xce1126));
             c.line(97, 34, 97, 62, 2, Color::hex(0xce1126));
         }},
        {"PNG", [](Canvas& c) {
             c.fill(Color::hex(0xce1126));
             // Blackens the half below the diagonal from top left to bottom right. The five small
             // stars lie in that half, while the larger shape at (92, 24) lies in the red one.
             c.polygon({{0, 0}, {float(W), float(H)}, {0, float(H)}}, kBlack);
             for (auto p : {Vector2{24, 48}, Vector2{34, 60}, Vector2{16, 62}, Vector2{26, 72}, Vector2{30, 54}})
                 c.star(p.x, p.y, 3.5f, kWhite);
             c.star(92, 24, 13, Color::hex(0xfcd116), 7, 0.3f);
         }},
        {"Austrailia", [](Canvas& c) {
             c.fill(Color::hex(0x00008b));
             unionCanton(c);
             // Sits under the canton, which ends at y = 40; with radius 10 this star reaches up
             // only to 52.
             c.star(32, 62, 10, kWhite, 7, 0.45f);
             for (auto p : {Vector2{96, 16}, Vector2{84, 38}, Vector2{108, 34}, Vector2{96, 64}, Vector2{101, 46}})
                 c.star(p.x, p.y, 5, kWhite, 7, 0.45f);
         }},
        {"Angola", [](Canvas& c) {
             c.hbands({Color::hex(0xcc092f), kBlack});
             c.ring(W / 2, H / 2, 12, 4, kYellow);
             c.star(W / 2 + 4, H / 2 - 6, 5, kYellow);
         }},
        {"Ukraine", [](Canvas& c) { c.hbands({Color::hex(0x0057b7), Color::hex(0xffd700)}); }},
        {"South Africa", [](Canvas& c) {
             c.hbands({Color::hex(0xe03c31), Color::hex(0x001489)});
             // Four layers, each narrower than the one before, so the order matters. The white arm
             // covers y 28 to 52 and the green one 33 to 47, leaving 5 units of white along each
             // side; gold and black triangles then nest at the left edge.
             c.polygon({{0, 0}, {44, H / 2.0f - 12}, {float(W), H / 2.0f - 12}, {float(W), H / 2.0f + 12},
                        {44, H / 2.0f + 12}, {0, float(H)}}, kWhite);
             c.polygon({{0, 8}, {36, H / 2.0f - 7}, {float(W), H / 2.0f - 7}, {float(W), H / 2.0f + 7},
                        {36, H / 2.0f + 7}, {0, H - 8.0f}}, Color::hex(0x007749));
             c.polygon({{0, 14}, {30, H / 2.0f}, {0, H - 14.0f}}, Color::hex(0xffb81c));
             c.polygon({{0, 20}, {24, H / 2.0f}, {0, H - 20.0f}}, kBlack);
         }},
        {"Nicaragua", [](Canvas& c) {
             c.hbands({Color::hex(0x0067c6), kWhite, Color::hex(0x0067c6)});
             c.polygon({{W / 2.0f, H / 2.0f - 9}, {W / 2.0f + 9, H / 2.0f + 7}, {W / 2.0f - 9, H / 2.0f + 7}}, Color::hex(0x3a9d23));
             c.ring(W / 2, H / 2, 11, 2, kGold);
         }},
        {"Senegal", [](Canvas& c) {
             c.vbands({Color::hex(0x00853f), Color::hex(0xfdef42), Color::hex(0xe31b23)});
             c.star(W / 2, H / 2, 12, Color::hex(0x00853f));
         }},
        {"Egypt", [](Canvas& c) {
             c.hbands({Color::hex(0xce1126), kWhite, kBlack});
             c.polygon({{W / 2.0f, 30}, {W / 2.0f + 8, 40}, {W / 2.0f, 50}, {W / 2.0f - 8, 40}}, kGold);
         }},
        {"Ivory Coast", [](Canvas& c) { c.vbands({Color::hex(0xf77f00), kWhite, Color::hex(0x009e60)}); }},
        {"Turkey", [](Canvas& c) {
             c.fill(Color::hex(0xe30a17));
             c.crescent(50, H / 2, 20, 6, kWhite);
             c.star(76, H / 2, 9, kWhite, 5, 0.38f, -18);
         }},
        {"Poland", [](Canvas& c) { c.hbands({kWhite, Color::hex(0xdc143c)}); }},
        {"Russia", [](Canvas& c) { c.hbands({kWhite, Color::hex(0x0039a6), Color::hex(0xd52b1e)}); }},
        {"Bulgaria", [](Canvas& c) { c.hbands({kWhite, Color::hex(0x00966e), Color::hex(0xd62612)}); }},
        {"France", [](Canvas& c) { c.vbands({Color::hex(0x0055a4), kWhite, Color::hex(0xef4135)}); }},
        {"Serbia", [](Canvas& c) {
             c.hbands({Color::hex(0xc6363c), Color::hex(0x0c4076), kWhite});
             c.roundRect(30, 20, 50, 50, 6, Color::hex(0xc6363c));
             c.ring(40, 26, 6, 2, kGold);
         }},
        {"England", [](Canvas& c) {
             c.fill(kWhite);
             c.rect(W / 2 - 8, 0, W / 2 + 8, H, Color::hex(0xce1124));
             c.rect(0, H / 2 - 8, W, H / 2 + 8, Color::hex(0xce1124));
         }},
        {"Ireland", [](Canvas& c) { c.vbands({Color::hex(0x169b62), kWhite, Color::hex(0xff883e)}); }},
        {"Italy", [](Canvas& c) { c.vbands({Color::hex(0x009246), kWhite, Color::hex(0xce2b37)}); }},
        {"Spain", [](Canvas& c) {
             // The weights 1, 2, 1 split 80 units into 20, 40 and 20, so the emblem, drawn from y
             // = 24 to 52, stays inside the middle band.
             c.hbands({Color::hex(0xaa151b), Color::hex(0xf1bf00), Color::hex(0xaa151b)}, {1, 2, 1});
             c.roundRect(30, 28, 46, 52, 4, Color::hex(0xaa151b));
             c.rect(30, 24, 46, 29, kGold);
         }},
        {"Portugal", [](Canvas& c) {
             c.vbands({Color::hex(0x006600), Color::hex(0xff0000)}, {2, 3});
             // Centred on the seam between the bands: two fifths of 128 is 51.2.
             c.ring(51, H / 2, 13, 4, Color::hex(0xffcc00));
             c.roundRect(45, 32, 57, 48, 3, kWhite);
         }},
        {"Germany", [](Canvas& c) { c.hbands({Color::hex(0x000000), Color::hex(0xdd0000), Color::hex(0xffce00)}); }},
        {"China", [](Canvas& c) {
             c.fill(Color::hex(0xde2910));
             c.star(22, 22, 12, Color::hex(0xffde00));
             for (auto p : {Vector2{42, 8}, Vector2{50, 16}, Vector2{50, 28}, Vector2{42, 36}})
                 c.star(p.x, p.y, 4, Color::hex(0xffde00), 5, 0.38f, 20);
         }},
        {"Cuba", [](Canvas& c) {
             c.hbands({Color::hex(0x002a8f), kWhite, Color::hex(0x002a8f), kWhite, Color::hex(0x002a8f)});
             c.polygon({{0, 0}, {60, H / 2.0f}, {0, float(H)}}, Color::hex(0xcf142b));
             // x = 20 is the centroid of the triangle, a third of the way from its base at 0 to
             // its tip at 60.
             c.star(20, H / 2, 10, kWhite);
         }},
        {"Dominican", [](Canvas& c) {
             c.fill(kWhite);
             // The four blocks stop 8 units short of the centre sideways and 7 short vertically.
             // The white fill left between them forms the cross, with arms 16 and 14 units thick.
             c.rect(0, 0, W / 2 - 8, H / 2 - 7, Color::hex(0x002d62));
             c.rect(W / 2 + 8, 0, W, H / 2 - 7, Color::hex(0xce1126));
             c.rect(0, H / 2 + 7, W / 2 - 8, H, Color::hex(0xce1126));
             c.rect(W / 2 + 8, H / 2 + 7, W, H, Color::hex(0x002d62));
             c.circle(W / 2, H / 2, 5, Color::hex(0x00853f));
         }},
        {"North Korea", [](Canvas& c) {
             c.hbands({Color::hex(0x024fa2), kWhite, Color::hex(0xed1c27), kWhite, Color::hex(0x024fa2)}, {6, 1, 17, 1, 6});
             c.circle(44, H / 2, 14, kWhite);
             c.star(44, H / 2, 13, Color::hex(0xed1c27));
         }},
        {"India", [](Canvas& c) {
             c.hbands({Color::hex(0xff9933), kWhite, Color::hex(0x138808)});
             c.ring(W / 2, H / 2, 10, 2, Color::hex(0x000080));
             for (int i = 0; i < 12; ++i) {
                 // PI is a float and is multiplied first, so no int division happens. Each step is
                 // 30 degrees, and twelve of them close the wheel.
                 float a = Mathf::PI * i / 6;
                 c.line(W / 2, H / 2, W / 2 + 10 * std::cos(a), H / 2 + 10 * std::sin(a), 1, Color::hex(0x000080));
             }
         }},
        {"Iraq", [](Canvas& c) {
             c.hbands({Color::hex(0xce1126), kWhite, kBlack});
             c.rect(40, 36, 88, 40, Color::hex(0x007a3d));
             // Five uprights, 3 wide and 10 apart, from x = 42 to 85. They reach down to y = 40,
             // the lower edge of the bar drawn above, so bar and uprights join into one shape.
             for (int i = 0; i < 5; ++i) c.rect(42 + i * 10.0f, 31, 45 + i * 10.0f, 40, Color::hex(0x007a3d));
         }},
        {"Japan", [](Canvas& c) {
             c.fill(kWhite);
             c.circle(W / 2, H / 2, 24, Color::hex(0xbc002d));
         }},
        {"Kazakhstan", [](Canvas& c) {
             c.fill(Color::hex(0x00afca));
             sun(c, W / 2 + 6, H / 2 - 6, 15, Color::hex(0xfec50c));
             // Each triangle is 9 units high and the step is 9 too, so they touch without gaps:
             // the first covers y 6 to 15, the last 69 to 78.
             for (int i = 0; i < 8; ++i) c.polygon({{6, 6.0f + i * 9}, {12, 10.5f + i * 9}, {6, 15.0f + i * 9}}, Color::hex(0xfec50c));
         }},
        {"Pakistan", [](Canvas& c) {
             c.vbands({kWhite, Color::hex(0x01411c)}, {1, 3});
             c.crescent(78, H / 2, 20, 7, kWhite);
             c.star(92, H / 2 - 10, 8, kWhite, 5, 0.38f, 30);
         }},
        {"Philippines", [](Canvas& c) {
             c.hbands({Color::hex(0x0038a8), Color::hex(0xce1126)});
             c.polygon({{0, 0}, {70, H / 2.0f}, {0, float(H)}}, kWhite);
             sun(c, 22, H / 2, 10, Color::hex(0xfcd116));
         }},
        {"South Korea", [](Canvas& c) {
             c.fill(kWhite);
             float cx = W / 2, cy = H / 2, r = 18;
             c.circle(cx, cy, r, Color::hex(0x0047a0));
             // The function is a signed distance, negative inside. Taking the larger of "distance
             // to the disc" and "distance below the centre line" keeps only the upper half: (64,
             // 30) gives max(-8, -10) = -8, inside, while (64, 50) gives max(-8, 10) = 10,
             // outside.
             c.sdf(cx - r, cy - r, cx + r, cy, [=](float x, float y) { return std::max(std::hypot(x - cx, y - cy) - r, y - cy); },
                   Color::hex(0xcd2e3a));
             // Two half-size circles, centred at x = 55 and 73, turn the straight split into an
             // S-curve. They must follow both halves, since each covers part of the other colour.
             c.circle(cx - r / 2, cy, r / 2, Color::hex(0xcd2e3a));
             c.circle(cx + r / 2, cy, r / 2, Color::hex(0x0047a0));
             // Three bars in each corner, 3 high and 5 apart, so a group runs from 6 above its
             // point to 7 below it.
             for (auto p : {Vector2{22, 16}, Vector2{106, 16}, Vector2{22, 64}, Vector2{106, 64}})
                 for (int i = 0; i < 3; ++i) c.rect(p.x - 9, p.y - 6 + i * 5.0f, p.x + 9, p.y - 3 + i * 5.0f, kBlack);
         }},
        {"Thailand", [](Canvas& c) {
             c.hbands({Color::hex(0xa51931), kWhite, Color::hex(0x2d2a4a), kWhite, Color::hex(0xa51931)}, {1, 1, 2, 1, 1});
         }},
    };
    return m;
}

// Position here decides a club's crest: makeFlag() turns it into the index for both colours and
// pattern, with kLeague2 counted on after these twelve. Inserting or reordering names changes the
// crests of the clubs that move; allTeamNames() also keeps this order.
const std::vector<std::string> kLeague = {"RCK", "BUL", "WAR", "KNC", "CAV", "GRZ", "CLP", "SPR", "SUN", "PAC", "MVK", "6ERS"};
const std::vector<std::string> kLeague2 = {"CLT", "LAK", "THD", "WLV", "RAP", "HOR", "LOS"};

// Club crests: a shield on a field, each club its own colour pair, pattern and letters.
void crest(Canvas& c, const std::string& team, int index) {
    static const uint32_t pairs[][2] = {
        {0xce1141, 0xc4ced4}, {0xce1141, 0x000000}, {0x1d428a, 0xffc72c}, {0x006bb6, 0xf58426}, {0x860038, 0xfdbb30},
        {0x5d76a9, 0x12173f}, {0x1d428a, 0xc8102e}, {0x000000, 0xc4ced4}, {0x1d1160, 0xe56020}, {0x00538c, 0xb8c4ca},
        {0x00471b, 0xeee1c6}, {0x006bb6, 0xed174c}, {0x00788c, 0x1d1160}, {0x552583, 0xfdb927}, {0x007ac1, 0xef3b24},
        {0x0c2340, 0x236192}, {0xce1141, 0x061922}, {0xf9a01b, 0x002b5c}, {0x7ac143, 0x101820},
    };
    // 19 is the length of the table above, matching the 12 + 7 club names, and it must change with
    // the table. The index must not be negative, because % would keep the sign and read before the
    // array.
    auto p = pairs[index % 19];
    Color a = Color::hex(p[0]), b = Color::hex(p[1]);
    // The field is a darker shade of the second colour. Its alpha is set back to 1 so that the
    // background is opaque whatever the multiplication did to it.
    Color field = b * 0.55f;
    field.a = 1.0f;
    c.fill(field);
    // The shield.
    std::vector<Vector2> shield = {{34, 6}, {94, 6}, {94, 44}, {64, 74}, {34, 44}};
    // The white shape is drawn first and stays visible only as a border about 4 units wide around
    // the inner shield.
    c.polygon(shield, kWhite);
    std::vector<Vector2> inner = {{38, 10}, {90, 10}, {90, 42}, {64, 69}, {38, 42}};
    c.polygon(inner, a);
    // The pattern repeats every five clubs while the colours repeat every nineteen. Index 12, the
    // first name in kLeague2, takes colour pair 12 and pattern 2, the block on the upper left.
    switch (index % 5) {
        case 0: c.rect(58, 10, 70, 70, b); break;
        case 1: c.polygon({{38, 28}, {64, 14}, {90, 28}, {90, 36}, {64, 22}, {38, 36}}, b); break;
        case 2: c.rect(38, 10, 64, 40, b); break;
        case 3: c.ring(64, 38, 16, 5, b); break;
        default: c.line(38, 10, 90, 56, 8, b); break;
    }
    // Longer names are cut, so "6ERS" shows as "6ER"; shorter ones are used whole.
    std::string letters = team.substr(0, 3);
    float w = Canvas::textWidth(letters, 2.5f);
    // A translucent dark plate keeps white letters readable over any colour pair. It is centred on
    // x = 64 with 3 units of padding, so the width must be measured at the same 2.5 size the text
    // is drawn with.
    c.rect(64 - w / 2 - 3, 38, 64 + w / 2 + 3, 58, Color(0, 0, 0, 0.55f));
    c.text(letters, 64 - w / 2, 40, 2.5f, kWhite);
}
}  // namespace

// Builds the list on the first call and returns the same one ever after. That call has to come
// after this file's global lists are constructed, since their contents are copied only then.
const std::vector<std::string>& allTeamNames() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> v = {"Venezuela", "USA", "Canada", "Uruguay", "Panama", "Jamaica", "Mexico", "Brazil",
                                      "Argentina", "Newzealand", "Indonesia", "Fiji", "PNG", "Austrailia", "Angola",
                                      "Ukraine", "South Africa", "Nicaragua", "Senegal", "Egypt", "Ivory Coast",
                                      "Turkey", "Poland", "Russia", "Bulgaria", "France", "Serbia", "England", "Ireland",
                                      "Italy", "Spain", "Portugal", "Germany"};
        // The 19 clubs sit in the middle of the list, at positions 33 to 51, with twelve more
        // countries after them. A position alone therefore doesn't tell clubs from nations;
        // isClub() does.
        v.insert(v.end(), kLeague.begin(), kLeague.end());
        v.insert(v.end(), kLeague2.begin(), kLeague2.end());
        for (const char* n : {"China", "Cuba", "Dominican", "North Korea", "India", "Iraq", "Japan", "Kazakhstan",
                              "Pakistan", "Philippines", "South Korea", "Thailand"})
            v.push_back(n);
        return v;
    }();
    return all;
}

// Exact match against the two league lists. An unknown name gives false even though makeFlag()
// would still draw a crest for it.
bool isClub(const std::string& team) {
    return std::find(kLeague.begin(), kLeague.end(), team) != kLeague.end() ||
           std::find(kLeague2.begin(), kLeague2.end(), team) != kLeague2.end();
}

std::shared_ptr<Texture2D> makeFlag(const std::string& team) {
    // The painter takes its own copy of the name, so it doesn't depend on how long the caller's
    // string lives.
    return paint::drawn(W, H, "Flags/" + team, [team](Canvas& c) {
        auto& flags = nationalFlags();
        if (auto it = flags.find(team); it != flags.end()) {
            it->second(c);
        } else {
            // Only names without a national painter get here. The index continues from the first
            // league into the second: "CLT" becomes 12 + 0 = 12.
            int index = 0;
            auto l = std::find(kLeague.begin(), kLeague.end(), team);
            auto l2 = std::find(kLeague2.begin(), kLeague2.end(), team);
            // The last branch gives unknown names a crest too. std::hash may differ between
            // standard libraries, so such a crest is not sure to look the same on every platform.
            if (l != kLeague.end())
                index = int(l - kLeague.begin());
            else if (l2 != kLeague2.end())
                index = int(kLeague.size() + (l2 - kLeague2.begin()));
            else
                index = int(std::hash<std::string>{}(team) % 19);
            crest(c, team, index);
        }
    }, TextureWrap::Clamp, kFlagScale);
}

}  // namespace content
