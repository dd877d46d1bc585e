// The match sounds: one manager, the crowd source of the mode, the sound setting, and every basket clip reachable.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/game_setup.h"
#include "content/content.h"
#include "game_state/game_mode_manager.h"
#include "game_state/controller_script.h"
#include "match/presentation/sound_effect_manager.h"
#include "platform/audio/audio.h"
#include "platform/storage/player_prefs.h"
#include "support/scene_fixture.h"

namespace {
// Builds one SoundEffectManager for a chosen mode and checks it in two ways: the crowd through its
// sources' isPlaying, the one-shots through the clip names the null backend records. Each test
// calls build before it touches sounds, which is null until then.
class SoundEffectManagerTest : public SceneFixture {
protected:
    SoundEffectManager* sounds = nullptr;
    void SetUp() override {
        registerGame();
        content::registerContent();  // the generated clips
        SceneFixture::SetUp();
        Audio::setBackend(nullptr);
    }
    void build(GameMode mode) {
        // The mode must be set before the manager exists, because the crowd starts during the
        // build and its step, with no call from the test.
        GameModeManager::mode = mode;
        {
            Engine::BuildScope scope;
            sounds = GameObject::Create("Sounds")->AddComponent<SoundEffectManager>();
        }
        step();
    }
    // A multiset keeps repeats, so a test can tell one play of a clip from two.
    std::multiset<std::string> played() const {
        std::multiset<std::string> out;
        for (const auto& p : Audio::nullBackend()->played()) out.insert(p.clip);
        return out;
    }
};

TEST_F(SoundEffectManagerTest, CrowdOfTheModePlaysAndStops) {
    for (GameMode mode : {GameMode::QUICK_MATCH, GameMode::KNOCKOUT}) {
        // Clears the previous mode's manager; a new one beside it would destroy itself as the
        // second.
        Engine::get().reset();
        StaticResets::resetAll();
        build(mode);
        const bool quick = mode == GameMode::QUICK_MATCH;
        AudioSource* playing = quick ? sounds->QuickModeSoundPlayer.get() : sounds->InMatchCrowdSoundPlayer.get();
        AudioSource* silent = quick ? sounds->InMatchCrowdSoundPlayer.get() : sounds->QuickModeSoundPlayer.get();
        ASSERT_TRUE(playing && silent);
        EXPECT_TRUE(playing->isPlaying()) << GameModeManager::modeName(mode);
        EXPECT_FALSE(silent->isPlaying());

        // Stopping works whatever the setting.
        PlayerPrefs::SetInt("soundEnabled", 0);
        sounds->stopCrowdSound();
        EXPECT_FALSE(playing->isPlaying());
        sounds->playCrowdSound();
        EXPECT_FALSE(playing->isPlaying()) << "nothing starts with sound off";
    }
}

TEST_F(SoundEffectManagerTest, OneShotsObeyTheSoundSettingAndEveryBasketClipCanPlay) {
    build(GameMode::KNOCKOUT);
    ASSERT_GE(sounds->goalSoundClip.size(), 2u);
    // Drops anything recorded during the build, so the empty check below covers just the three
    // calls.
    Audio::nullBackend()->clearRecord();
    PlayerPrefs::SetInt("soundEnabled", 0);
    sounds->playWhistleSound();
    sounds->playTackleSound();
    sounds->playGoalSound();
    EXPECT_TRUE(played().empty());

    PlayerPrefs::SetInt("soundEnabled", 1);
    // The same manager plays now, so a changed setting takes effect without a rebuild.
    sounds->playWhistleSound();
    sounds->playTackleSound();
    EXPECT_EQ(played().count(sounds->whistleSoundClip->name), 1u);
    EXPECT_EQ(played().count(sounds->playerTackleSound->name), 1u);

    // Enough calls even for a random pick: with ten equally likely clips, a given one would be
    // missed with chance 0.9^200, under one in a billion.
    for (int i = 0; i < 200; ++i) sounds->playGoalSound();
    const auto heard = played();
    for (const auto& clip : sounds->goalSoundClip) EXPECT_GT(heard.count(clip->name), 0u) << clip->name;
}

TEST_F(SoundEffectManagerTest, ASecondManagerDestroysItself) {
    build(GameMode::KNOCKOUT);
    GameObject* second = nullptr;
    {
        Engine::BuildScope scope;
        second = GameObject::Create("Sounds2");
        second->AddComponent<SoundEffectManager>();
    }
    // Taken before the step, since the raw pointer may dangle after it; the handle turns false
    // once its object is destroyed.
    Handle<GameObject> h(second);
    step();
    EXPECT_TRUE(Debug::contains("DESTROY"));
    EXPECT_FALSE(h);
    EXPECT_EQ(SoundEffectManager::instance(), sounds);
}
}  // namespace
