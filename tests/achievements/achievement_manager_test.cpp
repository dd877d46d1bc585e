// Achievements: a report unlocks once, each unlock raises level and count, and the design events go out in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/tally_manager.h"
#include "app/game_setup.h"
#include "achievements/achievement_manager.h"
#include "game_state/controller_script.h"
#include "platform/storage/player_prefs.h"
#include "support/scene_fixture.h"

namespace {
using A = AchievementManager::AchievementNames;

// The sink keeps just the event names, in the order they were sent, and drops the second argument.
// A test can then compare the whole list at once, which also catches extra events and a wrong
// order.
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
    // A fresh player is at level 1 with nothing unlocked, so through reports alone the level stays
    // one above the count.
    EXPECT_EQ(AchievementManager::getPlayerLevel(), 1);
    EXPECT_EQ(AchievementManager::getTotalNumberOfAchievementsUnlocked(), 0);
    for (int i = 0; i < AchievementManager::kAchievementCount; ++i)
        EXPECT_FALSE(AchievementManager::IsAchievementUnlock(static_cast<A>(i))) << i;

    AchievementManager::reportAchievement(A::DRAWAMATCH);
    // The repeated report must leave no trace: the list below holds the three events of a single
    // unlock, not six.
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

// A stored 2 still counts as locked, and reporting the achievement then unlocks it as if nothing
// had been stored, raising the level from 1 to 2.
TEST_F(AchievementManagerTest, OnlyExactlyOneCountsAsUnlocked) {
    PlayerPrefs::SetInt("MAKE7GOALS", 2);
    EXPECT_FALSE(AchievementManager::IsAchievementUnlock(A::MAKE7GOALS));
    AchievementManager::reportAchievement(A::MAKE7GOALS);
    EXPECT_TRUE(AchievementManager::IsAchievementUnlock(A::MAKE7GOALS));
    EXPECT_EQ(AchievementManager::getPlayerLevel(), 2);
}
}  // namespace

namespace {
// Wins, losses and draws in a row, as the match end records them: the won counter first, then the result.
TEST_F(AchievementManagerTest, WinsInARowAndInAllEarnTheirAchievementsOnce) {
    enum R { W, L, D };
    struct Case {
        std::vector<R> results;
        int streak;
        bool fiveInARow, tenInAll;
    };
    // `streak` is the run at the end of the results, not the longest one: four wins, a loss and a
    // win give 1. In the fifth case 4 + 6 wins make ten in all, though the run is only 6.
    const Case cases[] = {
        {{W, W, W, W}, 4, false, false},
        {{W, W, W, W, W}, 5, true, false},
        {{W, W, D, W, W, W}, 5, true, false},           // a draw keeps the streak
        {{W, W, W, W, L, W}, 1, false, false},          // a loss ends it
        {{W, W, W, W, L, W, W, W, W, W, W}, 6, true, true},  // the tenth win, streak or not
        {{W, W, W, W, W, W, W, W, W, W, W, W}, 12, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.results.size());
        // The cases share one test, so the stored streak, unlocks and level must be wiped before
        // each, or one case's wins would count towards the next.
        PlayerPrefs::DeleteAll();
        for (R r : c.results) {
            // The win is counted before the result is recorded, so the total already includes this
            // match when the tenth win is judged.
            if (r == W) ControllerScript::recordAMatchWon();
            ControllerScript::recordAMatchComplete();
            // A draw passes false for both flags, which neither lengthens nor ends the streak.
            AchievementManager::recordMatchResult(r == W, r == L);
        }
        EXPECT_EQ(AchievementManager::getWinStreak(), c.streak);
        // The stored number is checked beside the getter, so a streak held only in memory would
        // fail.
        EXPECT_EQ(PlayerPrefs::GetInt(AchievementManager::kWinStreakKey), c.streak) << "stored";
        EXPECT_EQ(AchievementManager::IsAchievementUnlock(A::WIN5CONTINOUSMATHCES), c.fiveInARow);
        EXPECT_EQ(AchievementManager::IsAchievementUnlock(A::WIN10MATCHES), c.tenInAll);
        // Twelve straight wins go past both five and ten and keep going, yet the level must be
        // exactly 1 + 1 + 1 = 3: matches beyond a threshold earn nothing more.
        EXPECT_EQ(AchievementManager::getPlayerLevel(), 1 + int(c.fiveInARow) + int(c.tenInAll)) << "once each";
    }
}
}  // namespace
