// The world map's continents, authored as outlines of (longitude, latitude), and the countries' places.
#include "content/world_map.h"

#include <map>

#include "content/paint.h"
#include "platform/core/resources.h"

namespace content {
namespace {
using Outline = std::vector<Vector2>;

// Turns tables of longitude and latitude into map textures and answers where a country lies. The
// outline and place tables are function-local statics, built on first use, so references into them
// stay valid while the program runs. Land and grid both pass through mapShare, which keeps them
// aligned although the sea's texture has half the size. registerWorldMap walks the outline table
// itself, so a region added there is registered without another change.
const std::map<std::string, std::vector<Outline>>& outlines() {
    // An outline does not repeat its first point; the polygon closes itself. Europe and Asia share
    // the border from (60, 69) through (60, 55), (50, 47) and (30, 45) to (26, 40), written out in
    // both: move a point in one only and a gap or an overlap appears between them.
    static const std::map<std::string, std::vector<Outline>> m = {
        {"America",
         {// North and Central America
          {{-168, 66}, {-164, 69}, {-156, 71}, {-141, 70}, {-128, 70}, {-115, 68}, {-95, 72}, {-85, 70}, {-80, 63},
           {-94, 59}, {-92, 57}, {-82, 55}, {-79, 52}, {-78, 58}, {-72, 61}, {-64, 60}, {-56, 52}, {-60, 47},
           {-66, 45}, {-70, 43}, {-74, 40}, {-76, 35}, {-81, 31}, {-80, 26}, {-82, 25}, {-83, 29}, {-90, 30},
           {-97, 27}, {-97, 22}, {-94, 18}, {-88, 21}, {-87, 16}, {-83, 15}, {-83, 10}, {-79, 9}, {-77, 8},
           {-80, 7}, {-86, 11}, {-92, 14}, {-98, 16}, {-105, 20}, {-106, 23}, {-112, 29}, {-110, 24}, {-115, 30},
           {-118, 34}, {-124, 40}, {-124, 47}, {-130, 54}, {-136, 58}, {-147, 61}, {-154, 58}, {-162, 55},
           {-158, 58}, {-165, 61}},
          // Greenland
          {{-55, 60}, {-45, 60}, {-35, 66}, {-22, 70}, {-20, 76}, {-30, 83}, {-50, 82}, {-66, 78}, {-58, 75}, {-52, 68}},
          // Cuba and Hispaniola
          {{-85, 22}, {-80, 23.2f}, {-74, 20.2f}, {-78, 19.8f}},
          {{-74, 19.8f}, {-68.5f, 19}, {-68.5f, 18.3f}, {-73, 18}},
          // South America
          {{-77, 8}, {-72, 12}, {-62, 11}, {-52, 5}, {-50, 0}, {-44, -2}, {-35, -5}, {-38, -13}, {-40, -22},
           {-48, -26}, {-53, -34}, {-58, -38}, {-62, -41}, {-65, -45}, {-68, -50}, {-69, -55}, {-74, -52},
           {-74, -45}, {-73, -37}, {-71, -30}, {-70, -18}, {-76, -14}, {-81, -6}, {-80, -1}, {-78, 3}}}},
        {"Europe",
         {{{-10, 36}, {-9, 43}, {-2, 43.5f}, {-5, 48}, {2, 51}, {5, 53}, {8, 54}, {8, 57}, {11, 58}, {5, 60}, {5, 62},
           {14, 67}, {20, 70}, {28, 71}, {40, 68}, {45, 68}, {60, 69}, {60, 55}, {50, 47}, {40, 47}, {38, 45},
           {30, 45}, {28, 41}, {26, 40}, {23, 36}, {21, 39}, {19, 42}, {13, 45}, {16, 41}, {18, 40}, {16, 38},
           {12, 38}, {10, 44}, {7, 43.5f}, {3, 43}, {0, 39}, {-2, 37}, {-6, 36}},
          // Great Britain and Ireland
          {{-5.5f, 50}, {1.5f, 51}, {2, 53}, {-2, 56}, {-3, 58.6f}, {-6, 58.3f}, {-5, 55}, {-3, 54}, {-5, 52}},
          {{-10, 51.6f}, {-6, 52}, {-5.8f, 55}, {-8, 55.3f}, {-10, 54}},
          // Iceland
          {{-24, 64}, {-14, 64.5f}, {-14, 66.3f}, {-22, 66.4f}}}},
        {"Africa",
         {{{-17, 21}, {-17, 15}, {-12, 8}, {-8, 4.5f}, {-2, 5}, {4, 6}, {9, 4}, {10, 2}, {9, -2}, {12, -6}, {13, -12},
           {12, -17}, {15, -27}, {18, -34}, {22, -34}, {27, -33}, {33, -27}, {35, -24}, {35, -18}, {41, -14},
           {40, -8}, {39, -4}, {42, 0}, {51, 11}, {44, 11}, {38, 18}, {32, 30}, {25, 31}, {20, 31}, {15, 32},
           {10, 34}, {10, 37}, {3, 37}, {-2, 35}, {-6, 36}, {-10, 31}, {-14, 27}},
          // Madagascar
          {{44, -25}, {47, -25}, {50, -15}, {49, -12}, {44, -16}}}},
        {"Asia",
         {{{60, 69}, {70, 73}, {80, 73}, {100, 78}, {112, 74}, {130, 72}, {140, 72}, {160, 70}, {175, 68}, {180, 66},
           {178, 63}, {165, 60}, {160, 54}, {156, 51}, {162, 57}, {155, 59}, {143, 59}, {137, 54}, {141, 48},
           {135, 43}, {130, 42}, {129, 35}, {126, 37}, {125, 40}, {122, 40}, {121, 37}, {119, 35}, {122, 30},
           {120, 25}, {113, 22}, {108, 21}, {106, 18}, {109, 12}, {105, 9}, {103, 10}, {100, 13}, {99, 8},
           {101, 3}, {104, 1}, {98, 8}, {98, 16}, {94, 17}, {92, 21}, {88, 22}, {85, 20}, {80, 15}, {80, 10},
           {77, 8}, {73, 17}, {72, 21}, {67, 24}, {61, 25}, {57, 26}, {56, 22}, {59, 22}, {55, 17}, {45, 13},
           {43, 13}, {39, 21}, {35, 28}, {34, 31}, {36, 35}, {36, 37}, {30, 37}, {27, 37}, {26, 40}, {28, 41},
           {30, 45}, {38, 45}, {40, 47}, {50, 47}, {60, 55}},
          // Japan
          {{130, 31}, {132, 34}, {135, 34}, {140, 35}, {142, 39}, {141, 42}, {144, 43}, {145, 44}, {141, 45.5f},
           {140, 41}, {139, 38}, {136, 37}, {133, 35}, {130, 33}},
          // The Philippines, Sri Lanka, Taiwan
          {{120, 18.5f}, {122.5f, 18.5f}, {126, 7}, {122, 6.5f}, {120, 12}},
          {{80, 9.8f}, {81.8f, 7.5f}, {80.5f, 6}, {79.8f, 7}},
          {{120.2f, 22}, {121.9f, 25.2f}, {121.5f, 22}}}},
        {"Oceania",
         {// Australia, Tasmania
          {{114, -22}, {114, -34}, {118, -35}, {123, -34}, {131, -31}, {137, -33}, {138, -35}, {141, -38}, {147, -39},
           {150, -37}, {153, -32}, {153, -25}, {146, -19}, {142, -10.5f}, {141, -17}, {136, -15}, {137, -12},
           {131, -11}, {126, -14}, {122, -18}},
          {{145, -40.8f}, {148.3f, -41}, {147, -43.6f}, {145.3f, -42.5f}},
          // New Zealand
          {{173, -34.5f}, {178.5f, -37.7f}, {176.5f, -41.5f}, {174.6f, -41.3f}, {175, -38}},
          {{172.7f, -40.5f}, {174.3f, -41.7f}, {171.2f, -44.2f}, {169, -46.7f}, {166.4f, -46}, {168.3f, -44}},
          // New Guinea, Sumatra, Java, Borneo, Sulawesi
          {{131, -1}, {138, -1.6f}, {146, -6}, {150.5f, -10.5f}, {141, -9.2f}, {137.5f, -5}, {132, -4}},
          {{95, 5.5f}, {98.5f, 4}, {106, -5.8f}, {102, -4}},
          {{105.5f, -6}, {114.5f, -6.8f}, {114.5f, -8.6f}, {106, -7.6f}},
          {{109, 1.5f}, {111.5f, 3}, {117, 7}, {119, 1}, {116, -4}, {110, -3}},
          {{119.5f, 0}, {125, 1.5f}, {121, -1.5f}, {123, -5.5f}, {120.5f, -5.5f}}}},
    };
    return m;
}

// Keys are matched exactly, so they keep the catalogue's spelling, such as "Newzealand". The group
// headings play no part in the lookup: Ukraine stands under Africa, yet its point is (31, 49).
const std::map<std::string, Vector2>& places() {
    static const std::map<std::string, Vector2> m = {
        // America
        {"Venezuela", {-66, 7}}, {"USA", {-98, 39}}, {"Canada", {-106, 56}}, {"Uruguay", {-56, -33}},
        {"Panama", {-80, 8.5f}}, {"Jamaica", {-77.3f, 18}}, {"Mexico", {-102, 23}}, {"Brazil", {-52, -10}},
        {"Argentina", {-65, -35}},
        // Oceania
        {"Newzealand", {172, -42}}, {"Indonesia", {113, -2}}, {"Fiji", {178, -17.8f}}, {"PNG", {144, -6.3f}},
        {"Austrailia", {134, -25}},
        // Africa
        {"Angola", {17.5f, -12.5f}}, {"Ukraine", {31, 49}}, {"South Africa", {24, -30}}, {"Nicaragua", {-85, 12.8f}},
        {"Senegal", {-14.5f, 14.5f}}, {"Egypt", {30, 26.5f}}, {"Ivory Coast", {-5.5f, 7.5f}},
        // Europe
        {"Turkey", {35, 39}}, {"Poland", {19, 52}}, {"Russia", {45, 58}}, {"Bulgaria", {25, 42.7f}}, {"France", {2.5f, 46.5f}},
        {"Serbia", {21, 44}}, {"England", {-1.5f, 52.5f}}, {"Ireland", {-8, 53.2f}}, {"Italy", {12.5f, 42.5f}},
        {"Spain", {-3.7f, 40.2f}}, {"Portugal", {-8.2f, 39.6f}}, {"Germany", {10.4f, 51.2f}},
        // Asia
        {"China", {104, 35}}, {"Cuba", {-79, 21.8f}}, {"Dominican", {-70.5f, 18.8f}}, {"North Korea", {127, 40}},
        {"India", {79, 22}}, {"Iraq", {44, 33}}, {"Japan", {138, 36.5f}}, {"Kazakhstan", {67, 48}},
        {"Pakistan", {69.5f, 30}}, {"Philippines", {122, 12.5f}}, {"South Korea", {127.8f, 36.2f}},
        {"Thailand", {101, 15.5f}},
    };
    return m;
}

// The map's texture size: wide enough that the coasts stay crisp on a full-screen map.
constexpr int kW = 1400, kH = 546;

// The map spans 350 by 136 degrees, so 1400 by 546 gives about 4 px a degree both ways; changing
// the bounds without kW and kH would stretch the land. Longitude 0, latitude 0 lands at x 680, y
// about 321. Nothing is clamped: Greenland's northern point at latitude 83 comes out near y -12,
// above the top edge.
Vector2 toCanvas(Vector2 lonLat) {
    const Vector2 s = mapShare(lonLat);
    return {s.x * kW, (1.0f - s.y) * kH};  // canvas y runs down
}
}  // namespace

const std::vector<std::vector<Vector2>>& continentOutlines(const std::string& region) {
    // An unknown region gets a reference to this empty list. It has to be static, since a local
    // one would be gone when the caller reads it.
    static const std::vector<Outline> none;
    const auto& m = outlines();
    auto it = m.find(region);
    return it == m.end() ? none : it->second;
}

// An unknown name is not an error: the loop has no outlines to draw, and the canvas is left as
// paint::drawn supplied it, under that name's path.
std::shared_ptr<Texture2D> makeContinent(const std::string& region) {
    return paint::drawn(kW, kH, "Map/" + region, [region](paint::Canvas& c) {
        for (const Outline& o : continentOutlines(region)) {
            std::vector<Vector2> pts;
            // Points are converted one by one in their stored order, which the polygon needs to
            // follow the coast.
            for (const Vector2& p : o) pts.push_back(toCanvas(p));
            c.polygon(pts, Color::white());
        }
    }, TextureWrap::Clamp);
}

std::shared_ptr<Texture2D> makeSea() {
    // At 700 by 273 this is half the continents' size. Positions are taken as shares of the map,
    // so the grid still fits the land once both are stretched over the same area.
    return paint::drawn(kW / 2, kH / 2, "Map/Sea", [](paint::Canvas& c) {
        const Color deep = Color::hex(0x0b2545), shallow = Color::hex(0x13406e);
        c.shade([&](int x, int y, Color) {
            // Dividing as floats matters: whole numbers would give 0 on every row and no gradient.
            const float t = float(y) / float(kH / 2);
            // The gradient alone takes the mix from 0 at the top to just under 0.8 at the bottom,
            // and the noise shifts it slightly so the bands do not show as straight lines.
            return paint::mix(shallow, deep, t * 0.8f + 0.1f * paint::valueNoise(x * 0.05f, y * 0.05f, 7));
        });
        const Color grid(1, 1, 1, 0.07f);
        // Multiples of 30 are exact in a float, so the loop does reach 180, which falls on the
        // right edge at x 700; the first line, -150, falls at x 40.
        for (float lon = -150; lon <= 180; lon += 30) {
            const float x = mapShare({lon, 0}).x * (kW / 2);
            c.line(x, 0, x, kH / 2.0f, 1.0f, grid);
        }
        // Runs over -30, 0, 30 and 60. These values are exact too, so the comparison with 0
        // reliably picks out the equator for the thicker line, at y about 161.
        for (float lat = -30; lat <= 60; lat += 30) {
            const float y = (1.0f - mapShare({0, lat}).y) * (kH / 2);
            c.line(0, y, kW / 2.0f, y, lat == 0 ? 1.6f : 1.0f, grid);
        }
    }, TextureWrap::Clamp);
}

// On false lonLat keeps what the caller had in it, so the result has to be checked before the
// point is used.
bool countryPlace(const std::string& country, Vector2& lonLat) {
    const auto& m = places();
    auto it = m.find(country);
    if (it == m.end()) return false;
    lonLat = it->second;
    return true;
}

void registerWorldMap() {
    // The capture makes a copy named r, because C++17 does not let a lambda capture a structured
    // binding by its own name; the copy also outlives the loop.
    for (const auto& [region, _] : outlines())
        Resources::registerAsset<Texture2D>("Map/" + region, [r = region] { return makeContinent(r); });
    // Registered apart because the sea has no entry in outlines(). A region called "Sea" would
    // claim the same path.
    Resources::registerAsset<Texture2D>("Map/Sea", [] { return makeSea(); });
}
}  // namespace content
