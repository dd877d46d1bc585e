// Achievements: a report unlocks once, each unlock raises level and count, and the design events go out in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/tally_manager.h"
#include "app/game_setup.h"
#include "achievements/achievement_manager.h"
#include "platform/storage/player_prefs.h"
#include "support/scene_fixture.h"

namespace {
using A = AchievementManager::AchievementNames;

class AchievementManagerTest : public SceneFixture {
protected:
    std::vector<std::string> events;
    void SetUp() override {
        registerGame();
        SceneFixture::SetUp();
        TallyManager::sink = [this](const std::string& n, const std::string&) { events.push_back(n); };
    }
};

TEST_F(AchievementManagerTest, AReportUnlocksOnceAndRaisesTheLevelOnce) {
    EXPECT_EQ(AchievementManager::getPlayerLevel(), 1);
    EXPECT_EQ(AchievementManager::getTotalNumberOfAchievementsUnlocked(), 0);
    for (int i = 0; i < AchievementManager::kAchievementCount; ++i)
        EXPECT_FALSE(AchievementManager::IsAchievementUnlock(static_cast<A>(i))) << i;

    AchievementManager::reportAchievement(A::DRAWAMATCH);
    AchievementManager::reportAchievement(A::DRAWAMATCH);
    EXPECT_TRUE(AchievementManager::IsAchievementUnlock(A::DRAWAMATCH));
    EXPECT_EQ(PlayerPrefs::GetInt("DRAWAMATCH"), 1);
    EXPECT_EQ(AchievementManager::getPlayerLevel(), 2);
    EXPECT_EQ(AchievementManager::getTotalNumberOfAchievementsUnlocked(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"playerlevel:2", "Number of acheivements unlocked : 1",
                                                "achievementsUnlock:DRAWAMATCH"}));
    EXPECT_TRUE(Debug::contains("UNLOCK ACHIEVEMENT  DRAWAMATCH"));

    // The raw unlock does not check: a second call steps again.
    AchievementManager::UnlockAchievement(A::DRAWAMATCH);
    EXPECT_EQ(AchievementManager::getPlayerLevel(), 3);
    EXPECT_EQ(AchievementManager::getTotalNumberOfAchievementsUnlocked(), 2);
}

TEST_F(AchievementManagerTest, OnlyExactlyOneCountsAsUnlocked) {
    PlayerPrefs::SetInt("MAKE7GOALS", 2);
    EXPECT_FALSE(AchievementManager::IsAchievementUnlock(A::MAKE7GOALS));
    AchievementManager::reportAchievement(A::MAKE7GOALS);
    EXPECT_TRUE(AchievementManager::IsAchievementUnlock(A::MAKE7GOALS));
    EXPECT_EQ(AchievementManager::getPlayerLevel(), 2);
}
}  // namespace
