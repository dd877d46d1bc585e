// Lays the active children out in rows or columns of fixed cells, first cell at the grid's origin.
#pragma once
#include "platform/core/core.h"

class UIGrid : public Behaviour {
public:
    enum class Arrangement { Horizontal, Vertical };
    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    // Cells per row (horizontal) or per column (vertical); 0 puts every child on one line.
    int maxPerLine = 0;
    bool hideInactive = true;
    // Orders the children by name before laying them out.
    bool sorted = false;
    // Lays out again on the next Update.
    bool repositionNow = false;

    void Reposition();
    void Start() override { Reposition(); }
    void Update() override;
};
