// The toast: a short message that resumes time, shows for three seconds and closes itself.
#pragma once
#include <string>

#include "platform/core/core.h"

class UILabel;

class ToastDialogManager : public Behaviour {
public:
    // Set by the caller before it creates "SubMenus/Toast".
    static inline std::string message;

    Handle<UILabel> messageLabel;
    Handle<GameObject> background;

    void Start() override;
    void CloseDialog();
    void OpenAchievementMenu();
    Routine Hold();

    static constexpr const char* kPath = "SubMenus/Toast";
    static constexpr float kShowSeconds = 3.0f;
    static void resetStatics() { message.clear(); }
};
