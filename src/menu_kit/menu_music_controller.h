// The one persistent player of the menu tracks: a random track starts when asked, unless one is playing.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/core.h"

struct AudioClip;
class AudioSource;

class MenuMusicController : public Behaviour {
public:
    static inline Handle<MenuMusicController> mInstance;
    static MenuMusicController* instance() { return mInstance.get(); }

    std::vector<std::shared_ptr<AudioClip>> menuMusicLoop;

    void Awake() override;

    // Instance operations; the static forms act on the registered player and do nothing without one.
    void playTrack();
    void stopTrack();
    static void play();
    static void stop();

    static void resetStatics() { mInstance.reset(); }

private:
    AudioSource* source();
};
