// The no-video dialog (tag "NoAdsAlert"): says that no rewarded video could be shown; OK closes it.
// Screens of the menus reuse the template at NoVideoAlertDialogManager::kTemplate.
#pragma once
#include "platform/core/core.h"
#include "game_state/screen_paths.h"

class NoVideoAlertDialogManager : public Behaviour {
public:
    static constexpr const char* kTemplate = ScreenPaths::kNoVideoAlertDialog;
    static constexpr const char* kText = "NO VIDEO AVAILABLE RIGHT NOW.\nPLEASE TRY AGAIN LATER.";
    void okButtonClicked();
    static void registerTemplate();
};
