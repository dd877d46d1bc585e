// The half-time panel: its start button resumes play.
#pragma once
#include "menu_kit/screen_kit.h"

class HalfTimeMenuListener : public ModalPanel {
public:
    void startMatchButtonClicked();
};

// Builds "SubMenus/HalfTimeMenu".
void buildHalfTimeMenu(GameObject& root);
