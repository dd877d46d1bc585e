// "SubMenus/LoadingMenu": the loading panel shown while the match scene loads.
#pragma once
#include "platform/core/core.h"

// A scene change removes the panel;
// one opened without a scene change (the menu music's first start) goes by itself.
class LoadingMenuManager : public Behaviour {
public:
    Handle<GameObject> clipart;
    static constexpr float kLongestShow = 1.0f;
    void Start() override;
};

void buildLoadingMenu(GameObject& root);
