// The dialogs' templates: a shade that keeps touches off what is behind, an animated body, the buttons.
#include "menu_kit/dialog_templates.h"

#include "menu_kit/alert_dialog_manager.h"
#include "menu_kit/coins_alert_menu_listener.h"
#include "menu_kit/screen_kit.h"
#include "menu_kit/toast_dialog_manager.h"

namespace {
void buildAlertDialog(GameObject& root) {
    using A = AlertDialogManager;
    auto s = ScreenBuilder<A>::dialog(root);
    A* m = s.listener();
    auto box = s.inside(s.panel("AlertBox", {960, 600}));
    m->alertBoxBody = box.parent();
    m->descriptionLabel = box.text("DescriptionLabel", "", 46, {0, 27}, 820);
    m->closeButton = box.iconButton("CloseButton", "IconCross", {90, 90}, &A::closeButtonClicked, {440, 260})->gameObject();
    box.button("OkButton", "OK", &A::okButtonClicked, {0, -210}, {320, 100});
    auto prize = box.inside(box.group("WinningAmount", {0, -60}));
    m->winningAmountWidget = prize.parent();
    prize.label("Caption", "PRIZE", 36, {-130, 0});
    prize.sprite("Coin", "Coin", {60, 60}, {0, 0}, Depth::PanelWidget);
    m->totalWinningAmount = prize.label("TotalWinningAmount", "", 48, {110, 0});
}

void buildCoinsAlertDialog(GameObject& root) {
    using C = CoinsAlertMenuListener;
    auto s = ScreenBuilder<C>::dialog(root);
    C* m = s.listener();
    auto box = s.inside(s.panel("AlertBox", {1000, 680}));
    m->alertBoxBody = box.parent();
    box.label("Title", "NOT ENOUGH COINS", 56, {0, 270});
    m->itemNameLabel = box.label("ItemName", "", 44, {-150, 180});
    box.sprite("Coin", "Coin", {56, 56}, {150, 180}, Depth::PanelWidget);
    m->itemCostLabel = box.label("ItemCost", "", 44, {240, 180});
    m->descriptionLabel = box.text("DescriptionLabel", "", 40, {0, 20}, 880);
    box.button("WatchVideoButton", "WATCH VIDEO", &C::WatchVideoAdsClicked, {-230, -230}, {400, 100}, "ButtonGreen");
    box.button("OkButton", "OK", &C::OKButtonClicked, {230, -230}, {400, 100});
    box.iconButton("CancelButton", "IconCross", {90, 90}, &C::CancelButtonClicked, {470, 310});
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
}  // namespace

void registerDialogTemplates() {
    static bool done = false;
    if (done) return;
    done = true;
    Resources::registerTemplate(AlertDialogManager::kPath, buildAlertDialog);
    Resources::registerTemplate(CoinsAlertMenuListener::kPath, buildCoinsAlertDialog);
    Resources::registerTemplate(ToastDialogManager::kPath, buildToast);
}
