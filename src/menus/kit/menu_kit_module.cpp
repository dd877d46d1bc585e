// The menu music player's reset, and the sound setting's reach into it.
#include "menus/kit/menu_kit_module.h"

#include "game_state/sound_hooks.h"
#include "menus/kit/menu_music_controller.h"
#include "platform/core/statics.h"

void registerMenuKit() {
    static bool done = false;
    if (done) return;
    done = true;
    StaticResets::add(&MenuMusicController::resetStatics);
    SoundHooks::menuMusic = [](bool play) {
        if (play) MenuMusicController::play();
        else MenuMusicController::stop();
    };
}
