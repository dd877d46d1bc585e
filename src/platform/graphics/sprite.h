// Sprites: a named rectangle of a texture, looked up by name by UI widgets and sprite renderers.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/graphics/texture.h"

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

struct Sprite {
    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;                    // in texture pixels, origin bottom-left
    Vector2 pivot{0.5f, 0.5f};    // normalised within rect
    // Nine-slice borders in pixels (left, bottom, right, top); zero stretches the whole sprite.
    Vector4 border{0.0f};

    // A sprite over the whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> tex, std::string name = {});
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> tex, Rect rect, Vector2 pivot, std::string name = {});
};

// The one sprite table: every named sprite the screens refer to.
class Sprites {
public:
    // Registers a sprite made on first lookup.
    static void add(const std::string& name, std::function<std::shared_ptr<Sprite>()> factory);
    static void add(const std::string& name, std::shared_ptr<Sprite> sprite);
    // None (and nothing logged) for an unknown or empty name: callers show no sprite then.
    static std::shared_ptr<Sprite> get(const std::string& name);
    static bool has(const std::string& name);
    static std::vector<std::string> names();
};
