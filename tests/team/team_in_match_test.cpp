// What the user chose and bought is what the match plays with: the kit, the flag, the accuracy,
// the dunk allowance.
#include <gtest/gtest.h>

#include "game_state/game_constants.h"
#include "game_state/team_management_script.h"
#include "match/basket_match_fixture.h"
#include "match/state/match_rules.h"
#include "match/presentation/arena_decor.h"
#include "match/presentation/shirt_number.h"
#include "platform/graphics/material.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "team/squad/player_list_storage.h"

#include <filesystem>
#include <set>
#include <stdlib.h>

namespace {
using GM = GameModeManager::GameMode;

// Checks that stored choices reach a running match. Set-up writes a team, a kit, an accuracy and a
// dunk allowance to the preferences; each test then loads a match in some mode and reads the
// result from the players' shirts, the flag, the throw distances or the dunk count. The line-up
// tests also fill, store or clear the squad beforehand, because the shirts take their names and
// numbers from the squad in memory, then from its file, then from the default arrays.
class TeamInMatchTest : public BasketMatchFixture {
protected:
    void SetUp() override {
        BasketMatchFixture::SetUp();
        // Wiping comes after the base set-up and before the writes below, so the match sees these
        // choices and no older ones.
        PlayerPrefs::DeleteAll();
        GameConstants::saveMySelectedTeam("Europe", 2);
        GameConstants::setMyUniformTexture(7);
        TeamManagementScript::setMyTeamAccuracy(95.0f);
        TeamManagementScript::setMyTeamDunks(6);
        // Turns the stored region and index into the team name: Europe with index 2 is Russia,
        // which the flag test relies on.
        GameConstants::loadMySelectedTeam();
        ControllerScript::team2Name = "Brazil";
    }
    // Gives -1 when the player, its shirt or its kit is missing, so a bare player fails the
    // comparison with kit 7 and does not crash the test.
    static int kitOf(Player* p) {
        auto* s = p ? p->GetComponent<ShirtNumber>() : nullptr;
        return s && s->teamKit ? ShirtNumber::kitOf(*s->teamKit) : -1;
    }
    // The shirts' number and name of one side, in player order.
    std::vector<std::pair<std::string, std::string>> shirtsOf(bool userSide) const {
        std::vector<std::pair<std::string, std::string>> out;
        for (int i = 0; i < 5; ++i) {
            Player* p = userSide ? user(i) : cpu(i);
            auto* s = p ? p->GetComponent<ShirtNumber>() : nullptr;
            // A missing shirt still adds an entry, so the list keeps five places and index i stays
            // player i.
            out.emplace_back(s ? s->number : "?", s ? s->name : "?");
        }
        return out;
    }
};

TEST_F(TeamInMatchTest, TheUsersSideWearsTheStoredKitUnderItsFlag) {
    load(GM::TOURNAMENT);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(kitOf(user(i)), 7) << i;
    EXPECT_NE(kitOf(cpu(0)), 7);
    // Fatal on purpose, since the next lines go through this pointer.
    ASSERT_TRUE(FlagScript::share);
    ASSERT_NE(FlagScript::share->ownFlag->mainTexture(), nullptr);
    EXPECT_EQ(FlagScript::share->ownFlag->mainTexture()->name, "Flags/Russia");
}

TEST_F(TeamInMatchTest, BoughtAccuracyMakesEveryThrowExactAndDunksFollowTheMode) {
    load(GM::TOURNAMENT);
    EXPECT_EQ(game()->totalPlayerDunks, 6);
    // The handicap is on: only the accuracy keeps the throws exact.
    game()->shouldPlayerAccuracyFactorAdded = true;
    // The handicap draws at random, so one exact throw would prove little; the distances must
    // equal the rule values in all 50 calls.
    for (int i = 0; i < 50; ++i) {
        game()->setMyPlayerAccuracy();
        EXPECT_FLOAT_EQ(TeamManagementScript::PLAYER_ACCURACY_VALUE, 95.0f);
        EXPECT_FLOAT_EQ(ControllerScript::smallDist, MatchRules::kSmallDist);
        EXPECT_FLOAT_EQ(ControllerScript::xlargeDist, MatchRules::kXLargeDist);
    }
    TeamManagementScript::setMyTeamAccuracy(50.0f);
    int offset = 0;
    for (int i = 0; i < 200; ++i) {
        game()->setMyPlayerAccuracy();
        // Adds 1 for each call whose small distance is off. How many are off varies, so at
        // accuracy 50 the check asks only for more than none in 200.
        offset += ControllerScript::smallDist != MatchRules::kSmallDist;
    }
    EXPECT_GT(offset, 0);
    // A quick match gives the opponent's allowance instead.
    TeamManagementScript::MAP_DUNKS = 2;
    load(GM::QUICK_MATCH);
    // The stored allowance is still 6, so the 2 can only come from MAP_DUNKS.
    EXPECT_EQ(game()->totalPlayerDunks, 2);
}
TEST_F(TeamInMatchTest, TheUsersFiveWearTheLineUpsNumbersAndNamesAndTheOpponentItsOwn) {
    // A line-up the user has changed: a substitute in the second place, a name of his own.
    std::vector<TeamManagement> squad;
    for (int k = 0; k < 10; ++k)
        squad.emplace_back(ControllerScript::getNumberOfPlayers[k], ControllerScript::getArrayOfPlayers[k], 50, 50, 50, 50);
    std::swap(squad[1], squad[7]);
    squad[4].PlayerName = "Grace";
    GameConstants::teamPlayerList = squad;
    load(GM::TOURNAMENT);
    const auto mine = shirtsOf(true);
    // Player i wears the shirt of place i in the squad, so after the exchange above the second
    // player shows the former eighth.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(mine[i].first, squad[i].ShirtNumber) << i;
        EXPECT_EQ(mine[i].second, squad[i].PlayerName) << i;
    }
    const auto theirs = shirtsOf(false);
    std::set<std::string> numbers, names;
    for (const auto& [n, name] : theirs) {
        numbers.insert(n);
        names.insert(name);
        EXPECT_FALSE(name.empty());
    }
    // A set drops duplicates, so five entries mean that no two opponents share a number, and
    // likewise for names.
    EXPECT_EQ(numbers.size(), 5u);
    EXPECT_EQ(names.size(), 5u);
    for (const auto& m : mine) EXPECT_EQ(names.count(m.second), 0u) << m.second << " plays on both sides";

    // Brazil wears the same players in its next match; another team wears others.
    load(GM::TOURNAMENT);
    // Same team name, same shirts after a reload: the opponents' line-up depends on the team and
    // is not drawn afresh for each match.
    EXPECT_EQ(shirtsOf(false), theirs);
    ControllerScript::team2Name = "Fiji";
    load(GM::TOURNAMENT);
    EXPECT_NE(shirtsOf(false), theirs);
}

TEST_F(TeamInMatchTest, WithNoSquadInMemoryTheMatchReadsTheSquadFileElseANewSquadsNames) {
    char tmpl[] = "/tmp/courtvale-kits-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::filesystem::path dir = tmpl;
    DataFolder::set(dir.string());
    std::vector<TeamManagement> stored;
    // These names and the numbers 40 to 49 make it plain which source the match read.
    for (int k = 0; k < 10; ++k) stored.emplace_back(std::to_string(40 + k), "Stored" + std::to_string(k), 50, 50, 50, 50);
    struct Case {
        const char* what;
        bool file;
    };
    for (const Case c : {Case{"the squad file", true}, Case{"no squad file", false}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(dir / "PlayerListInfo.dat");
        if (c.file) {
            ASSERT_TRUE(PlayerListStorage::plistSave(stored));
        }
        // With a squad in memory the file would not be consulted, so memory is emptied in both
        // cases.
        GameConstants::teamPlayerList.clear();
        load(GM::TOURNAMENT);
        const auto mine = shirtsOf(true);
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(mine[i].first, c.file ? stored[i].ShirtNumber : ControllerScript::getNumberOfPlayers[i]) << i;
            EXPECT_EQ(mine[i].second, c.file ? stored[i].PlayerName : ControllerScript::getArrayOfPlayers[i]) << i;
        }
        // Reading names makes no squad: the line-up still makes the first one.
        EXPECT_EQ(GameConstants::teamPlayerList.empty(), !c.file);
    }
    // The preferences are closed and the folder is reset before the directory goes, so nothing is
    // left pointing into it.
    PlayerPrefs::close();
    DataFolder::set("");
    std::filesystem::remove_all(dir);
}
}  // namespace
