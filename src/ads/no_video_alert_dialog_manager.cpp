// The dialog only closes; the wording is template content.
#include "ads/no_video_alert_dialog_manager.h"

#include "platform/ui/ui_builders.h"
#include "game_state/tags.h"

// Builds the no-video dialog from a registered template and closes it. The template function fills
// a new root object with shade, panel, text and OK button, and the button leads to
// okButtonClicked. That destroys the tree from its topmost object, so a dialog placed under
// another object would take that object down too.
void NoVideoAlertDialogManager::okButtonClicked() { Destroy(transform().root()->gameObject()); }

void NoVideoAlertDialogManager::registerTemplate() {
    Resources::registerTemplate(kTemplate, [](GameObject& root) {
        // PluginCallBackManager looks for this tag to avoid opening a second dialog over an open
        // one.
        root.tag = Tags::kNoAdsAlert;
        root.AddComponent<UIRoot>();
        auto* m = root.AddComponent<NoVideoAlertDialogManager>();
        UISprite* shade = ui::makeSprite(&root, "Shade", "White", {1920, 1080}, {0, 0}, 170);
        shade->setColor({0, 0, 0, 0.6f});
        ui::addTouchTarget(shade->gameObject(), {1920, 1080});
        GameObject* body = ui::makeSprite(&root, "AlertBoxBody", "Panel", {900, 460}, {0, 0}, 171)->gameObject();
        // A solid backing in the panel's colour: nothing behind shows through the text.
        ui::makeSprite(body, "Backing", "White", {872, 432}, {0, 0}, 170)->setColor({0.06f, 0.09f, 0.16f, 1.0f});
        ui::makeLabel(body, "Description", kText, 46, {0, 60}, 172);
        UIButton* ok = ui::makeButton(body, "OkButton", "ButtonGreen", {300, 100}, {0, -140}, [m] { m->okButtonClicked(); }, 172);
        ui::makeLabel(ok->gameObject(), "Label", "OK", 48, {0, 0}, 173);
    });
}
