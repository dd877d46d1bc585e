// RGBA colours in linear 0..1 floats, with the byte form textures store.
#pragma once
#include <algorithm>
#include <cstdint>

// The default is opaque black, whereas a default Color is opaque white.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }
    // From 0xRRGGBB.
    static constexpr Color hex(uint32_t rgb, float alpha = 1.0f) {
        // Each channel is shifted down and masked, so bits above the low 24 are ignored: 0x1a2233
        // gives 26, 34 and 51, or about 0.102, 0.133 and 0.2.
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
    }

    Color32 to32() const {
        // Clamped first, because converting an out-of-range float to a byte is undefined. Adding
        // 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
        auto q = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        return {q(r), q(g), q(b), q(a)};
    }
    static Color from32(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales brightness and keeps alpha, unlike the product of two colours, which multiplies alpha
    // too.
    Color operator*(float s) const { return {r * s, g * s, b * s, a}; }
    static Color lerp(const Color& x, const Color& y, float t) {
        // Clamping keeps the result between the two colours: t = 1.5 gives y, not a colour beyond
        // it.
        t = std::clamp(t, 0.0f, 1.0f);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};
