// The competitions' rules without screens: the cup's bracket, the ladder's draw, a league round and its winners, the level map, story progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "app/game_setup.h"
#include "competitions/knockout/knockout_rules.h"
#include "competitions/league/league_rules.h"
#include "competitions/level_map/level_map.h"
#include "competitions/results/match_progress.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "game_state/story_mode_constants.h"
#include "platform/core/random.h"
#include "platform/storage/player_prefs.h"
#include "support/scene_fixture.h"

namespace {
// Calls the competition rules directly, with no screen driven, and checks what they return or
// leave behind. The cup, ladder and league tests work on names and tables held in the test, and
// where chance plays a part they mostly reseed the shared generator and try many seeds. The level
// map and story tests work through static state instead: they set the game mode and the level
// being played, record match scores, then read back stars and progress.
class CompetitionRules : public SceneFixture {
protected:
    void SetUp() override {
        registerGame();
        SceneFixture::SetUp();
        // Each test starts with no stored preferences; the level map test, for one, expects level
        // 2 to be closed still.
        PlayerPrefs::DeleteAll();
    }
};

TEST_F(CompetitionRules, TheCupPlaysTheAmericanTeamsFromArgentinaToUsaWithVenezuelaForTheUsersOwn) {
    struct Case {
        const char* mine;
        int match;
        const char* opponent;
    };
    // Venezuela stands in wherever the user's own team would be met: Brazil in match 2, USA in
    // match 8. RCK takes no place in the bracket, so its match 4 is plain Jamaica. Match 9 lies
    // past the last one and also gives Venezuela.
    const Case cases[] = {
        {"Brazil", 1, "Argentina"}, {"Brazil", 2, "Venezuela"}, {"Brazil", 3, "Mexico"}, {"Brazil", 8, "USA"},
        {"USA", 8, "Venezuela"},    {"RCK", 4, "Jamaica"},       {"Brazil", 9, "Venezuela"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mine) + " match " + std::to_string(c.match));
        EXPECT_EQ(KnockoutRules::opponentName(c.match, c.mine), c.opponent);
    }
    // Slots count from 0 and matches from 1, so slot 0 holds the opponent of match 1.
    EXPECT_EQ(KnockoutRules::slotTeam(0, "Brazil"), "Argentina");
    EXPECT_EQ(KnockoutRules::slotTeam(1, "Brazil"), "Venezuela");
    EXPECT_EQ(KnockoutRules::shortName("Argentina"), "ARG");
    EXPECT_EQ(KnockoutRules::strengthRow(1), 9);
    EXPECT_EQ(KnockoutRules::strengthRow(8), 2);
}

TEST_F(CompetitionRules, TheLadderDrawsThreeDifferentClubsOfTheFirstNineNeverTheUsers) {
    const std::vector<std::string> firstNine(ControllerScript::LeagueTeams.begin(), ControllerScript::LeagueTeams.begin() + 9);
    for (int seed = 1; seed <= 200; ++seed) {
        Random::seed(static_cast<uint64_t>(seed));
        const auto drawn = KnockoutRules::drawLadder("CAV");
        ASSERT_EQ(drawn.size(), 3u);
        // A set drops repeats, so three names left means three different clubs.
        EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), 3u);
        for (const auto& c : drawn) {
            EXPECT_NE(c, "CAV");
            EXPECT_NE(std::find(firstNine.begin(), firstNine.end(), c), firstNine.end()) << c;
        }
    }
}

int pointsOf(const std::vector<tournamentTeam>& t) {
    return std::accumulate(t.begin(), t.end(), 0, [](int s, const tournamentTeam& r) { return s + r.pointss; });
}

TEST_F(CompetitionRules, ALeagueRoundGivesEveryClubOneResultAndPointsAddUp) {
    for (const char* mine : {"Brazil", "CAV"}) {
        SCOPED_TRACE(mine);
        auto table = LeagueRules::drawLeague(mine);
        ASSERT_EQ(table.size(), 10u);
        std::set<std::string> names;
        for (const auto& t : table) names.insert(t.name);
        EXPECT_EQ(names.size(), 10u) << "the user's club is listed once";
        // Before any sorting the first row carries 10 and the others 0 to 8, so row 9 has match
        // number 8.
        EXPECT_EQ(table[0].matchNumber, 10);
        for (int i = 1; i < 10; ++i) EXPECT_EQ(table[static_cast<size_t>(i)].matchNumber, i - 1);

        std::set<std::string> met;
        for (int round = 0; round < 9; ++round) {
            const tournamentTeam* next = LeagueRules::nextOpponent(table, mine);
            ASSERT_NE(next, nullptr) << "round " << round;
            // A copy of the name, because the sort below moves the rows about while the name is
            // still needed.
            const std::string opp = next->name;
            EXPECT_TRUE(met.insert(opp).second) << opp << " met twice";
            // Nine rounds bring up each of the results 0, 1 and 2 three times.
            const auto r = static_cast<LeagueRules::Result>(round % 3);
            LeagueRules::recordUserMatch(table, mine, opp, r);
            LeagueRules::simulateOthers(table, mine, opp);
            LeagueRules::sortByPoints(table);
            // The user's match fills two rows and the simulated pairs the other eight, so a club
            // left out or played twice shows here at once.
            for (const auto& t : table) EXPECT_EQ(t.win + t.lose + t.draw, round + 1) << t.name;
            int decided = 0, draws = 0;
            for (const auto& t : table) {
                decided += t.win;
                draws += t.draw;
            }
            // A win is worth 2 and a draw 1 to each side. Three won matches and two drawn ones
            // give 2 * 3 + 4 = 10 points for the round.
            EXPECT_EQ(pointsOf(table), 2 * decided + draws);
            // The order is ascending, so the leader stands in the last row.
            EXPECT_TRUE(std::is_sorted(table.begin(), table.end(),
                                       [](const tournamentTeam& a, const tournamentTeam& b) { return a.pointss < b.pointss; }));
        }
        // After nine rounds the user has met all nine other clubs, and null marks the end of the
        // league.
        EXPECT_EQ(LeagueRules::nextOpponent(table, mine), nullptr);
    }
}

TEST_F(CompetitionRules, EveryTeamOnTheHighestPointsWinsTheLeagueWhereverItIsSorted) {
    // Three teams share 9 points, and the winners come back in table order. With Brazil lowered to
    // 8, only the two still on 9 remain.
    std::vector<tournamentTeam> t = {{"RCK", 3, 0, false, 0, 0, 0, true}, {"Brazil", 9, 10, true, 0, 0, 0, false},
                                     {"BUL", 9, 1, false, 0, 0, 0, true}, {"WAR", 9, 2, false, 0, 0, 0, true}};
    EXPECT_EQ(LeagueRules::winners(t), (std::vector<std::string>{"Brazil", "BUL", "WAR"}));
    t[1].pointss = 8;
    EXPECT_EQ(LeagueRules::winners(t), (std::vector<std::string>{"BUL", "WAR"}));
}

// In a simulated pair the first club never wins: a coin gives a draw or the second club's win.
TEST_F(CompetitionRules, InASimulatedPairOnlyTheSecondClubCanWin) {
    int draws = 0, secondWins = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Random::seed(seed);
        // With Brazil and RCK named as the user's pair, BUL and WAR are the only pair left to
        // simulate.
        std::vector<tournamentTeam> t = {{"Brazil", 0, 10, true, 0, 0, 0, false}, {"RCK", 0, 0, false, 0, 0, 0, false},
                                         {"BUL", 0, 1, false, 0, 0, 0, false}, {"WAR", 0, 2, false, 0, 0, 0, false}};
        LeagueRules::simulateOthers(t, "Brazil", "RCK");
        // Reading rows 2 and 3 by position relies on the simulation leaving the order alone;
        // sorting is a separate call.
        const tournamentTeam &first = t[2], &second = t[3];
        EXPECT_EQ(first.win, 0) << "seed " << seed;
        if (first.draw == 1) {
            ++draws;
            EXPECT_EQ(second.draw, 1);
            EXPECT_EQ(first.pointss + second.pointss, 2);
        } else {
            ++secondWins;
            EXPECT_EQ(first.lose, 1);
            EXPECT_EQ(second.win, 1);
            EXPECT_EQ(second.pointss, 2);
            EXPECT_EQ(first.pointss, 0);
        }
        EXPECT_EQ(t[0].win + t[0].draw + t[0].lose + t[1].win + t[1].draw + t[1].lose, 0) << "the user's pair is not simulated";
    }
    EXPECT_GT(draws, 0);
    EXPECT_GT(secondWins, 0);
}

TEST_F(CompetitionRules, LevelMapLevelsOpenInOrderAndKeepTheirBestStars) {
    struct Margin {
        int mine, theirs, stars;
    };
    // The lead decides the stars: 0 to 3 gives one, 4 to 9 two, 10 three, and a loss none. So 7-4
    // earns one and 8-4 two.
    for (const Margin m : {Margin{5, 5, 1}, {7, 4, 1}, {8, 4, 2}, {20, 11, 2}, {14, 4, 3}, {3, 4, 0}})
        EXPECT_EQ(LevelMap::starsFor(m.mine, m.theirs), m.stars) << m.mine << "-" << m.theirs;
    EXPECT_TRUE(LevelMap::isOpen(1));
    EXPECT_FALSE(LevelMap::isOpen(2));
    LevelMap::completeLevel(1, 1);
    EXPECT_TRUE(LevelMap::isOpen(2));
    EXPECT_EQ(LevelMap::reachedLevel(), 2);

    GameModeManager::mode = GameMode::STORY;
    StoryModeConstants::playingMapLevel = 2;
    // A lead of 10 earns three stars; the 5-4 replay is worth one and must not overwrite them.
    MatchProgress::recordWonMatch(14, 4);
    MatchProgress::recordWonMatch(5, 4);
    EXPECT_EQ(LevelMap::stars(2), 3) << "a weaker replay keeps the best stars";
    EXPECT_EQ(LevelMap::reachedLevel(), 3);
    EXPECT_FALSE(StoryModeConstants::isLevelWon(0, 0)) << "a map level is no story level";
    // Neighbouring levels may share a row, but the row never drops as levels rise.
    for (int k = 2; k <= LevelMap::kLevels; ++k) EXPECT_GE(LevelMap::strengthRowOf(k), LevelMap::strengthRowOf(k - 1));
}

TEST_F(CompetitionRules, StoryProgressCountsWonLevelsAndALostMatchRecordsNothing) {
    GameModeManager::mode = GameMode::STORY;
    StoryModeConstants::storyNumber = 0;
    for (int level : {0, 1, 2}) {
        StoryModeConstants::levelNumber = level;
        // A 6-6 draw counts as passing the level, while the 2-6 loss further down leaves level 3
        // unwon and progress at 6.
        MatchProgress::recordWonMatch(6, 6);
    }
    StoryModeConstants::levelNumber = 3;
    MatchProgress::recordWonMatch(2, 6);
    EXPECT_FLOAT_EQ(StoryModeConstants::progressOf(0), 6.0f);
    EXPECT_FALSE(StoryModeConstants::isLevelWon(0, 3));
    StoryModeConstants::storyNumber = 1;
    // Here levels are opened directly, without a match, and they count towards the progress of the
    // story selected above.
    for (int level = 0; level < 4; ++level) StoryModeConstants::unlockLevel(level);
    EXPECT_FLOAT_EQ(StoryModeConstants::progressOf(1), 10.0f);
}
}  // namespace
