// Older on-screen pass area: touches that begin inside it hold the pass flag, touches that end inside release it.
#include "match/hud/pass_script.h"

#include "match/ball_and_hoops/sphere.h"
#include "platform/input/input.h"

bool Pass_Script::contains(const Vector2& p) const {
    return p.x >= rectMin.x && p.x <= rectMax.x && p.y >= rectMin.y && p.y <= rectMax.y;
}

void Pass_Script::Update() {
    if (!sphere) return;
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (!contains(t.position)) continue;
        if (t.phase == TouchPhase::Began) sphere->passButtonEnded = true;
        if (t.phase == TouchPhase::Ended) sphere->passButtonEnded = false;
    }
}
