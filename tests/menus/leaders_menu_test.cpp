// LEADERS: the records screen reads the stored counters; the records it keeps keep their best.
#include <gtest/gtest.h>

#include "achievements/achievement_manager.h"
#include "game_state/controller_script.h"
#include "support/menu_fixture.h"
#include "menus/leaders_menu.h"

namespace {
// The tests write counters through the preferences, Records and AchievementManager, then read the
// result back from the screen's labels or the store.
class LeadersMenuTest : public MenuFixture {
protected:
    // row("Wins") reads the label at LeadersMenu(Clone)/Records/Wins/Value.
    std::string row(const char* name) { return text(std::string("LeadersMenu(Clone)/Records/") + name + "/Value"); }
};

TEST_F(LeadersMenuTest, TheMainMenusLeadersOpensTheRecordsReadFromTheStoredCounters) {
    ControllerScript::playedFirstTime();
    Resources::Instantiate("Menus/MainMenu");
    stepSeconds(0.8f);
    ASSERT_TRUE(click("MainMenu(Clone)/SmallButtons/LeaderboardButton"));
    step(2);
    // A fresh store: nothing played, no league finished.
    EXPECT_EQ(row("Matches"), "0");
    // With no finish stored the row shows a dash, not a place.
    EXPECT_EQ(row("BestLeague"), "-");
    ASSERT_TRUE(click("LeadersMenu(Clone)/BackButton"));
    step();
    EXPECT_TRUE(alive("MainMenu(Clone)"));
    EXPECT_EQ(MenuManager::state, MenuManager::MenuState::MAIN_MENU);

    // Written straight to the store, as the screen is opened afresh below to read it. The best
    // streak of 4 differs from the running one of 2, so showing the wrong counter fails.
    PlayerPrefs::SetInt("MatchedPlayed", 12);
    PlayerPrefs::SetInt("MatchedWon", 7);
    PlayerPrefs::SetInt(AchievementManager::kBestWinStreakKey, 4);
    PlayerPrefs::SetInt(AchievementManager::kWinStreakKey, 2);
    Records::titleWon();
    Records::titleWon();
    Records::leagueFinished(5);
    // The lower place is the better one: 5, then 3, then 7 leaves 3, shown as "3rd".
    Records::leagueFinished(3);
    Records::leagueFinished(7);  // a worse finish keeps the best
    Resources::Instantiate(LeadersMenuListener::kPath);
    step(2);
    EXPECT_EQ(row("Matches"), "12");
    EXPECT_EQ(row("Wins"), "7");
    EXPECT_EQ(row("BestStreak"), "4");
    EXPECT_EQ(row("Titles"), "2");
    EXPECT_EQ(row("BestLeague"), "3rd");
}

TEST_F(LeadersMenuTest, TheBestRunOfWinsOutlivesTheRunAndPlacesReadAsPlaces) {
    // Three wins, a loss and a win: the best run stays 3 while the current one starts again at 1.
    for (int i = 0; i < 3; ++i) AchievementManager::recordMatchResult(true, false);
    AchievementManager::recordMatchResult(false, true);
    AchievementManager::recordMatchResult(true, false);
    EXPECT_EQ(PlayerPrefs::GetInt(AchievementManager::kBestWinStreakKey, 0), 3);
    EXPECT_EQ(AchievementManager::getWinStreak(), 1);
    // 11, 12 and 13 take "th" despite their last digit, while 21 goes back to "st"; 0 stands for
    // no finish.
    const std::pair<int, const char*> places[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"},
                                                  {12, "12th"}, {13, "13th"}, {21, "21st"}, {0, "-"}};
    for (const auto& [n, name] : places) EXPECT_EQ(Records::placeName(n), name);
}
}  // namespace
