// The match session: team lookup by region, the manager's advice after a match, sound toggles in the match, settings.
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "content/content.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "game_state/controller_script.h"
#include "match/presentation/sound_effect_manager.h"
#include "menu_kit/menu_music_controller.h"
#include "platform/audio/audio.h"
#include "platform/storage/player_prefs.h"
#include "support/scene_fixture.h"

namespace {
// Checks the session state behind ControllerScript: team names, advice, sound and stored settings.
// The content is registered before the base fixture sets up. A test then writes the globals that
// the call reads, makes the call and compares the result, so the order of write and call matters.
// The scene tests load Basket_Match first, because they look at objects that live there.
class ControllerScriptTest : public SceneFixture {
protected:
    void SetUp() override {
        registerGame();
        content::registerContent();  // the generated clips
        SceneFixture::SetUp();
    }
};

TEST_F(ControllerScriptTest, TeamNameByRegionAndIndex) {
    struct Case {
        const char* region;
        int index;
        const char* name;
    };
    // League2 marks the edge of a list: index 6 still has a name and 7 is one past it. The lower
    // case "america" uses index 1, which lies inside the list for "America", so only the spelling
    // of the region can make that result empty.
    const Case cases[] = {
        {"America", 7, "Brazil"},    {"America", 0, "Venezuela"}, {"Africa", 6, "Ivory Coast"},
        {"Asia", 11, "Thailand"},    {"Oceania", 0, "Newzealand"}, {"Europe", 4, "France"},
        {"League", 11, "6ERS"},      {"League2", 6, "LOS"},
        // Outside the list or an unknown region: no name, and nothing read past the end.
        {"League2", 7, ""},          {"America", 9, ""},           {"Europe", -1, ""},
        {"america", 1, ""},          {"Mars", 0, ""},
    };
    for (const auto& c : cases) {
        // The lookup takes just the index and finds the region in this global, so it has to be set
        // before each call.
        GameConstants::selectedContinent = c.region;
        EXPECT_EQ(ControllerScript::getTeamNameInt(c.index), c.name) << c.region << " " << c.index;
    }
}

TEST_F(ControllerScriptTest, AdviceFollowsTheRunOfLossesAndAWinResetsIt) {
    using W = GameConstants::Winner;
    struct Step {
        W result;
        const char* advice;
    };
    const char* first = "Its a first loss, lets check out team line up";
    const char* worry = "Its a worry time,Substitute Player by best skilled players";
    const char* three = "Its been 3 defeats in a row, We have to change our strategy now";
    const char* train = "Train players to enhance their skills";
    const char* tired = "Your team players look tired, lets substitute them";
    // A draw counts as a loss here.
    const Step steps[] = {{W::DRAW, first}, {W::DRAW, worry}, {W::PLAYER, tired}, {W::AI, first},
                          {W::AI, worry},   {W::AI, three},   {W::AI, worry},     {W::AI, worry},
                          {W::AI, three},   {W::AI, train},   {W::AI, train},     {W::PLAYER, tired}};
    int n = 0;
    for (const auto& s : steps) {
        GameConstants::winner = s.result;
        ControllerScript::lineUpMenuCalled();
        EXPECT_EQ(GameConstants::managerAdvice, s.advice) << "step " << n;
        ++n;
    }
    // The last step is a win, so the run of eight losses before it must be back at zero, and the
    // tired flag goes with the advice given after a win.
    EXPECT_EQ(GameConstants::totalConsecutiveLoses, 0);
    EXPECT_TRUE(ControllerScript::isTeamTired);
}

TEST_F(ControllerScriptTest, TheMatchEndOpensTheHeaderAndTheLineUpInTheMatchScene) {
    SceneManager::LoadSceneNow(SceneManager::buildIndexOf("Basket_Match"));
    ControllerScript::lineUpMenuCalled();
    step();
    // The menus open on top of the match: the active scene must not change.
    EXPECT_EQ(SceneManager::activeSceneName(), "Basket_Match");
    EXPECT_NE(GameObject::Find("PlayerLineUpMenu(Clone)"), nullptr);
    EXPECT_NE(GameObject::FindWithTag("HeaderMenu"), nullptr);
}

TEST_F(ControllerScriptTest, SoundToggleInTheMatchDrivesCrowdAndMenuMusic) {
    GameModeManager::mode = GameMode::KNOCKOUT;
    SceneManager::LoadSceneNow(SceneManager::buildIndexOf("Basket_Match"));
    MenuMusicController* music = nullptr;
    {
        Engine::BuildScope scope;
        // Adds a manager only if the scene has not brought one, so that there are not two of them.
        if (!SoundEffectManager::instance()) GameObject::Create("Sounds")->AddComponent<SoundEffectManager>();
        music = GameObject::Create("MenuMusic")->AddComponent<MenuMusicController>();
    }
    step();
    SoundEffectManager* sounds = SoundEffectManager::instance();
    ASSERT_NE(sounds, nullptr);
    AudioSource* crowd = sounds->InMatchCrowdSoundPlayer.get();
    ASSERT_NE(crowd, nullptr);
    AudioSource* menu = music->GetComponent<AudioSource>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(crowd->isPlaying()) << "the crowd starts with the match";

    // Both sources must be playing before the toggle, or the checks for silence below would prove
    // nothing.
    MenuMusicController::play();
    ASSERT_TRUE(menu->isPlaying());
    ControllerScript::toggleSoundOnOff(false);
    EXPECT_FALSE(ControllerScript::isSoundOn());
    EXPECT_FALSE(crowd->isPlaying());
    EXPECT_FALSE(menu->isPlaying());

    ControllerScript::toggleSoundOnOff(true);
    EXPECT_TRUE(ControllerScript::isSoundOn());
    EXPECT_TRUE(crowd->isPlaying());
    EXPECT_FALSE(menu->isPlaying()) << "in the match only the crowd comes back";
}

TEST_F(ControllerScriptTest, SettingsReadOnlyExactlyOneAsOn) {
    ControllerScript::AutoReplayOnOff(1);
    EXPECT_TRUE(ControllerScript::isAutoReplayEnabled());
    // Starting from on, a 2 has to switch the setting off; a plain test for non-zero would leave
    // it on.
    ControllerScript::AutoReplayOnOff(2);
    EXPECT_FALSE(ControllerScript::isAutoReplayEnabled());
    ControllerScript::ReplayCastOnOff(0);
    EXPECT_FALSE(ControllerScript::isReplayCastOn());

    ControllerScript::recordAMatchComplete();
    ControllerScript::recordAMatchComplete();
    ControllerScript::recordAMatchWon();
    // Played and won are counted apart: recording the win leaves the played count at 2.
    EXPECT_EQ(ControllerScript::totalNumberOfMatchesPlayed(), 2);
    EXPECT_EQ(ControllerScript::totalNumberOfMatchesWon(), 1);

    // A match length outside 1..5 would stop or reverse the clock: it reads as the default.
    for (int stored : {0, 6, -2}) {
        ControllerScript::setGamePlayTimeFactor(stored);
        EXPECT_EQ(ControllerScript::getGamePlayTimeFactor(), 3) << stored;
    }
    // 5 is the upper limit and still valid, while 6 above fell back to 3.
    ControllerScript::setGamePlayTimeFactor(5);
    EXPECT_EQ(ControllerScript::getGamePlayTimeFactor(), 5);
}
}  // namespace
