// The alert dialog: the one question box of the game. A screen opens it with its text and flags as one
// value and its handlers: AlertDialogManager::open(this, {.text = "…", .closeButton = true}, onOk).
// OK raises the confirm event and closes.
#pragma once
#include <functional>
#include <string>

#include "menu_kit/class_event.h"
#include "menu_kit/screen_kit.h"
#include "game_state/screen_paths.h"

class UILabel;

class AlertDialogManager : public MenuScreen {
public:
    using OnClickEvent = ClassEvent;

    // What one dialog shows; what a caller leaves out is empty, never an earlier dialog's.
    struct Args {
        std::string text{};
        // Without it the close button goes and OK is the only way out.
        bool closeButton = false;
        // Shown in the prize panel, only when the dialog opens in the selection menu and it is above 0.
        int prize = 0;
    };
    static inline OnClickEvent AlertDialogConfirmButtonClicked;
    // Never raised; OK drops its subscribers.
    static inline OnClickEvent AlertDialogCancelButtonClicked;
    // Raised once whenever a dialog goes away (OK, close, or destroyed with its scene), after the
    // confirm handlers: screens clear what they armed for the dialog and unsubscribe here.
    static inline OnClickEvent AlertDialogClosed;

    // Set by open() before the dialog wakes; a dialog made from its path alone shows the defaults.
    Args args;

    Handle<UILabel> descriptionLabel;
    Handle<GameObject> closeButton;
    Handle<GameObject> alertBoxBody;
    Handle<GameObject> winningAmountWidget;
    Handle<UILabel> totalWinningAmount;

    void Awake() override;
    void OnDestroy() override;

    void okButtonClicked();
    void closeButtonClicked();
    // Closes the dialog without any event but the closing one.
    void destory();

    // The protocol in one call: the dialog opens showing `args`; `onConfirm` runs once on OK,
    // `onClosed` once however the dialog goes; both are tied to `screen` and dropped when either
    // has run. None when the template is missing (nothing stays subscribed then).
    static GameObject* open(Component* screen, Args args, std::function<void()> onConfirm,
                            std::function<void()> onClosed = {});
    // A notice with no handlers: the dialog opens showing `args`. None when the template is missing.
    static GameObject* show(Args args);
    // Drops every handler `screen` subscribed to the dialog's events (call it when it is destroyed).
    static void unsubscribe(const Component* screen);

    static constexpr const char* kPath = ScreenPaths::kAlertDialog;
    static void resetStatics();

protected:
    // Escape dismisses like the close button; an alert without one has only OK.
    void onBackKey() override;

private:
    // Closes and tells the screens, once however the dialog goes.
    void finish();
    bool closedRaised_ = false;
};

void buildAlertDialog(GameObject& root);
