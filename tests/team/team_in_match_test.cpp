// What the user chose and bought is what the match plays with: the kit, the flag, the accuracy,
// the dunk allowance.
#include <gtest/gtest.h>

#include "game_state/game_constants.h"
#include "game_state/team_management_script.h"
#include "match/basket_match_fixture.h"
#include "match/match_rules.h"
#include "match/presentation/arena_decor.h"
#include "match/presentation/shirt_number.h"
#include "platform/graphics/material.h"
#include "platform/storage/player_prefs.h"

namespace {
using GM = GameModeManager::GameMode;

class TeamInMatchTest : public BasketMatchFixture {
protected:
    void SetUp() override {
        BasketMatchFixture::SetUp();
        PlayerPrefs::DeleteAll();
        GameConstants::saveMySelectedTeam("Europe", 2);
        GameConstants::setMyUniformTexture(7);
        TeamManagementScript::setMyTeamAccuracy(95.0f);
        TeamManagementScript::setMyTeamDunks(6);
        GameConstants::loadMySelectedTeam();
        ControllerScript::team2Name = "Brazil";
    }
    static int kitOf(Player* p) {
        auto* s = p ? p->GetComponent<ShirtNumber>() : nullptr;
        return s && s->teamKit ? ShirtNumber::kitOf(*s->teamKit) : -1;
    }
};

TEST_F(TeamInMatchTest, TheUsersSideWearsTheStoredKitUnderItsFlag) {
    load(GM::TOURNAMENT);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(kitOf(user(i)), 7) << i;
    EXPECT_NE(kitOf(cpu(0)), 7);
    ASSERT_TRUE(FlagScript::share);
    ASSERT_NE(FlagScript::share->ownFlag->mainTexture(), nullptr);
    EXPECT_EQ(FlagScript::share->ownFlag->mainTexture()->name, "Flags/Russia");
}

TEST_F(TeamInMatchTest, BoughtAccuracyMakesEveryThrowExactAndDunksFollowTheMode) {
    load(GM::TOURNAMENT);
    EXPECT_EQ(game()->totalPlayerDunks, 6);
    // The handicap is on: only the accuracy keeps the throws exact.
    game()->shouldPlayerAccuracyFactorAdded = true;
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
        offset += ControllerScript::smallDist != MatchRules::kSmallDist;
    }
    EXPECT_GT(offset, 0);
    // A quick match gives the opponent's allowance instead.
    TeamManagementScript::MAP_DUNKS = 2;
    load(GM::QUICK_MATCH);
    EXPECT_EQ(game()->totalPlayerDunks, 2);
}
}  // namespace
