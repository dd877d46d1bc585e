// Grid layout of the children in fixed cells.
#include "platform/ui/ui_grid.h"

#include <algorithm>

// Gives each child that takes part a local position in a grid of fixed cells, at once through
// Reposition or on the next Update when repositionNow is set.
void UIGrid::Update() {
    if (repositionNow) Reposition();
}

void UIGrid::Reposition() {
    repositionNow = false;
    std::vector<Transform*> cells;
    for (GameObject* c : transform().children())
        if (!c->destroyRequested() && (!hideInactive || c->activeSelf())) cells.push_back(&c->transform());
    if (sorted)
        std::stable_sort(cells.begin(), cells.end(),
                         [](Transform* a, Transform* b) { return a->gameObject()->name < b->gameObject()->name; });
    int x = 0, y = 0;
    for (Transform* t : cells) {
        Vector3 p = t->localPosition();
        if (arrangement == Arrangement::Horizontal) {
            p.x = cellWidth * static_cast<float>(x);
            p.y = -cellHeight * static_cast<float>(y);
        } else {
            p.x = cellWidth * static_cast<float>(y);
            p.y = -cellHeight * static_cast<float>(x);
        }
        t->setLocalPosition(p);
        // With maxPerLine 3 and 200 by 200 cells, the fifth child has x = 1 and y = 1, so it lands
        // at (200, -200). At 0 the line never wraps.
        if (++x >= maxPerLine && maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
}
