// The toast: a short message that resumes time, shows for three seconds and closes itself.
#pragma once
#include <string>

#include "platform/core/core.h"
#include "game_state/screen_paths.h"

class UILabel;

class ToastDialogManager : public Behaviour {
public:
    // Set by open() before the toast starts.
    std::string message;
    // Shows `message` in "SubMenus/Toast"; none (logged) when the template is missing.
    static ToastDialogManager* open(std::string message);

    Handle<UILabel> messageLabel;
    Handle<GameObject> background;

    void Start() override;
    void CloseDialog();
    void OpenAchievementMenu();
    Routine Hold();

    static constexpr const char* kPath = ScreenPaths::kToast;
    static constexpr float kShowSeconds = 3.0f;
};

void buildToast(GameObject& root);
