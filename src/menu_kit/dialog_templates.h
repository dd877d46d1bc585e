// The templates of the dialogs every screen uses: "SubMenus/AlertDialog", "SubMenus/CoinsAlertDialog", "SubMenus/Toast".
#pragma once

// Idempotent; the menu kit's registration calls it.
void registerDialogTemplates();
