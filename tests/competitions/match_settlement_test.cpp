// A match's result, its statistics and its coins reach the store on disk the moment it ends, in one
// commit: closing the game on the line-up or the result screen loses none of it.
#include <gtest/gtest.h>

#include "achievements/achievement_manager.h"
#include "competitions/league/league_rules.h"
#include "competitions/results/match_end_menu_manager.h"
#include "game_state/competition_saves.h"
#include "game_state/controller_script.h"
#include "game_state/ko_game_constants.h"
#include "game_state/team_management_script.h"
#include "match/in_game_state_fixture.h"
#include "menu_kit/ui_counting_label_script.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/temp_dir.h"

namespace {
using G = GameConstants;
using Ach = AchievementManager::AchievementNames;

int onDisk(const std::string& key) {
    const auto v = PlayerPrefs::SavedValue(key);
    if (!v) return -1;
    const int* i = std::get_if<int>(&*v);
    return i ? *i : 0;
}

class Settlement : public InGameStateFixture {
protected:
    TempDir dir;
    void SetUp() override {
        InGameStateFixture::SetUp();
        DataFolder::set(dir.path);
        ASSERT_TRUE(PlayerPrefs::open(dir.path));
        G::mySelectedTeam = "Brazil";
        ControllerScript::team2 = 1;
        G::updateCoins(200);
    }
    void TearDown() override {
        PlayerPrefs::close();
        DataFolder::set("");
        InGameStateFixture::TearDown();
    }
    // Plays the court's match to its end with `own` : `other`; the round summary stays open, as
    // when the game is closed there or on the line-up after it.
    // `before` sets the holders up once the fresh court has reset them.
    void playMatch(GameMode mode, int own, int other, const std::function<void()>& before = {}) {
        freshCourt(mode);
        TeamManagementScript::NUMBER_OF_ROUNDS = 1;
        G::mySelectedTeam = "Brazil";
        ControllerScript::team2 = 1;
        if (before) before();
        step();
        game->score_local = own;
        game->score_visiting = other;
        const int rounds = mode == GameMode::QUICK_MATCH ? 1 : 4;
        for (int round = 1; round <= rounds; ++round) {
            playToRoundEnd(round);
            stepSeconds(10.1f);
            if (round < rounds) continueFromSummary();
        }
    }
    // What a fresh launch reads.
    void relaunch() {
        PlayerPrefs::close();
        StaticResets::resetAll();
        ASSERT_TRUE(PlayerPrefs::open(dir.path));
    }
};

TEST_F(Settlement, AQuickMatchsResultAndCoinsAreOnDiskWhenItEnds) {
    struct Case {
        int own, other, coins, won, drawn;
    };
    for (const Case& c : {Case{5, 3, 220, 1, 0}, Case{0, 0, 220, 0, 1}, Case{2, 6, 200, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.own) + "-" + std::to_string(c.other));
        PlayerPrefs::DeleteAll();
        G::updateCoins(200);
        playMatch(GameMode::QUICK_MATCH, c.own, c.other);
        EXPECT_EQ(onDisk("COINS_KEY"), c.coins);
        EXPECT_EQ(onDisk("MatchedPlayed"), 1);
        EXPECT_EQ(onDisk("MatchedWon"), c.won);
        EXPECT_EQ(onDisk("MatchesDrawn"), c.drawn);
        relaunch();
        // A goalless draw is a draw like any other.
        EXPECT_EQ(AchievementManager::IsAchievementUnlock(Ach::DRAWAMATCH), c.drawn == 1);
        EXPECT_EQ(G::getCoins(), c.coins);
    }
}

// The result screen shows what the match paid; opening it pays nothing more.
TEST_F(Settlement, TheResultScreenShowsWhatWasPaidAndPaysNothingMore) {
    playMatch(GameMode::QUICK_MATCH, 6, 2);
    ASSERT_NE(Resources::Instantiate(MatchEndMenuManager::kPath), nullptr);
    step(2);
    GameObject* label = GameObject::Find("MatchEndMenu_Quick(Clone)")->transform().Find("Panel/coinsEarn")->gameObject();
    EXPECT_EQ(label->GetComponent<UICountingLabelScript>()->endingValue, 20);
    EXPECT_EQ(onDisk("COINS_KEY"), 220);
    EXPECT_EQ(G::getCoins(), 220);
}

TEST_F(Settlement, AKnockoutWinStoresTheNextMatchAndTheTitleItsPrize) {
    playMatch(GameMode::KNOCKOUT, 8, 4, [] { koGameConstants::suddenDeathMatchNumber = 3; });
    EXPECT_EQ(onDisk("COINS_KEY"), 220);
    EXPECT_EQ(onDisk("SuddenDeathMatchNumber"), 4) << "a restart goes on with match 4, not match 1";
    EXPECT_EQ(onDisk("isSuddenMatchWinner"), 1);

    playMatch(GameMode::KNOCKOUT, 8, 8, [] { koGameConstants::suddenDeathMatchNumber = 8; });
    EXPECT_EQ(onDisk("COINS_KEY"), 220 + 20 + 150);
    EXPECT_EQ(MatchSettlement::last.title, "AMERICAN CHAMPION");
    relaunch();
    EXPECT_TRUE(AchievementManager::IsAchievementUnlock(Ach::WINKNOCKOUT));
}

TEST_F(Settlement, ALeagueRoundIsStoredWithItsCoinsOrNotAtAll) {
    G::tournamentPlayingTeams = LeagueRules::drawLeague("Brazil");
    G::tournamentMatchNumber = 0;
    ASSERT_TRUE(G::SavetournamentStaticVariablesValue());
    // The league screen loads the run and picks the opponent.
    auto fromTheLeagueScreen = [] {
        G::LoadtournamentStaticVariablesValue();
        G::tournamentOppenentTeam = LeagueRules::nextOpponent(G::tournamentPlayingTeams, "Brazil")->name;
        ControllerScript::team2Name = G::tournamentOppenentTeam;
    };
    playMatch(GameMode::TOURNAMENT, 9, 1, fromTheLeagueScreen);
    EXPECT_EQ(onDisk("COINS_KEY"), 220);
    EXPECT_EQ(onDisk("tournamentMatchNumber"), 1);
    relaunch();
    G::LoadtournamentStaticVariablesValue();
    ASSERT_NE(LeagueRules::find(G::tournamentPlayingTeams, "Brazil"), nullptr);
    EXPECT_EQ(LeagueRules::find(G::tournamentPlayingTeams, "Brazil")->pointss, 2);

    // The next round's table cannot be written: nothing of the match is stored or paid, and the
    // result screen says so.
    playMatch(GameMode::TOURNAMENT, 9, 1, [&] {
        fromTheLeagueScreen();
        DataFolder::set("/dev/null/nowhere");
    });
    DataFolder::set(dir.path);
    EXPECT_FALSE(MatchSettlement::last.stored);
    EXPECT_EQ(MatchSettlement::last.coins, 0);
    EXPECT_EQ(G::getCoins(), 220) << "what was not stored was not paid";
    EXPECT_EQ(onDisk("COINS_KEY"), 220);
    EXPECT_EQ(onDisk("MatchedPlayed"), 1);
    EXPECT_EQ(G::tournamentMatchNumber, 1);
    ASSERT_NE(Resources::Instantiate("SubMenus/MatchEndMenu_Tournament"), nullptr);
    step(2);
    EXPECT_NE(GameObject::Find("Toast(Clone)"), nullptr) << "the player is told";
    relaunch();
    G::LoadtournamentStaticVariablesValue();
    EXPECT_EQ(G::tournamentMatchNumber, 1);
    EXPECT_EQ(LeagueRules::find(G::tournamentPlayingTeams, "Brazil")->pointss, 2);
}
// The ninth match leaves the user level on points with a club sorted above it: the user is a
// champion all the same, and the title's prize comes with the match's coins.
TEST_F(Settlement, ALeagueWonOnLevelPointsWithAClubAboveInTheTable) {
    playMatch(GameMode::TOURNAMENT, 7, 3, [] {
        G::tournamentPlayingTeams = {{"Brazil", 14, 10, true, 7, 1, 0, false}, {"RCK", 2, 0, false, 1, 7, 0, false},
                                     {"BUL", 16, 1, false, 8, 1, 0, true}};
        G::tournamentMatchNumber = 8;
        G::tournamentOppenentTeam = "RCK";
        ControllerScript::team2Name = "RCK";
    });
    const auto& after = MatchSettlement::last.tableAfter;
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after.back().name, "BUL") << "the club level with the user stands above it";
    EXPECT_EQ(after[1].pointss, 16);
    EXPECT_EQ(MatchSettlement::last.title, "CLUB KING");
    EXPECT_EQ(onDisk("COINS_KEY"), 200 + 20 + 200);
    relaunch();
    EXPECT_TRUE(AchievementManager::IsAchievementUnlock(Ach::WINTOURNAMENT));
    EXPECT_FALSE(G::isTournamentUnlock()) << "the next league's fee is due";
}
}  // namespace
