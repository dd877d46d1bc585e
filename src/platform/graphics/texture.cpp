// Texture pixel storage and lookup by name.
#include "platform/graphics/texture.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/resources.h"

Texture2D::Texture2D(int w, int h, std::string n) : name(std::move(n)) { resize(w, h); }

void Texture2D::resize(int w, int h) {
    draw_ = nullptr;  // new pixels replace whatever was to be drawn
    width_ = std::max(1, w);
    height_ = std::max(1, h);
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    Apply();
}

void Texture2D::drawWhenFirstUsed(std::function<void(Texture2D&)> draw) {
    pixels_.clear();
    pixels_.shrink_to_fit();
    draw_ = std::move(draw);
}

void Texture2D::drawNow() const {
    // The object is never const itself (a draw is set through a non-const call); the drawing
    // reads and writes through the ordinary accessors, so the pending draw is taken first.
    auto draw = std::move(draw_);
    draw_ = nullptr;
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    draw(const_cast<Texture2D&>(*this));
}

void Texture2D::setPixel(int x, int y, Color32 c) {
    ensureDrawn();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

Color32 Texture2D::getPixel(int x, int y) const {
    ensureDrawn();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Texture2D::fill(Color32 c) { fillRect(0, 0, width_, height_, c); }

void Texture2D::fillRect(int x0, int y0, int x1, int y1, Color32 c) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) setPixel(x, y, c);
}

size_t Texture2D::distinctColors() const {
    ensureDrawn();
    std::unordered_set<uint32_t> seen;
    for (size_t i = 0; i + 3 < pixels_.size(); i += 4)
        seen.insert(uint32_t(pixels_[i]) | uint32_t(pixels_[i + 1]) << 8 | uint32_t(pixels_[i + 2]) << 16 |
                    uint32_t(pixels_[i + 3]) << 24);
    return seen.size();
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& name) { return Resources::Load<Texture2D>(name); }
