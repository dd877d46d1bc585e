// CPU-side RGBA8 textures, loaded by name through Resources; the renderer uploads them on first use.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/color.h"

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrap { Repeat, Clamp };

class Texture2D {
public:
    // Textures are the bulk of what a scene loads (a match's kits, floor, flags): they go with the
    // scenes that used them (see Resources).
    static constexpr bool kReleasedWithScenes = true;

    Texture2D() = default;
    Texture2D(int w, int h, std::string n = {});

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrap wrapMode = TextureWrap::Repeat;

    int width() const { return width_; }
    int height() const { return height_; }
    // Row-major RGBA8, row 0 at the bottom (GL order), width*height*4 bytes.
    const std::vector<uint8_t>& pixels() const {
        ensureDrawn();
        return pixels_;
    }
    std::vector<uint8_t>& mutablePixels() {
        ensureDrawn();
        return pixels_;
    }

    // A drawn texture knows its size before its pixels exist: `draw` paints them (from transparent
    // black) the first time anything reads or writes them, so a run that never shows or reads the
    // texture never pays for it.
    void drawWhenFirstUsed(std::function<void(Texture2D&)> draw);
    bool drawn() const { return !draw_; }

    // Reallocates to w x h transparent black; sizes are clamped to at least 1.
    void resize(int w, int h);
    // Out-of-range coordinates are ignored (set) or read as clear (get).
    void setPixel(int x, int y, Color32 c);
    Color32 getPixel(int x, int y) const;
    void fill(Color32 c);
    // Fills the rectangle [x0, x1) x [y0, y1), clipped to the texture.
    void fillRect(int x0, int y0, int x1, int y1, Color32 c);
    // Marks the pixels changed so the renderer uploads them again.
    void Apply() { ++version_; }
    uint64_t version() const { return version_; }
    // Distinct RGBA values (content tests use it to tell textures apart).
    size_t distinctColors() const;

    // Loads by name from Resources; none when the name is unknown.
    static std::shared_ptr<Texture2D> Load(const std::string& name);

private:
    void ensureDrawn() const {
        if (draw_) drawNow();
    }
    void drawNow() const;

    int width_ = 0;
    int height_ = 0;
    // Filled on first use when a draw is pending; reading pixels is logically const.
    mutable std::vector<uint8_t> pixels_;
    mutable std::function<void(Texture2D&)> draw_;
    uint64_t version_ = 1;
};
