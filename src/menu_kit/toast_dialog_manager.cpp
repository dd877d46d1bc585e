// The toast: resumes time, grows in while paused or not, and closes itself after three seconds.
#include "menu_kit/toast_dialog_manager.h"

#include "menu_kit/screen_kit.h"
#include "game_state/menu_manager.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_label.h"
#include "game_state/screen_paths.h"

void ToastDialogManager::Start() {
    kit::resumeTime();
    if (background) {
        TweenParams p;
        p.duration = 1.0f;
        p.ignoreTimeScale = true;
        Tween::scaleFrom(background.get(), Vec3::zero, p);
    }
    if (messageLabel) messageLabel->setText(message);
    StartCoroutine(Hold());
}

Routine ToastDialogManager::Hold() {
    // Real time: a pause opened meanwhile must not keep the toast up for good.
    co_await WaitForSecondsRealtime(kShowSeconds);
    CloseDialog();
}

void ToastDialogManager::CloseDialog() { Destroy(transform().root()->gameObject()); }

void ToastDialogManager::OpenAchievementMenu() {
    MenuManager::previousState = MenuManager::state;
    MenuManager::state = MenuManager::MenuState::ACHIEVEMENT_MENU;
    if (!Resources::Instantiate(ScreenPaths::kPlayerAchievementsMenu)) Debug::LogWarningf("No template at \"{}\"", ScreenPaths::kPlayerAchievementsMenu);
    CloseDialog();
}

ToastDialogManager* ToastDialogManager::open(std::string message) {
    return openPanel<ToastDialogManager>(kPath, [&](ToastDialogManager& t) { t.message = std::move(message); });
}

void buildToast(GameObject& root) {
    using T = ToastDialogManager;
    kit::makeRoot(root);
    ScreenBuilder<T> s(&root, root.AddComponent<T>(), Look::overlay());
    T* m = s.listener();
    // A tap on the notice dismisses it; the star beside the text leads to the achievements.
    UIButton* body = s.iconButton("Background", "Panel", {900, 140}, &T::CloseDialog, {0, -380});
    m->background = body->gameObject();
    auto in = s.inside(body);
    m->messageLabel = in.text("MessageLabel", "", 40, {-40, 0}, 760);
    in.iconButton("AchievementsButton", "activeStar", {90, 90}, &T::OpenAchievementMenu, {400, 0});
}
