// Progression state: every default of a fresh store, coins and unlocks, and loading the chosen team.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/game_setup.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "game_state/controller_script.h"
#include "game_state/team_management_script.h"
#include "platform/storage/player_prefs.h"
#include "support/scene_fixture.h"

namespace {
// Checks the player's progress as it passes between PlayerPrefs and the static holders of
// GameConstants, ControllerScript and TeamManagementScript. The tests change it through the game's
// own functions and read it back through the getters. Where a value must be one those functions
// would not normally write, a test puts it into PlayerPrefs directly under its key. The tests rely
// on starting from an empty store, since defaults appear only while nothing has been saved.
class Progression : public SceneFixture {
protected:
    void SetUp() override {
        registerGame();
        SceneFixture::SetUp();
    }
};

// One row of the table of defaults. Flags, counts and fractions share the double type, so true is
// expected as 1 and a performance of one half as 0.5.
struct DefaultCase {
    const char* what;
    // Kept as a function so the getter runs inside the checking loop and not while the table is
    // being built.
    std::function<double()> read;
    double expected;
};

TEST_F(Progression, FreshStoreReadsEveryDefault) {
    using C = ControllerScript;
    using G = GameConstants;
    using T = TeamManagementScript;
    const DefaultCase cases[] = {
        {"sound on", [] { return C::isSoundOn(); }, 1},
        {"sharing on", [] { return C::isSocialSharingEnabled(); }, 1},
        {"replay on", [] { return C::isReplayCastOn(); }, 1},
        {"auto replay off", [] { return C::isAutoReplayEnabled(); }, 0},
        {"not rated", [] { return C::hasUserRatedApp(); }, 0},
        {"tutorial not seen", [] { return C::hasUserViewedTutorial(); }, 0},
        {"first match not played", [] { return C::isPlayingFirstTime(); }, 0},
        {"matches played", [] { return C::totalNumberOfMatchesPlayed(); }, 0},
        {"matches won", [] { return C::totalNumberOfMatchesWon(); }, 0},
        {"match length", [] { return C::getGamePlayTimeFactor(); }, 3},
        {"accuracy", [] { return T::getMyTeamAccuracy(); }, 50},
        {"quickness", [] { return T::getMyTeamQuickness(); }, 5},
        {"dunks", [] { return T::getMyTeamDunks(); }, 3},
        {"coins", [] { return G::getCoins(); }, 200},
        {"tournament locked", [] { return G::isTournamentUnlock(); }, 0},
        {"world map locked", [] { return G::isWorldcupUnlocked(); }, 0},
        {"player 0 locked", [] { return G::isItemUnlocked("Players0"); }, 0},
        {"continent locked", [] { return G::isItemUnlocked("America"); }, 0},
        {"country locked", [] { return G::isItemUnlocked("America_0"); }, 0},
        {"guided tutorial", [] { return G::isItemUnlocked("TutorialGuide"); }, 0},
        {"training tutorial", [] { return G::isItemUnlocked("HowToPlay"); }, 0},
        {"kit", [] { return G::getMyUniform(); }, 1},
        {"performance", [] { return G::getPerformance(); }, 0.5},
        {"age", [] { return G::getPlayerAge(); }, 1},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.read(), c.expected) << c.what;
    EXPECT_EQ(G::getPlayerName(), "");

    // The holders start as a fresh launch has them.
    EXPECT_EQ(GameModeManager::mode, GameMode::NONE);
    // The team name stays empty until a load is asked for, so these checks must come before
    // loadMySelectedTeam, which fills the holders.
    EXPECT_EQ(G::mySelectedTeam, "");
    EXPECT_EQ(G::selectedContinent, "America");
    EXPECT_EQ(G::winner, G::Winner::PLAYER);
    EXPECT_EQ(G::rewardCurrentState, G::AdRewardStates::Pause);
    EXPECT_TRUE(G::isfirstTime);
    EXPECT_EQ(C::difficultyState, C::DifficultyState::EASY);

    // With nothing saved, the load picks index 7 of "America", which is Brazil, and sets the name,
    // the region and the index together.
    G::loadMySelectedTeam();
    EXPECT_EQ(G::mySelectedTeam, "Brazil");
    EXPECT_EQ(C::myRegion, "America");
    EXPECT_EQ(C::team1, 7);
}

TEST_F(Progression, PurchasesCheckTheBalanceAndRewardsAdd) {
    // The tournament costs 120 coins. A balance equal to the price is enough and goes to 0, while
    // 119 is refused with neededCoins set to 120 - 119 = 1.
    GameConstants::updateCoins(120);
    EXPECT_TRUE(GameConstants::spendCoins(GameConstants::coinsToUnlockTournament));
    EXPECT_EQ(GameConstants::getCoins(), 0);

    GameConstants::updateCoins(119);
    EXPECT_FALSE(GameConstants::spendCoins(GameConstants::coinsToUnlockTournament));
    EXPECT_EQ(GameConstants::getCoins(), 119) << "a refused purchase takes nothing";
    EXPECT_EQ(GameConstants::neededCoins, 1);

    // The reward is added to the 119 left untouched by the refused purchase: 119 + 20 = 139.
    GameConstants::addCoins(GameConstants::coinsForRewardedVideo);
    EXPECT_EQ(GameConstants::getCoins(), 139);
    // updateCoins sets the balance, it does not add.
    GameConstants::updateCoins(5);
    EXPECT_EQ(GameConstants::getCoins(), 5);
}

TEST_F(Progression, FlagsCountOnlyWhenExactlyOneAndReachTheStore) {
    GameConstants::unLockTournament();
    GameConstants::unlockWorldCup();
    // Each item has its own flag under its own name, so opening "America_3" leaves "America_4"
    // locked.
    GameConstants::unlockItem("America_3");
    GameConstants::unlockTutorial("HowToPlay");
    GameConstants::unlockPlayers();
    EXPECT_TRUE(GameConstants::isTournamentUnlock());
    EXPECT_TRUE(GameConstants::isWorldcupUnlocked());
    EXPECT_TRUE(GameConstants::isItemUnlocked("America_3"));
    EXPECT_FALSE(GameConstants::isItemUnlocked("America_4"));
    // Read straight from the store to show that the tutorial's name is itself the key and that 1
    // is the value saved.
    EXPECT_EQ(PlayerPrefs::GetInt("HowToPlay"), 1);
    // unlockPlayers opens fifteen items in one call, "Players0" to "Players14"; "Players15" is the
    // first name it leaves alone.
    for (int i = 0; i <= 14; ++i) EXPECT_TRUE(GameConstants::isItemUnlocked("Players" + std::to_string(i))) << i;
    EXPECT_FALSE(GameConstants::isItemUnlocked("Players15"));

    GameConstants::LockTournament();
    GameConstants::lockWorldCup();
    EXPECT_FALSE(GameConstants::isTournamentUnlock());
    EXPECT_FALSE(GameConstants::isWorldcupUnlocked());

    // Written directly to the store, because the unlock and lock functions leave a state that
    // reads as plainly open or shut.
    PlayerPrefs::SetInt("TOURNAMENT", 2);
    EXPECT_FALSE(GameConstants::isTournamentUnlock()) << "any value other than 1 reads as locked";
}

TEST_F(Progression, ChosenTeamIsLoadedByRegionAndIndex) {
    struct Case {
        const char* region;
        int index;
        const char* team;
        const char* regionAfter;
    };
    // The valid rows include both the first index of a list (League2, 0) and a late one (Europe,
    // 11). In the fallback rows the region changes along with the team, so region and name still
    // belong together afterwards.
    const Case cases[] = {
        {"Europe", 11, "Germany", "Europe"},
        {"League2", 0, "CLT", "League2"},
        {"Oceania", 4, "Austrailia", "Oceania"},
        // A damaged store falls back to the default team rather than reading past the list.
        {"League2", 7, "Brazil", "America"},
        {"Asia", -1, "Brazil", "America"},
        // So does a region that is not one of the seven, instead of an empty name.
        {"Atlantis", 2, "Brazil", "America"},
        {"", 0, "Brazil", "America"},
    };
    for (const auto& c : cases) {
        ControllerScript::team1Name = "Canada";  // a name left from before must not show through
        // Saving and then loading sends the pair through the store, which is how a choice from an
        // earlier session comes back.
        GameConstants::saveMySelectedTeam(c.region, c.index);
        GameConstants::loadMySelectedTeam();
        EXPECT_EQ(GameConstants::mySelectedTeam, c.team) << c.region << " " << c.index;
        // The name must agree in both classes, since each holds its own copy of it.
        EXPECT_EQ(ControllerScript::team1Name, c.team);
        EXPECT_EQ(ControllerScript::myRegion, c.regionAfter);
    }
}

TEST_F(Progression, PerformanceDrivesTheDefaultQualities) {
    // setPerformance takes no argument and saves what this static holds. Qualities with no saved
    // value of their own then follow it: 0.8 gives an accuracy of 0.8 * 100 = 80 and a quickness
    // of 0.8 * 10 = 8, just as the default 0.5 gives 50 and 5.
    GameConstants::PLAYER_PERFORMANCE_VALUE = 0.8f;
    GameConstants::setPerformance();
    EXPECT_FLOAT_EQ(TeamManagementScript::getMyTeamAccuracy(), 80.0f);
    EXPECT_FLOAT_EQ(TeamManagementScript::getMyTeamQuickness(), 8.0f);
    // Once an accuracy is saved it takes the place of the one derived from performance, and the
    // static copy follows it.
    TeamManagementScript::setMyTeamAccuracy(92.0f);
    EXPECT_FLOAT_EQ(TeamManagementScript::getMyTeamAccuracy(), 92.0f);
    EXPECT_FLOAT_EQ(TeamManagementScript::PLAYER_ACCURACY_VALUE, 92.0f);

    // Training changes only the static copy to 90. The saved 92 is untouched, so the next call of
    // the getter returns it and the training value does not outlast the session.
    TeamManagementScript::TrainingModeValues();
    EXPECT_FLOAT_EQ(TeamManagementScript::PLAYER_ACCURACY_VALUE, 90.0f);
    EXPECT_FLOAT_EQ(TeamManagementScript::getMyTeamAccuracy(), 92.0f) << "a throw re-reads the stored value";
}
}  // namespace

namespace {
TEST_F(Progression, StoredValuesOutsideTheirRangeReadAsTheNearestLimit) {
    struct Case {
        const char* key;
        float stored;
        std::function<float()> read;
        float expected;
    };
    // Accuracy is held to 0..100 and a saved quickness to 0..7. The 6.4 row lies inside the range
    // and must pass through unchanged.
    const Case cases[] = {
        {"Accuracy", 300.0f, [] { return TeamManagementScript::getMyTeamAccuracy(); }, 100.0f},
        {"Accuracy", -5.0f, [] { return TeamManagementScript::getMyTeamAccuracy(); }, 0.0f},
        {"Quickness", 7.2f, [] { return TeamManagementScript::getMyTeamQuickness(); }, 7.0f},
        {"Quickness", -1.0f, [] { return TeamManagementScript::getMyTeamQuickness(); }, 0.0f},
        {"Quickness", 6.4f, [] { return TeamManagementScript::getMyTeamQuickness(); }, 6.4f},
    };
    for (const Case& c : cases) {
        PlayerPrefs::SetFloat(c.key, c.stored);
        // The log is emptied for each row, so a message left by an earlier row cannot satisfy the
        // check below.
        Debug::clear();
        EXPECT_FLOAT_EQ(c.read(), c.expected) << c.key << " " << c.stored;
        // The message is expected exactly when the value had to be changed: 300 read as 100 logs
        // it, 6.4 read as 6.4 does not.
        EXPECT_EQ(Debug::contains("is outside"), c.stored != c.expected) << c.key << " " << c.stored;
    }
    // The kit number follows a different rule from the qualities: outside 1..12 it goes back to
    // kit 1, so 13 reads as 1 and not as the nearer 12.
    for (int kit : {0, 13, -4}) {
        PlayerPrefs::SetInt("MyUniform", kit);
        EXPECT_EQ(GameConstants::getMyUniform(), 1) << kit;
    }
    PlayerPrefs::SetInt("MyUniform", 12);
    EXPECT_EQ(GameConstants::getMyUniform(), 12);
}
}  // namespace
