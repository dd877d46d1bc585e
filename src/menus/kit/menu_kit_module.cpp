// The menu music player's reset, and the sound setting's reach into it.
#include "menus/kit/menu_kit_module.h"

#include "game_state/sound_hooks.h"
#include "menus/kit/alert_dialog_manager.h"
#include "menus/kit/coins_alert_menu_listener.h"
#include "menus/kit/dialog_templates.h"
#include "menus/kit/menu_music_controller.h"
#include "menus/kit/screen_kit.h"
#include "menus/kit/toast_dialog_manager.h"
#include "menus/tutorial/tutor_guide_menu_manager.h"
#include "platform/core/statics.h"

// Connects the menu kit to the rest of the game: static resets, the tutorial guide's hooks, the
// dialog templates and the music hook. The done flag lets several callers run it, while each reset
// is added only once.
void registerMenuKit() {
    static bool done = false;
    if (done) return;
    done = true;
    StaticResets::add(&MenuMusicController::resetStatics);
    StaticResets::add(&MenuScreen::resetStatics);
    StaticResets::add(&AlertDialogManager::resetStatics);
    StaticResets::add(&TutorGuideMenuManager::resetStatics);
    TutorGuideMenuManager::installHooks();
    registerDialogTemplates();
    // The lambda captures nothing, so the hook stays valid after this function returns.
    SoundHooks::menuMusic = [](bool play) {
        if (play) MenuMusicController::play();
        else MenuMusicController::stop();
    };
}
