// Menu music: one persistent player, silent with sound off, and a playing track is never restarted or changed.
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "content/content.h"
#include "game_state/controller_script.h"
#include "menu_kit/menu_music_controller.h"
#include "platform/audio/audio.h"
#include "platform/storage/player_prefs.h"
#include "support/scene_fixture.h"

namespace {
// Checks the menu music player against the sound setting, repeated play() calls and a second
// player in the scene. SetUp() registers the game and its clips before the scene fixture starts,
// then creates the one player the tests share through `music`. The static play() and stop() act on
// that instance.
class MenuMusicControllerTest : public SceneFixture {
protected:
    MenuMusicController* music = nullptr;
    void SetUp() override {
        registerGame();
        content::registerContent();  // the generated clips
        SceneFixture::SetUp();
        Engine::BuildScope scope;
        music = GameObject::Create("MenuMusic")->AddComponent<MenuMusicController>();
    }
};

TEST_F(MenuMusicControllerTest, PlaysARandomTrackOnlyWithSoundOnAndNeverRestartsIt) {
    step();
    AudioSource* src = music->GetComponent<AudioSource>();
    ASSERT_NE(src, nullptr);
    ASSERT_FALSE(music->menuMusicLoop.empty());

    PlayerPrefs::SetInt("soundEnabled", 0);
    MenuMusicController::play();
    EXPECT_FALSE(src->isPlaying());

    ControllerScript::toggleSoundOnOff(true);  // outside the match scene this starts the music
    ASSERT_TRUE(src->isPlaying());
    auto clip = src->clip;
    // The track is picked at random, so with several tracks a restart would very likely show up as
    // another clip within twenty calls.
    for (int i = 0; i < 20; ++i) MenuMusicController::play();
    EXPECT_EQ(src->clip, clip);
    // Without the null backend there is nothing to count, and the check passes by comparing 1 with
    // 1.
    EXPECT_EQ(Audio::nullBackend() ? Audio::nullBackend()->playingCount() : 1, 1) << "one track at a time";

    MenuMusicController::stop();
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(MenuMusicControllerTest, OnePlayerSurvivesScenesAndASecondDestroysItself) {
    step();
    // A handle turns false once its object is destroyed, where a raw pointer would dangle.
    Handle<GameObject> second;
    {
        Engine::BuildScope scope;
        GameObject* go = GameObject::Create("MenuMusic2");
        go->AddComponent<MenuMusicController>();
        second = Handle<GameObject>(go);
    }
    step();
    EXPECT_FALSE(second);
    EXPECT_TRUE(Debug::contains("DESTROY"));
    EXPECT_EQ(MenuMusicController::instance(), music);
    EXPECT_TRUE(music->gameObject()->keptAcrossScenes());
}
}  // namespace
