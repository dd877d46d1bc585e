// The root of a UI hierarchy: a 1920x1080 reference area, centre origin, y up, fitted to the screen.
#pragma once
#include "platform/core/core.h"

class UIRoot : public Behaviour {
public:
    static constexpr float referenceWidth = 1920.0f;
    static constexpr float referenceHeight = 1080.0f;

    // Screen size in pixels; the device layer or the window sets it (1920x1080 until then).
    static void setScreenSize(int width, int height);
    static Vector2 screenSize();

    // Screen pixels per UI unit: the whole reference area stays visible at any aspect.
    static float pixelsPerUnit();
    // Screen pixels are x right, y up from the bottom-left corner, as Input reports them.
    static Vector2 screenToUI(Vector2 screenPixels);
    static Vector2 uiToScreen(Vector2 uiUnits);

    // Position of a world point in this root's UI units.
    Vector2 toRootSpace(const Vector3& worldPoint) const;
    Vector3 fromRootSpace(Vector2 uiPoint) const;

    // The UIRoot an object lives under, or none.
    static UIRoot* of(const GameObject* go);

    // Joins the hit test to the frame loop.
    void Awake() override;
};
