// Drawing into textures for generated art: anti-aliased shapes by coverage, gradients and a pixel font.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/graphics/texture.h"

namespace paint {

// Canvas coordinates are in pixels with y pointing down (as art is drawn); stored flipped for GL.
class Canvas {
public:
    // `scale` texture pixels to a canvas unit: art drawn in its own units comes out sharper on a
    // bigger texture.
    explicit Canvas(Texture2D& t, float scale = 1.0f) : tex_(t), scale_(scale > 0.0f ? scale : 1.0f) {}
    int width() const { return static_cast<int>(static_cast<float>(tex_.width()) / scale_ + 0.5f); }
    int height() const { return static_cast<int>(static_cast<float>(tex_.height()) / scale_ + 0.5f); }

    // At a texture pixel (y down).
    void blend(int x, int y, Color c, float coverage);
    void fill(Color c);
    // Horizontal bands top to bottom, weights proportional.
    void hbands(const std::vector<Color>& colours, const std::vector<float>& weights = {});
    void vbands(const std::vector<Color>& colours, const std::vector<float>& weights = {});
    void rect(float x0, float y0, float x1, float y1, Color c);
    void roundRect(float x0, float y0, float x1, float y1, float radius, Color c);
    void circle(float cx, float cy, float r, Color c);
    void ring(float cx, float cy, float r, float width, Color c);
    void line(float x0, float y0, float x1, float y1, float width, Color c);
    // Filled polygon (even-odd), edges anti-aliased.
    void polygon(const std::vector<Vector2>& pts, Color c);
    void star(float cx, float cy, float r, Color c, int points = 5, float inner = 0.38f, float rotationDeg = 0.0f);
    void crescent(float cx, float cy, float r, float offset, Color c);
    // Shades every pixel by f(x, y) (for grain, gradients; canvas units): receives and returns the colour.
    void shade(const std::function<Color(int, int, Color)>& f);
    // Text in the 5x7 pixel font (digits, A-Z, a few signs), each font pixel `scale` wide.
    void text(const std::string& s, float x, float y, float scale, Color c);
    static float textWidth(const std::string& s, float scale);
    // Pixels covered by a signed-distance shape (negative inside).
    void sdf(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& dist, Color c);

private:
    Texture2D& tex_;
    float scale_ = 1.0f;
};

// A w x h texture whose pixels `draw` paints when something first reads them (the window's
// upload, a test): headless, nothing does. The drawing must depend on its captures alone.
// With `scale` the texture is w*scale x h*scale pixels and the drawing still works in w x h units.
std::shared_ptr<Texture2D> drawn(int w, int h, std::string name, std::function<void(Canvas&)> draw,
                                 TextureWrap wrap = TextureWrap::Repeat, float scale = 1.0f);

Color mix(Color a, Color b, float t);
// Deterministic hash noise in [0, 1).
float noise(int x, int y, unsigned seed);
float valueNoise(float x, float y, unsigned seed);

}  // namespace paint
