// The half-time panel: its start button resumes play.
#pragma once
#include "menus/kit/screen_kit.h"

class HalfTimeMenuListener : public ModalPanel {
public:
    void startMatchButtonClicked();
};

// Builds "SubMenus/HalfTimeMenu".
void buildHalfTimeMenu(GameObject& root);
