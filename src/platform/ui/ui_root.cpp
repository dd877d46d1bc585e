// Screen fitting of the UI reference area and conversions between screen pixels and UI units.
#include "platform/ui/ui_root.h"

#include "platform/ui/ui_camera.h"

namespace {
Vector2 g_screen{UIRoot::referenceWidth, UIRoot::referenceHeight};
}

void UIRoot::setScreenSize(int width, int height) {
    // A minimised window reports 0: keep the last usable size rather than dividing by zero.
    if (width <= 0 || height <= 0) return;
    g_screen = {static_cast<float>(width), static_cast<float>(height)};
}

Vector2 UIRoot::screenSize() { return g_screen; }

float UIRoot::pixelsPerUnit() { return std::min(g_screen.x / referenceWidth, g_screen.y / referenceHeight); }

Vector2 UIRoot::screenToUI(Vector2 px) { return (px - g_screen * 0.5f) / pixelsPerUnit(); }

Vector2 UIRoot::uiToScreen(Vector2 ui) { return ui * pixelsPerUnit() + g_screen * 0.5f; }

Vector2 UIRoot::toRootSpace(const Vector3& worldPoint) const {
    Vector3 p = transform().InverseTransformPoint(worldPoint);
    return {p.x, p.y};
}

Vector3 UIRoot::fromRootSpace(Vector2 uiPoint) const { return transform().TransformPoint({uiPoint.x, uiPoint.y, 0.0f}); }

UIRoot* UIRoot::of(const GameObject* go) { return go ? go->GetComponentInParent<UIRoot>() : nullptr; }

void UIRoot::Awake() { UICamera::get(); }
