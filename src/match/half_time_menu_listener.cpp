// The half-time panel: its start button resumes play and closes the panel.
#include "match/half_time_menu_listener.h"

void HalfTimeMenuListener::startMatchButtonClicked() {
    Time::timeScale = 1.0f;
    Destroy(transform().root()->gameObject());
}
