// Base of every drawn UI element: colour and alpha, size around a centre pivot, depth order.
#pragma once
#include "platform/core/core.h"
#include "platform/tween/tintable.h"

// A rectangle in UI units (root space).
struct UIRect {
    Vector2 min{0.0f};
    Vector2 max{0.0f};
    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 size() const { return max - min; }
    bool contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool overlaps(const UIRect& o) const { return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y; }
};

class UIWidget : public Behaviour, public Tintable {
public:
    int depth = 0;

    Vector4 color() const override { return color_; }
    void setColor(Vector4 c) override { color_ = c; }
    float alpha() const { return color_.w; }
    void setAlpha(float a) { color_.w = a; }

    float width() const { return width_; }
    float height() const { return height_; }
    Vector2 size() const { return {width_, height_}; }
    virtual void setWidth(float w) { width_ = std::max(0.0f, w); }
    virtual void setHeight(float h) { height_ = std::max(0.0f, h); }
    void setSize(Vector2 s) { setWidth(s.x); setHeight(s.y); }

    // Active in the hierarchy, enabled and not fully transparent.
    bool isVisible() const;
    // Alpha times the alpha of every widget above it, as drawn.
    float finalAlpha() const;
    // The widget's rectangle in the root space of its UIRoot (the world's x/y if it has none).
    UIRect rootRect() const;

protected:
    Vector4 color_{1.0f, 1.0f, 1.0f, 1.0f};
    float width_ = 100.0f;
    float height_ = 100.0f;
};

// Rectangle of a local box (centre, size) on `t`, mapped into the root space of `root` (world if null).
UIRect uiRectOf(const Transform& t, Vector2 localCenter, Vector2 localSize, const class UIRoot* root);
