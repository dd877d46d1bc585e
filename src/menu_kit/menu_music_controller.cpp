// The persistent menu music player: one instance, a random track, never restarted while one plays.
#include "menu_kit/menu_music_controller.h"

#include <string>

#include "game_state/controller_script.h"
#include "platform/audio/audio.h"
#include "game_state/screen_paths.h"

// Keeps one music player alive across scene loads and starts a random track on request. Awake
// claims the single instance, makes sure there is an audio source, loads the tracks and opens the
// loading menu if its template is registered. The static play and stop forward to that instance,
// and a track starts only with sound on and nothing playing.
void MenuMusicController::Awake() {
    if (!claimSingleInstance(mInstance, this)) return;
    DontDestroyOnLoad(gameObject());
    if (!GetComponent<AudioSource>()) {
        auto* src = gameObject()->AddComponent<AudioSource>();
        src->playOnAwake = false;
        // A track plays on for as long as the menus stay open.
        src->loop = true;
    }
    if (menuMusicLoop.empty())
        for (int i = 1; i <= 3; ++i)
            if (auto c = Resources::Load<AudioClip>("menu_music_" + std::to_string(i))) menuMusicLoop.push_back(std::move(c));
    if (Resources::hasTemplate(ScreenPaths::kLoadingMenu)) Resources::Instantiate(ScreenPaths::kLoadingMenu);
}

AudioSource* MenuMusicController::source() { return GetComponent<AudioSource>(); }

void MenuMusicController::playTrack() {
    if (!ControllerScript::isSoundOn()) return;
    AudioSource* src = source();
    if (!src || menuMusicLoop.empty()) return;
    // Both ends count: three tracks give 0 to 2. The empty check above rules out an upper bound of
    // -1.
    int i = Random::RangeInclusive(0, static_cast<int>(menuMusicLoop.size()) - 1);
    if (src->isPlaying()) return;
    src->clip = menuMusicLoop[static_cast<size_t>(i)];
    src->Play();
}

void MenuMusicController::stopTrack() {
    if (AudioSource* src = source()) src->Stop();
}

void MenuMusicController::play() {
    if (auto* m = instance()) m->playTrack();
}

void MenuMusicController::stop() {
    if (auto* m = instance()) m->stopTrack();
}
