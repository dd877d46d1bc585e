// The world map's art: the continents as outlines (longitude, latitude) authored here, drawn into
// textures, and where each country of the campaign lies.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/graphics/texture.h"

namespace content {
// The area of the world the map shows, in degrees: west, south, east, north.
inline constexpr float kMapWest = -170.0f, kMapSouth = -56.0f, kMapEast = 180.0f, kMapNorth = 80.0f;

// The land masses of a campaign region ("America", "Africa", "Asia", "Oceania", "Europe"), each a
// closed outline of (longitude, latitude) points; none for another name.
const std::vector<std::vector<Vector2>>& continentOutlines(const std::string& region);
// The region's land drawn white on clear, as big as the whole map (so every region's texture lines
// up with the others'); tinted by the screen. Registered as "Map/<region>".
std::shared_ptr<Texture2D> makeContinent(const std::string& region);
// The map's sea: a dark blue with a faint grid of meridians and parallels. "Map/Sea".
std::shared_ptr<Texture2D> makeSea();
// Where a country lies (longitude, latitude); false for a name the map does not know.
bool countryPlace(const std::string& country, Vector2& lonLat);
// A (longitude, latitude) on the map as a share of its width and height from the bottom left.
inline Vector2 mapShare(Vector2 lonLat) {
    return {(lonLat.x - kMapWest) / (kMapEast - kMapWest), (lonLat.y - kMapSouth) / (kMapNorth - kMapSouth)};
}
void registerWorldMap();
}  // namespace content
