// While the dialog is open the game behind it stands still (time scale 0).
#include "menu_kit/native_android_rate_dialog_listener.h"

#include <charconv>

#include "ads/ad_constants.h"
#include "analytics/analytics_manager.h"
#include "menu_kit/screen_kit.h"
#include "platform/device/android_native_constants.h"
#include "platform/ui/ui_builders.h"
#include "content/captions.h"

// Runs a two-step rating dialog and a plain notice, both of which set the time scale to 0 when
// they start and back to 1 when closed. Choosing a star stores its index and enables SUBMIT;
// submitting then either closes the dialog or swaps the first panel for the one that leads to the
// store page. The ways out of the dialog all end in laterBtnClicked. The template functions build
// the widgets and fill the handles that the handlers read.
void NativeAndroidRateDialogListener::Start() {
    if (GameObject* p = initialPanel.get()) p->SetActive(true);
    if (GameObject* p = finalPanel.get()) p->SetActive(false);
    kit::stopTime();
}

void NativeAndroidRateDialogListener::starsClicked(GameObject* star) {
    if (!star) return;
    // Once the store panel is up, the choice is settled and further star presses are ignored.
    if (GameObject* f = finalPanel.get(); f && f->activeSelf()) return;
    int n = -1;
    const std::string& name = star->name;
    // The star's object name is its index and must be a number from end to end: "3" gives 3, while
    // "3a" or an empty name returns below and keeps the earlier choice.
    auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    if (ec != std::errc() || p != name.data() + name.size()) return;
    index = n;
    // Stars light up to and including the index: a press on "2" lights 0, 1 and 2 and dims 3 and
    // 4.
    for (size_t i = 0; i < stars.size(); ++i)
        if (UISprite* s = stars[i].get()) s->spriteName = static_cast<int>(i) <= index ? activeStar : passiveStar;
    if (UIButton* b = submitButton.get()) b->setIsEnabled(true);
}

void NativeAndroidRateDialogListener::submitBtnClicked() {
    // The index counts from 0, so "2", the third star, just closes the dialog, while "3", the
    // fourth, goes on to the store panel.
    if (index < kStoreThreshold) {
        laterBtnClicked();
        return;
    }
    if (UILabel* d = description.get()) d->setText("RATE GAME IN PLAY STORE");
    if (GameObject* p = initialPanel.get()) p->SetActive(false);
    if (GameObject* p = finalPanel.get()) p->SetActive(true);
}

void NativeAndroidRateDialogListener::rateInStoreClicked() {
    AndroidNativeConstants::openStorePage(AdConstants::packageName);
    AnalyticsManager::Instance()->miniEvents("Rate", "Visited Store");
    AdConstants::userHasRatedApp();
    // Shares the plain way out, so time runs again and the dialog is gone when the player returns
    // from the store.
    laterBtnClicked();
}

void NativeAndroidRateDialogListener::laterBtnClicked() {
    kit::resumeTime();
    Destroy(transform().root()->gameObject());
}

void NativeAndroidRateDialogListener::registerTemplate() {
    Resources::registerTemplate(kTemplate, [](GameObject& root) {
        // The dialog outlives a scene load, so the stopped time scale keeps an owner that can
        // restore it.
        DontDestroyOnLoad(&root);
        root.AddComponent<UIRoot>();
        auto* d = root.AddComponent<NativeAndroidRateDialogListener>();
        UISprite* shade = ui::makeSprite(&root, "Shade", "White", {1920, 1080}, {0, 0}, 160);
        shade->setColor({0, 0, 0, 0.6f});
        ui::addTouchTarget(shade->gameObject(), {1920, 1080});
        GameObject* body = ui::makeSprite(&root, "Body", "Panel", {1000, 620}, {0, 0}, 161)->gameObject();
        // A solid backing in the panel's colour: nothing behind shows through the text.
        ui::makeSprite(body, "Backing", "White", {972, 592}, {0, 0}, 160)->setColor({0.06f, 0.09f, 0.16f, 1.0f});
        ui::makeSprite(body, "GameIcon", "Circle", {120, 120}, {0, 220}, 162);
        d->description = Handle<UILabel>(ui::makeLabel(body, "Description", Captions::text(Captions::kEnjoyingCourtvaleRateIt), 46, {0, 120}, 162));
        GameObject* initial = ui::makeObject(body, "InitialPanel");
        for (int i = 0; i < 5; ++i) {
            // The name is what starsClicked parses, so it must stay the bare index. Buttons stand
            // 140 apart and centred: x runs from -280 for star 0 to 280 for star 4.
            UIButton* b = ui::makeButton(initial, std::to_string(i), "White", {120, 120}, {-280.0f + 140.0f * i, 0}, {}, 163);
            GameObject* go = b->gameObject();
            // The button's own sprite is made invisible and serves as the touch area; the child
            // star is what the player sees.
            go->GetComponent<UISprite>()->setAlpha(0.0f);
            b->onClick.add([d, go] { d->starsClicked(go); });
            // The star is its own widget: a button repaints its own sprite on every touch.
            d->stars.push_back(Handle<UISprite>(ui::makeSprite(go, "Star", d->passiveStar, {110, 110}, {0, 0}, 164)));
        }
        UIButton* submit = ui::makeButton(initial, "SubmitButton", "ButtonGreen", {340, 100}, {180, -200}, [d] { d->submitBtnClicked(); }, 163);
        ui::makeLabel(submit->gameObject(), "Label", "SUBMIT", 44, {0, 0}, 164);
        // Stays disabled until starsClicked accepts a star, so a submit normally has an index of 0
        // or more.
        submit->setIsEnabled(false);
        d->submitButton = Handle<UIButton>(submit);
        UIButton* later = ui::makeButton(initial, "LaterButton", "Button", {340, 100}, {-180, -200}, [d] { d->laterBtnClicked(); }, 163);
        ui::makeLabel(later->gameObject(), "Label", "LATER", 44, {0, 0}, 164);
        GameObject* final = ui::makeObject(body, "FinalPanel");
        UIButton* rate = ui::makeButton(final, "RateInStoreButton", "ButtonGreen", {420, 100}, {180, -200}, [d] { d->rateInStoreClicked(); }, 163);
        ui::makeLabel(rate->gameObject(), "Label", "RATE NOW", 44, {0, 0}, 164);
        UIButton* later2 = ui::makeButton(final, "LaterButton", "Button", {340, 100}, {-180, -200}, [d] { d->laterBtnClicked(); }, 163);
        ui::makeLabel(later2->gameObject(), "Label", "LATER", 44, {0, 0}, 164);
        // Start uses these two handles to show the first panel and hide the second.
        d->initialPanel = Handle<GameObject>(initial);
        d->finalPanel = Handle<GameObject>(final);
    });
}

void IOSRateMenuSupportManager::Start() { kit::stopTime(); }

void IOSRateMenuSupportManager::okButtonCLicked() {
    kit::resumeTime();
    // The component sits on the template's root, so destroying its own object removes the whole
    // notice.
    Destroy(gameObject());
}

void IOSRateMenuSupportManager::registerTemplate() {
    Resources::registerTemplate(kTemplate, [](GameObject& root) {
        root.AddComponent<UIRoot>();
        auto* m = root.AddComponent<IOSRateMenuSupportManager>();
        // The shade takes every touch: the screen behind waits with the game until OK.
        UISprite* shade = ui::makeSprite(&root, "Shade", "White", {1920, 1080}, {0, 0}, 160);
        shade->setColor({0, 0, 0, 0.6f});
        ui::addTouchTarget(shade->gameObject(), {1920, 1080});
        GameObject* body = ui::makeSprite(&root, "Body", "Panel", {900, 400}, {0, 0}, 161)->gameObject();
        ui::makeSprite(body, "Backing", "White", {872, 372}, {0, 0}, 160)->setColor({0.06f, 0.09f, 0.16f, 1.0f});
        ui::makeLabel(&root, "Text", Captions::text(Captions::kThankYouForRatingCourtvale), 44, {0, 60}, 162);
        UIButton* ok = ui::makeButton(&root, "OkButton", "ButtonGreen", {300, 100}, {0, -100}, [m] { m->okButtonCLicked(); }, 162);
        ui::makeLabel(ok->gameObject(), "Label", "OK", 44, {0, 0}, 163);
    });
}
