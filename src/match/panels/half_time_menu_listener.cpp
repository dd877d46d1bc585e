// The half-time panel and its layout: its start button resumes play and closes the panel.
#include "match/panels/half_time_menu_listener.h"
#include "content/captions.h"

void HalfTimeMenuListener::startMatchButtonClicked() {
    if (!leaveOnce()) return;
    kit::resumeTime();
    close();
}

void buildHalfTimeMenu(GameObject& root) {
    auto m = ScreenBuilder<HalfTimeMenuListener>::modal(root);
    auto s = m.inside(m.panel("Panel", {800, 520}));
    s.label("Title", Captions::kHalfTime, 70, {0, 150});
    s.button("StartMatchButton", Captions::kStart, &HalfTimeMenuListener::startMatchButtonClicked, {0, -150});
}
