// The alert dialog's protocol: OK runs the confirm subscribers and drops the cancel ones; close drops
// the confirm subscribers; either way the dialog goes and the closing event tells the screens.
#include "menu_kit/alert_dialog_manager.h"

#include "game_state/menu_manager.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_label.h"
#include "content/captions.h"

// Shows one message box and makes sure the screens hear exactly once that it has gone. Awake lays
// the box out from args, which therefore have to be set before it wakes. OK, close, the back key
// and destruction all lead to the same closing event, guarded by closedRaised_. The events are
// static and shared by all dialogs, so handlers belong to the subscribing screen, not to a box.
void AlertDialogManager::Awake() {
    MenuScreen::Awake();
    if (!args.closeButton && closeButton) Destroy(closeButton.get());
    if (descriptionLabel) descriptionLabel->setText(args.text);
    if (alertBoxBody) {
        TweenParams p;
        p.duration = 0.6f;
        p.ignoreTimeScale = true;
        Tween::scaleFrom(alertBoxBody.get(), Vec3::zero, p);
    }
    const bool showPrize = MenuManager::state == MenuManager::MenuState::SELECTION_MENU && args.prize > 0;
    if (winningAmountWidget) winningAmountWidget->SetActive(showPrize);
    if (totalWinningAmount) totalWinningAmount->setText(showPrize ? std::to_string(args.prize) : "");
    // The text moves up from 27 to 88 to make room for the prize panel beneath it.
    if (descriptionLabel)
        descriptionLabel->transform().setLocalPosition(showPrize ? Vector3(0, 88, 0) : Vector3(0, 27, 0));
}

void AlertDialogManager::finish() {
    close();
    if (closedRaised_) return;
    // Set before raising, so neither a handler that closes the dialog again nor the later
    // OnDestroy can raise the event twice.
    closedRaised_ = true;
    AlertDialogClosed.raise();
}

void AlertDialogManager::okButtonClicked() {
    // A second tap in the same frame must not pay or reset twice.
    if (leaving()) return;
    Debug::Log("ok button taped on alertbox");
    // Must come before finish(): the closing handler that open() installs unsubscribes the screen,
    // which would drop a confirm handler that had not yet run.
    AlertDialogConfirmButtonClicked.raise();
    AlertDialogCancelButtonClicked.clear();
    finish();
}

void AlertDialogManager::closeButtonClicked() {
    if (leaving()) return;
    Debug::Log("cancel button click");
    // Drops the confirm handlers of every screen, so none of them can fire for a later dialog.
    AlertDialogConfirmButtonClicked.clear();
    finish();
}

void AlertDialogManager::destory() {
    if (!leaving()) finish();
}

void AlertDialogManager::onBackKey() {
    if (closeButton) closeButtonClicked();
    else okButtonClicked();
}

void AlertDialogManager::OnDestroy() {
    MenuScreen::OnDestroy();
    // Gone with its scene or its parent: the screens still learn that it closed.
    if (!closedRaised_) {
        closedRaised_ = true;
        AlertDialogClosed.raise();
    }
}

GameObject* AlertDialogManager::show(Args args) {
    AlertDialogManager* d = openPanel<AlertDialogManager>(kPath, [&](AlertDialogManager& m) { m.args = std::move(args); });
    return d ? d->gameObject() : nullptr;
}

GameObject* AlertDialogManager::open(Component* screen, Args args, std::function<void()> onConfirm,
                                     std::function<void()> onClosed) {
    // Subscribed before the dialog is shown. A screen that calls open() again replaces its earlier
    // handlers, since an event keeps one per owner.
    AlertDialogConfirmButtonClicked.subscribe(screen, [screen, fn = std::move(onConfirm)] {
        AlertDialogConfirmButtonClicked.unsubscribe(screen);
        if (fn) fn();
    });
    AlertDialogClosed.subscribe(screen, [screen, fn = std::move(onClosed)] {
        unsubscribe(screen);
        if (fn) fn();
    });
    GameObject* dialog = show(std::move(args));
    // No dialog means no closing event would come to remove the handlers, so they are taken back
    // here.
    if (!dialog) unsubscribe(screen);
    return dialog;
}

void AlertDialogManager::unsubscribe(const Component* screen) {
    AlertDialogConfirmButtonClicked.unsubscribe(screen);
    AlertDialogCancelButtonClicked.unsubscribe(screen);
    AlertDialogClosed.unsubscribe(screen);
}

void AlertDialogManager::resetStatics() {
    AlertDialogConfirmButtonClicked.clear();
    AlertDialogCancelButtonClicked.clear();
    AlertDialogClosed.clear();
}

void buildAlertDialog(GameObject& root) {
    using A = AlertDialogManager;
    auto s = ScreenBuilder<A>::dialog(root);
    A* m = s.listener();
    auto box = s.inside(s.panel("AlertBox", {960, 600}));
    m->alertBoxBody = box.parent();
    // The height 27 matches the position Awake uses without a prize; change the two together.
    m->descriptionLabel = box.text("DescriptionLabel", "", 46, {0, 27}, 820);
    m->closeButton = box.iconButton("CloseButton", "IconCross", {90, 90}, &A::closeButtonClicked, {440, 260})->gameObject();
    box.button("OkButton", Captions::kOk, &A::okButtonClicked, {0, -210}, {320, 100});
    auto prize = box.inside(box.group("WinningAmount", {0, -60}));
    m->winningAmountWidget = prize.parent();
    prize.label("Caption", Captions::kPrize, 36, {-130, 0});
    prize.sprite("Coin", "Coin", {60, 60}, {0, 0}, Depth::PanelWidget);
    m->totalWinningAmount = prize.label("TotalWinningAmount", "", 48, {110, 0});
}
