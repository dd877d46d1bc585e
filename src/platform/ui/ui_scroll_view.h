// A clipped region whose content moves with a drag; touches outside the region do not reach the content.
#pragma once
#include "platform/ui/ui_widget.h"

class UIScrollView : public Behaviour {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted };
    Movement movement = Movement::Vertical;
    // Size of the clipping region, centred on this object, in its local units.
    Vector2 clipSize{800.0f, 600.0f};
    // The moved object (the first child when none is set).
    Handle<GameObject> content;
    // Keeps the content from being dragged past its ends.
    bool restrictWithinBounds = true;

    Vector2 scrollOffset() const { return offset_; }
    void setScrollOffset(Vector2 offset);
    // Moves by a drag delta in root units along the allowed axes.
    void scroll(Vector2 uiDelta);
    void resetPosition() { setScrollOffset({0.0f, 0.0f}); }

    UIRect clipRect() const;
    bool clips(Vector2 uiPoint) const { return !clipRect().contains(uiPoint); }
    // Rectangle of every visible widget of the content at offset 0, in root space.
    UIRect contentBounds() const;

    void Start() override;

private:
    GameObject* contentObject() const;
    Vector2 offset_{0.0f};
    Vector3 contentOrigin_{0.0f};
    bool originKnown_ = false;
};
