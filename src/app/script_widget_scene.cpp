// A small test screen for automation scripts: a label, buttons that change it and set preferences, a slider.
#include "platform/core/core.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/ui.h"
#include "game_state/pref_keys.h"
#include "content/captions.h"

void registerScriptScenes();

namespace {
void buildWidgetTestScene() {
    Engine::BuildScope scope;
    GameObject* root = ui::makeRoot("WidgetTest");
    GameObject* panel = ui::makeObject(root, "Panel");
    UILabel* label = ui::makeLabel(panel, "StatusLabel", Captions::text(Captions::kWaiting), 48, {0, 300});
    UISlider* slider = ui::makeSlider(panel, "VolumeSlider", "BtnOff", {600, 40}, {0, -200}, 0.5f);
    GameObject* done = ui::makeObject(panel, "DoneMark", {300, 0});
    done->SetActive(false);
    Handle<UILabel> labelRef = label;
    Handle<GameObject> doneRef = done;
    ui::makeButton(panel, "OkButton", "BtnOn", {300, 120}, {0, 0}, [labelRef, doneRef] {
        // Counts clicks in a preference so scripts can see a value survive in the store.
        int clicks = PlayerPrefs::GetInt(PrefKeys::kWidgetTestClicks, 0) + 1;
        PlayerPrefs::SetInt(PrefKeys::kWidgetTestClicks, clicks);
        PlayerPrefs::Save();
        if (labelRef) labelRef->setText("Clicked " + std::to_string(clicks));
        if (doneRef) doneRef->SetActive(true);
        Debug::Logf("widget test: ok clicked {} times", clicks);
    });
    slider->onChange.add([labelRef](float v) {
        if (labelRef) labelRef->setText("Volume " + std::to_string(static_cast<int>(v * 100.0f + 0.5f)));
    });
    // A cover that blocks the lower button, to show what a covered target reports.
    ui::makeButton(panel, "HiddenButton", "BtnOn", {300, 120}, {-600, 0}, [] { Debug::Log("widget test: hidden clicked"); }, 1);
    UISprite* cover = ui::makeSprite(panel, "Cover", "alert", {400, 200}, {-600, 0}, 5);
    ui::addTouchTarget(cover->gameObject(), {400, 200});
    UIInput* name = ui::makeInput(panel, "NameInput", "BtnOff", {500, 80}, {0, -380}, 40);
    name->characterLimit = 12;
    name->onSubmit.add([labelRef](const std::string& v) {
        PlayerPrefs::SetString(PrefKeys::kWidgetTestName, v);
        PlayerPrefs::Save();
        if (labelRef) labelRef->setText("Saved " + v);
    });
    // A writer that forgets to save: what a check of the saved store must catch.
    ui::makeButton(panel, "UnsavedButton", "BtnOff", {300, 120}, {600, 0}, [] {
        PlayerPrefs::SetInt(PrefKeys::kWidgetTestUnsaved, PlayerPrefs::GetInt(PrefKeys::kWidgetTestUnsaved, 0) + 1);
    });
    // Shown text comes from the preference a script may set first.
    ui::makeLabel(panel, "GreetingLabel", "Hello " + PlayerPrefs::GetString(PrefKeys::kWidgetTestName, "nobody"), 40, {0, 420});
}
}  // namespace

void registerScriptScenes() {
    static bool done = false;
    if (done) return;
    done = true;
    SceneManager::addScene("WidgetTestScene", buildWidgetTestScene);
}
