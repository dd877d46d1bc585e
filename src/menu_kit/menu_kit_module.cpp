// The menu music player's reset, and the sound setting's reach into it.
#include "menu_kit/menu_kit_module.h"

#include "game_state/sound_hooks.h"
#include "menu_kit/alert_dialog_manager.h"
#include "menu_kit/coins_alert_menu_listener.h"
#include "menu_kit/dialog_templates.h"
#include "menu_kit/menu_music_controller.h"
#include "menu_kit/native_android_rate_dialog_listener.h"
#include "menu_kit/screen_kit.h"
#include "menu_kit/toast_dialog_manager.h"
#include "menu_kit/tutorial/tutor_guide_menu_manager.h"
#include "platform/core/statics.h"

// Wires the menu kit into the engine: the rate and shared dialog templates, the static resets, the
// tutorial hooks and the sound hook that drives the menu music. A static flag makes every later
// call return at once, so nothing is registered twice.
void registerMenuKit() {
    static bool done = false;
    if (done) return;
    done = true;
    NativeAndroidRateDialogListener::registerTemplate();
    IOSRateMenuSupportManager::registerTemplate();
    StaticResets::add(&MenuMusicController::resetStatics);
    StaticResets::add(&MenuScreen::resetStatics);
    StaticResets::add(&AlertDialogManager::resetStatics);
    StaticResets::add(&TutorGuideMenuManager::resetStatics);
    TutorGuideMenuManager::installHooks();
    registerDialogTemplates();
    // The player is looked up when the hook fires, so it may be set before one exists.
    SoundHooks::menuMusic = [](bool play) {
        if (play) MenuMusicController::play();
        else MenuMusicController::stop();
    };
}
