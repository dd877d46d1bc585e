// The menu scene "MainMenuScene": its MenuManager opens the panel the menu state names when the scene starts.
#pragma once
#include <string>

#include "platform/core/core.h"

// The menu scene's MenuManager component (its state lives in the MenuManager holder).
class MenuSceneManager : public Behaviour {
public:
    void Start() override;

private:
    static void showPendingNotices();
};

// The loading panel shown while the match scene loads ("SubMenus/LoadingMenu"). A scene change
// removes it; one opened without a scene change (the menu music's first start) goes by itself.
class LoadingMenuManager : public Behaviour {
public:
    Handle<GameObject> clipart;
    static constexpr float kLongestShow = 1.0f;
    void Start() override;
};
