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
