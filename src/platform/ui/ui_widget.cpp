// Widget visibility, inherited alpha and rectangles in root space.
#include "platform/ui/ui_widget.h"

#include "platform/ui/ui_root.h"

// Works out how a widget is drawn: its alpha multiplied up the parent chain, and its box mapped
// through the transforms into root space.
bool UIWidget::isVisible() const { return isActiveAndEnabled() && finalAlpha() > 0.0f; }

float UIWidget::finalAlpha() const {
    float a = color_.w;
    for (Transform* p = transform().parent(); p; p = p->parent())
        for (auto* w : p->gameObject()->GetComponents<UIWidget>()) a *= w->alpha();
    return a;
}

UIRect UIWidget::rootRect() const { return uiRectOf(transform(), {0.0f, 0.0f}, size(), UIRoot::of(gameObject())); }

// Maps all four corners and keeps their extremes, so a rotated box gives the upright rectangle
// around it: 100x100 turned by 45 degrees is about 141x141.
UIRect uiRectOf(const Transform& t, Vector2 c, Vector2 s, const UIRoot* root) {
    UIRect r{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    const Vector2 h = s * 0.5f;
    for (Vector2 corner : {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{-h.x, h.y}, Vector2{h.x, h.y}}) {
        Vector3 w = t.TransformPoint({c.x + corner.x, c.y + corner.y, 0.0f});
        Vector2 p = root ? root->toRootSpace(w) : Vector2{w.x, w.y};
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}
