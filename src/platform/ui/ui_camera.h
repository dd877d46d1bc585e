// The UI hit test and touch routing: finds the top-most responding touch target and sends it press, click and drag.
//
// A touch target is an enabled BoxCollider on an active object under a UIRoot. The top-most one
// is the one with the highest widget depth, then the one later in the hierarchy (drawn later).
// Each frame, after Update, every mouse button 0 and touch event of Input is routed: down sends
// OnPress(true) to the target under it, up sends OnPress(false) to that same target and OnClick
// when the pointer is still over it. A disabled collider or an inactive object is passed over.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/core.h"

class BoxCollider;
class UIRoot;

class UICamera : public EngineSystem {
public:
    // Joins the frame loop on first use.
    static UICamera& get();

    // Top-most responding target at a screen point (pixels, y up), or none.
    static GameObject* raycast(Vector2 screenPixels);
    // Every responding target at the point, top-most first.
    static std::vector<GameObject*> raycastAll(Vector2 screenPixels);
    static void raycastAll(Vector2 screenPixels, std::vector<GameObject*>& out);  // into a caller's buffer
    // Whether an object is a touch target that can respond now (and why not, when it cannot).
    static bool responds(const GameObject* go, std::string* whyNot = nullptr);
    // Screen point (pixels, y up) of the centre of an object's touch target, or of its widget.
    static std::optional<Vector2> screenPointOf(const GameObject* go);

    // Root-space point of the pointer whose event is being sent (for OnPress handlers).
    static Vector2 currentPoint();

    // Typed text for the selected editable text (the window's text input feeds it).
    static void inputText(std::string_view utf8);
    static GameObject* selectedObject();
    static GameObject* hoveredObject();
    // The target of the last click, for scripts that check a click arrived.
    static GameObject* lastClicked();
    static int clickCount();

    // Pointer movement (UI units) past which a press counts as a drag.
    float dragThreshold = 8.0f;

    void afterUpdate() override;
    void reset() override;

private:
    UICamera() { pointers_.reserve(10); }
    struct Pointer {
        int id = 0;
        Handle<GameObject> pressed;
        Vector2 startUI{0.0f};
        Vector2 lastUI{0.0f};
        bool dragging = false;
        bool scrolled = false;
    };
    Pointer* pointer(int id);
    void pointerDown(int id, Vector2 screen);
    void pointerMove(int id, Vector2 screen);
    void pointerUp(int id, Vector2 screen);
    void select(GameObject* go);
    void hover(GameObject* go);

    // The pointers held down (a few fingers at most; the storage stays between touches).
    std::vector<Pointer> pointers_;
    Handle<GameObject> selected_;
    Handle<GameObject> hovered_;
    Handle<GameObject> lastClicked_;
    int clicks_ = 0;
    Vector2 current_{0.0f};
    Vector2 lastMouse_{-1.0f};
};
