// The first-time flags: the first session ends when the application quits; the first completed match is marked once.
#include <gtest/gtest.h>

#include "analytics/tally_manager.h"
#include "app/game_setup.h"
#include "support/scene_fixture.h"

namespace {
class TallyManagerTest : public SceneFixture {
protected:
    void SetUp() override {
        // Runs ahead of the base SetUp, so the game's registrations are in place when the fixture
        // sets up its world.
        registerGame();
        SceneFixture::SetUp();
    }
};

TEST_F(TallyManagerTest, FirstSessionEndsAtQuitAndResetStartsAgain) {
    {
        // Object and component are made inside one build scope, which the inner block closes
        // before the first frame.
        Engine::BuildScope scope;
        GameObject::Create("Tally")->AddComponent<TallyManager>();
    }
    step();
    EXPECT_TRUE(TallyManager::isUserPlayingFirstTime());
    EXPECT_TRUE(TallyManager::isUserCompleteingMatchFirstTime());

    // No flag is set directly here; the quit message alone must end the first session.
    Engine::get().sendApplicationQuit();
    EXPECT_FALSE(TallyManager::isUserPlayingFirstTime());
    TallyManager::userCompleteingMatchFirstTime();
    EXPECT_FALSE(TallyManager::isUserCompleteingMatchFirstTime());

    // Despite its name this brings back both flags, the completed match included.
    TallyManager::resetUserPlayingFirstTime();
    EXPECT_TRUE(TallyManager::isUserPlayingFirstTime());
    EXPECT_TRUE(TallyManager::isUserCompleteingMatchFirstTime());
}
}  // namespace
