// The alert dialog: the one question box of the game. A screen fills in the class-wide text and flags,
// subscribes to the confirm event, creates "SubMenus/AlertDialog"; OK raises the event and closes.
#pragma once
#include <functional>
#include <string>

#include "menus/kit/class_event.h"
#include "menus/kit/screen_kit.h"

class UILabel;

class AlertDialogManager : public MenuScreen {
public:
    using OnClickEvent = ClassEvent;

    // Written by the calling screen before it creates the dialog; never reset by a dialog, so a
    // caller that does not set one gets the previous dialog's value.
    static inline std::string descriptionText;
    static inline bool enableCloseButton = false;
    static inline int prizeValue = 0;
    static inline OnClickEvent AlertDialogConfirmButtonClicked;
    // Never raised; OK drops its subscribers.
    static inline OnClickEvent AlertDialogCancelButtonClicked;
    // Raised once whenever a dialog goes away (OK, close, or destroyed with its scene), after the
    // confirm handlers: screens clear what they armed for the dialog and unsubscribe here.
    static inline OnClickEvent AlertDialogClosed;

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

    // The protocol in one call: `onConfirm` runs once on OK, `onClosed` once however the dialog
    // goes; both are tied to `screen` and dropped when either has run. The caller sets the text
    // and flags first. None when the template is missing (nothing stays subscribed then).
    static GameObject* open(Component* screen, std::function<void()> onConfirm, std::function<void()> onClosed = {});
    // Drops every handler `screen` subscribed to the dialog's events (call it when it is destroyed).
    static void unsubscribe(const Component* screen);

    static constexpr const char* kPath = "SubMenus/AlertDialog";
    static void resetStatics();

protected:
    // Escape dismisses like the close button; an alert without one has only OK.
    void onBackKey() override;

private:
    // Closes and tells the screens, once however the dialog goes.
    void finish();
    bool closedRaised_ = false;
};
