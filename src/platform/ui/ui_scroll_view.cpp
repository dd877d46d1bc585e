// Scroll offset, clipping rectangle and content bounds of a scroll view.
#include "platform/ui/ui_scroll_view.h"

#include "platform/ui/ui_root.h"

// Moves a content object under a clip region. A drag enters through scroll, setScrollOffset limits
// the sum against clipRect and contentBounds, then places the content at its remembered origin
// plus the offset. That origin must be read before the first move, so Start and setScrollOffset
// share originKnown_ and whichever runs first records it.
GameObject* UIScrollView::contentObject() const {
    if (GameObject* c = content.get()) return c;
    return transform().childCount() > 0 ? transform().GetChild(0)->gameObject() : nullptr;
}

void UIScrollView::Start() {
    if (GameObject* c = contentObject(); c && !originKnown_) {
        contentOrigin_ = c->transform().localPosition();
        originKnown_ = true;
    }
}

UIRect UIScrollView::clipRect() const { return uiRectOf(transform(), {0.0f, 0.0f}, clipSize, UIRoot::of(gameObject())); }

UIRect UIScrollView::contentBounds() const {
    UIRect r{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    GameObject* c = contentObject();
    if (!c) return {};
    bool any = false;
    // Widget rectangles already include the current scroll; taking it out gives bounds that stay
    // the same while the content moves, which the limits in setScrollOffset rely on.
    Vector2 shift = offset_;
    for (UIWidget* w : c->GetComponentsInChildren<UIWidget>()) {
        UIRect wr = w->rootRect();
        r.min = glm::min(r.min, wr.min - shift);
        r.max = glm::max(r.max, wr.max - shift);
        any = true;
    }
    return any ? r : UIRect{};
}

void UIScrollView::setScrollOffset(Vector2 offset) {
    GameObject* c = contentObject();
    if (!c) return;
    if (!originKnown_) {
        contentOrigin_ = c->transform().localPosition();
        originKnown_ = true;
    }
    if (movement == Movement::Horizontal) offset.y = 0.0f;
    if (movement == Movement::Vertical) offset.x = 0.0f;
    if (restrictWithinBounds) {
        // The content may move only as far as it overhangs the clip region on each side.
        UIRect clip = clipRect();
        UIRect b = contentBounds();
        auto limit = [](float v, float contentMin, float contentMax, float clipMin, float clipMax) {
            // With clip y -300..300 and content -700..300, lo is 0 and hi is 400. Content that
            // fits gives 0 and 0, so it stays put. lo <= 0 <= hi holds either way, as std::clamp
            // needs.
            float lo = std::min(0.0f, clipMax - contentMax);
            float hi = std::max(0.0f, clipMin - contentMin);
            return std::clamp(v, lo, hi);
        };
        offset.x = limit(offset.x, b.min.x, b.max.x, clip.min.x, clip.max.x);
        offset.y = limit(offset.y, b.min.y, b.max.y, clip.min.y, clip.max.y);
    }
    offset_ = offset;
    c->transform().setLocalPosition(contentOrigin_ + Vector3(offset_.x, offset_.y, 0.0f));
}

void UIScrollView::scroll(Vector2 uiDelta) { setScrollOffset(offset_ + uiDelta); }
