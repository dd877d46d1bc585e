// The dialogs' templates, registered by path (each is built beside its listener).
#include "menu_kit/dialog_templates.h"

#include "menu_kit/alert_dialog_manager.h"
#include "menu_kit/coins_alert_menu_listener.h"
#include "menu_kit/toast_dialog_manager.h"

void registerDialogTemplates() {
    static bool done = false;
    if (done) return;
    done = true;
    Resources::registerTemplate(AlertDialogManager::kPath, buildAlertDialog);
    Resources::registerTemplate(CoinsAlertMenuListener::kPath, buildCoinsAlertDialog);
    Resources::registerTemplate(ToastDialogManager::kPath, buildToast);
}
