// The squad: its file, its rules, and the line-up screen with tiring, swap and the skill pack.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "menu_kit/coins_alert_menu_listener.h"
#include "support/menu_fixture.h"
#include "platform/core/player_notices.h"
#include "platform/storage/data_folder.h"
#include "team/squad/player_line_up_manager.h"
#include "team/squad/player_list_storage.h"

namespace fs = std::filesystem;

namespace {
// Exercises the squad from its file up to the line-up screen: saving and loading, tiring and skill
// packs, swaps, and what is on disk after a failed or interrupted save. Each test runs in its own
// temporary data folder; most put a known squad on disk first, open the screen so that it reads
// that file, then click widgets and compare memory, disk and labels. This builder makes those
// squads: each value given becomes all four skills of one starter, and the places left up to kSize
// get 60s, so a substitute is easy to tell from a starter.
std::vector<TeamManagement> squadOf(std::initializer_list<float> starterSkills) {
    std::vector<TeamManagement> list;
    int k = 0;
    for (float s : starterSkills) {
        list.emplace_back(ControllerScript::getNumberOfPlayers[k], ControllerScript::getArrayOfPlayers[k], s, s, s, s);
        ++k;
    }
    for (; k < Squad::kSize; ++k)
        list.emplace_back(ControllerScript::getNumberOfPlayers[k], ControllerScript::getArrayOfPlayers[k], 60, 60, 60, 60);
    return list;
}

class SquadTest : public MenuFixture {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/courtvale-squad-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // The folder is set before the base set-up runs, so whatever the menus store from there on
        // lands in this test's own directory.
        DataFolder::set(dir.string());
        MenuFixture::SetUp();
        // Taking the notices also empties them; without this, one raised earlier would upset the
        // tests that expect exactly one.
        PlayerNotices::take();
    }
    void TearDown() override {
        // The order matters: the menus go first, then the preferences are closed and the data
        // folder is reset, and only then is the directory deleted, when nothing should still be
        // using it.
        MenuFixture::TearDown();
        PlayerPrefs::close();
        DataFolder::set("");
        fs::remove_all(dir);
    }
    fs::path file() const { return dir / "PlayerListInfo.dat"; }
    // The line-up over the menu scene, started.
    void openLineUp() {
        ASSERT_NE(Resources::Instantiate(PlayerLineUpManager::kPath), nullptr);
        step(2);
    }
    fs::path dir;
};

TEST_F(SquadTest, TheFileKeepsTheSquadAndADamagedOneIsSetAsideNotOverwritten) {
    const auto squad = squadOf({40, 45, 50, 55, 60});
    ASSERT_TRUE(PlayerListStorage::plistSave(squad));
    // Memory is emptied first, so the equality below can only come from the file.
    GameConstants::teamPlayerList.clear();
    ASSERT_TRUE(PlayerListStorage::plistLoad());
    EXPECT_EQ(GameConstants::teamPlayerList, squad);

    // No file: the list in memory stays.
    fs::remove(file());
    EXPECT_FALSE(PlayerListStorage::plistLoad());
    EXPECT_EQ(GameConstants::teamPlayerList, squad);

    // Damaged (cut short): loads as missing, is kept aside byte for byte, the player is told.
    ASSERT_TRUE(PlayerListStorage::plistSave(squad));
    // Half the file keeps a plausible beginning but lacks its end, as an interrupted write would
    // leave it.
    fs::resize_file(file(), fs::file_size(file()) / 2);
    // The damaged bytes are read now because loading moves the file to another name.
    std::ifstream in(file(), std::ios::binary);
    const std::string damaged((std::istreambuf_iterator<char>(in)), {});
    GameConstants::teamPlayerList.clear();
    // The failed load leads to a new squad in memory. That squad is not written here, which is why
    // the original path is still free two lines below.
    Squad::loadPlayerList();
    EXPECT_EQ(GameConstants::teamPlayerList.size(), 10u);  // a fresh squad
    EXPECT_FALSE(fs::exists(file()));
    std::ifstream kept(dir / "PlayerListInfo.dat.damaged", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), damaged);
    const auto notices = PlayerNotices::take();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("PlayerListInfo.dat.damaged"), std::string::npos);

    // A second damaged file does not replace the first one kept.
    std::ofstream(file()) << "not a squad";
    // The first kept copy already holds the plain .damaged name, so this one gets the suffix -2
    // and the folder further down gets -3.
    EXPECT_FALSE(PlayerListStorage::plistLoad());
    EXPECT_TRUE(fs::exists(dir / "PlayerListInfo.dat.damaged-2"));

    // A folder in the file's place was taken for no file: never saved over, nobody told.
    fs::remove(file());
    fs::create_directory(file());
    PlayerNotices::take();
    EXPECT_FALSE(PlayerListStorage::plistLoad());
    EXPECT_TRUE(fs::is_directory(dir / "PlayerListInfo.dat.damaged-3"));
    ASSERT_EQ(PlayerNotices::take().size(), 1u);
    // Saving works again because the folder was moved out of the way and the path is free.
    EXPECT_TRUE(PlayerListStorage::plistSave(squad));
    ASSERT_TRUE(PlayerListStorage::plistLoad());
    EXPECT_EQ(GameConstants::teamPlayerList, squad);
}

// A match takes 5 from a skill of 40 or more and leaves a lower one alone: 40 becomes 35, 39 stays
// 39. A pack adds 10 to a skill of 90 or less: 90 becomes 100, 91 stays 91. So a pack is refused
// only when all four skills are above 90, and a single 90 is enough to allow it.
TEST_F(SquadTest, TiringAndPacksFollowTheirFloorsAndCeilings) {
    const TeamManagement t = Squad::tired({"01", "A", 40, 45, 39, 60});
    EXPECT_EQ(t, TeamManagement("01", "A", 35, 40, 39, 55));
    const TeamManagement p = Squad::packed({"03", "B", 85, 91, 90, 50});
    EXPECT_EQ(p, TeamManagement("03", "B", 95, 91, 100, 60));
    EXPECT_TRUE(Squad::packRefused({"05", "C", 91, 95, 100, 99}));
    EXPECT_FALSE(Squad::packRefused({"05", "C", 91, 95, 90, 99}));
}

// No squad is stored here, so opening the screen has to create one. The values are random, hence
// the checks by range; names and numbers come from the fixed arrays in order.
TEST_F(SquadTest, AFirstRunMakesFiveWeakerStartersAndFiveStrongerSubstitutes) {
    openLineUp();
    const auto& list = GameConstants::teamPlayerList;
    ASSERT_EQ(list.size(), 10u);
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const TeamManagement& p = list[k];
        EXPECT_EQ(p.PlayerName, ControllerScript::getArrayOfPlayers[k]);
        EXPECT_EQ(p.ShirtNumber, ControllerScript::getNumberOfPlayers[k]);
        const bool starter = k < 5;
        EXPECT_GE(p.Aggression, starter ? 30 : 50);
        EXPECT_LE(p.Aggression, starter ? 49 : 59);
        EXPECT_GE(p.Physical, starter ? 40 : 60);
        EXPECT_LE(p.Physical, starter ? 59 : 69);
        EXPECT_GE(p.BallControl, starter ? 40 : 55);
        EXPECT_LE(p.BallControl, 69);
        // Skills are whole numbers although the fields hold floats.
        EXPECT_EQ(p.Dribling, std::round(p.Dribling));
    }
    // Saved at once, and every player number unlocked.
    EXPECT_TRUE(fs::exists(file()));
    EXPECT_EQ(PlayerPrefs::GetInt("Players14", 0), 1);
}

TEST_F(SquadTest, TheLineUpShowsConditionHintsAndTheTeamAverageAsPerformance) {
    // Four tired starters: the hint stops at the third.
    ASSERT_TRUE(PlayerListStorage::plistSave(squadOf({40, 45, 48, 49, 60})));
    openLineUp();
    const std::string s = "PlayerLineUpMenu(Clone)/LineUp/";
    // Four starters are low enough for the alert, but only places 0 to 2 also show a hint, so
    // place 3 has the alert without one.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sprite(s + std::to_string(i) + "/Condition"), "alert") << i;
    EXPECT_EQ(sprite(s + "4/Condition"), "battery");
    EXPECT_TRUE(find(s + "2/Hint")->activeSelf());
    EXPECT_FALSE(find(s + "3/Hint")->activeSelf());
    EXPECT_FALSE(find(s + "4/Hint")->activeSelf());
    EXPECT_EQ(text(s + "1/Name"), ControllerScript::getArrayOfPlayers[1]);
    // The old screen must be gone before the next one opens, since both have the same name and a
    // lookup could find the wrong one. The step lets the destruction take effect.
    Destroy(find("PlayerLineUpMenu(Clone)"));
    step();

    ASSERT_TRUE(PlayerListStorage::plistSave(squadOf({40, 45, 50, 55, 60})));
    openLineUp();
    // Only the starters count: (40 + 45 + 50 + 55 + 60) / 5 = 50. With the five substitutes at 60
    // included it would be 55. Performance stores the same average as a fraction.
    EXPECT_EQ(text(s + "AverageTeamSkills/Label"), "50%");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Performance", 0.0f), 0.5f);
}

TEST_F(SquadTest, AfterAMatchTheStartersTireOnceAndSubstitutesDoNot) {
    ASSERT_TRUE(PlayerListStorage::plistSave(squadOf({40, 45, 50, 55, 60})));
    // The flag asks for one round of tiring; the screen applies it, saves the squad and clears the
    // flag.
    ControllerScript::isTeamTired = true;
    openLineUp();
    step(5);
    EXPECT_FALSE(ControllerScript::isTeamTired);
    ASSERT_TRUE(PlayerListStorage::plistLoad());
    const auto& list = GameConstants::teamPlayerList;
    EXPECT_EQ(list[0].Aggression, 35);
    EXPECT_EQ(list[4].BallControl, 55);
    // A substitute at 60 would lose 5 under the tiring rule, so an unchanged 60 shows that the
    // rule was not applied to the bench.
    EXPECT_EQ(list[5].Physical, 60);
    // Each starter lost 5, so the average falls from 50 to 45.
    EXPECT_EQ(text("PlayerLineUpMenu(Clone)/LineUp/AverageTeamSkills/Label"), "45%");
    // A later refresh does not tire them again.
    Destroy(find("PlayerLineUpMenu(Clone)"));
    step();
    openLineUp();
    step(5);
    EXPECT_EQ(GameConstants::teamPlayerList[0].Aggression, 35);
}

TEST_F(SquadTest, ASwapExchangesStarterAndSubstituteAndSaysSo) {
    ASSERT_TRUE(PlayerListStorage::plistSave(squadOf({40, 45, 50, 55, 60})));
    openLineUp();
    const std::string root = "PlayerLineUpMenu(Clone)/";
    // Picking a starter opens the substitutes, and picking a substitute opens the skills panel,
    // where the swap uses both choices.
    ASSERT_TRUE(click(root + "LineUp/1"));
    EXPECT_TRUE(find(root + "Substitutes")->activeSelf());
    ASSERT_TRUE(click(root + "Substitutes/7"));
    EXPECT_TRUE(find(root + "Skills")->activeSelf());
    EXPECT_EQ(text(root + "Skills/Card/Name"), ControllerScript::getArrayOfPlayers[7]);
    ASSERT_TRUE(click(root + "Skills/SwapButton"));
    stepSeconds(1.2f);
    EXPECT_EQ(text(root + "managerAdvice"), "substitution successfull");
    EXPECT_TRUE(find(root + "TeamManager")->activeSelf());
    EXPECT_TRUE(find(root + "LineUp")->activeSelf());
    // Reloading from disk shows that the swap was saved and not just displayed.
    ASSERT_TRUE(PlayerListStorage::plistLoad());
    EXPECT_EQ(GameConstants::teamPlayerList[1].PlayerName, ControllerScript::getArrayOfPlayers[7]);
    EXPECT_EQ(GameConstants::teamPlayerList[7].PlayerName, ControllerScript::getArrayOfPlayers[1]);
    // 45 was the skill of starter 1, so the skills move with the player and do not stay with the
    // place.
    EXPECT_EQ(GameConstants::teamPlayerList[7].Aggression, 45);
    EXPECT_EQ(text(root + "Substitutes/7/Name"), ControllerScript::getArrayOfPlayers[1]);
    ASSERT_TRUE(click(root + "TeamManager/OkButton"));
    EXPECT_FALSE(find(root + "TeamManager")->activeSelf());
}

TEST_F(SquadTest, ASkillPackCostsTwentyAndAShortfallShowsWhatIsReallyMissing) {
    ASSERT_TRUE(PlayerListStorage::plistSave(squadOf({40, 45, 50, 55, 60})));
    GameConstants::updateCoins(25);
    openLineUp();
    const std::string root = "PlayerLineUpMenu(Clone)/";
    ASSERT_TRUE(click(root + "LineUp/0"));
    ASSERT_TRUE(click(root + "Substitutes/5"));
    ASSERT_TRUE(click(root + "Skills/PackButton"));
    // 25 coins less the price of 20 leave 5, and the substitute's skills go from 60 to 70.
    EXPECT_EQ(GameConstants::getCoins(), 5);
    EXPECT_EQ(GameConstants::teamPlayerList[5].Aggression, 70);
    EXPECT_TRUE(alive("CashExplode(Clone)"));
    stepSeconds(0.5f);
    ASSERT_TRUE(PlayerListStorage::plistLoad());
    EXPECT_EQ(GameConstants::teamPlayerList[5].Physical, 70);

    // 5 coins: the dialog names the item and the 15 still missing; nothing changes.
    ASSERT_TRUE(click(root + "Skills/PackButton"));
    step(2);
    EXPECT_EQ(text("CoinsAlertDialog(Clone)/AlertBox/ItemName"), "Player Skills");
    EXPECT_EQ(GameConstants::neededCoins, 15);
    ASSERT_TRUE(alive("CoinsAlertDialog(Clone)"));
    bool shows15 = false;
    // The amount is searched for in every label, whatever its place in the dialog. Objects already
    // due for destruction are skipped, so a label on its way out cannot satisfy the check.
    for (auto& o : Engine::get().objects())
        if (auto* l = o->GetComponent<UILabel>(); l && !o->destroyRequested() && l->text().find("15") != std::string::npos)
            shows15 = true;
    EXPECT_TRUE(shows15);
    EXPECT_EQ(GameConstants::getCoins(), 5);
    EXPECT_EQ(GameConstants::teamPlayerList[5].Aggression, 70);
}

// The pack is stored before it is paid for: a squad that cannot be written costs nothing and says so.
TEST_F(SquadTest, ASkillPackWhoseSquadCannotBeSavedCostsNothing) {
    ASSERT_TRUE(PlayerListStorage::plistSave(squadOf({40, 45, 50, 55, 60})));
    GameConstants::updateCoins(25);
    openLineUp();
    const int before = GameConstants::teamPlayerList[5].Aggression;
    const std::string root = "PlayerLineUpMenu(Clone)/";
    ASSERT_TRUE(click(root + "LineUp/0"));
    ASSERT_TRUE(click(root + "Substitutes/5"));
    // The squad file's folder goes away under the open store: the squad cannot be written.
    DataFolder::set("/dev/null/nowhere");
    // /dev/null is a device and not a directory, so no folder can be made beneath it, whatever
    // rights the tests run with.
    ASSERT_TRUE(click(root + "Skills/PackButton"));
    // The real folder is back before the reload below, which must read the squad as it was last
    // saved.
    DataFolder::set(dir.string());
    step(2);
    EXPECT_EQ(GameConstants::getCoins(), 25);
    // The squad in memory must not keep the pack either, or a later save would store it unpaid.
    EXPECT_EQ(GameConstants::teamPlayerList[5].Aggression, before);
    EXPECT_FALSE(alive("CashExplode(Clone)"));
    ASSERT_TRUE(alive("Toast(Clone)")) << "the player is told";
    ASSERT_TRUE(PlayerListStorage::plistLoad());
    EXPECT_EQ(GameConstants::teamPlayerList[5].Aggression, before) << "the squad on disk has no pack";
}

TEST_F(SquadTest, LeavingTheLineUpInTheMenusReopensTheVersusScreenPanelByPanel) {
    GameModeManager::mode = GameMode::QUICK_MATCH;
    openLineUp();
    const std::string root = "PlayerLineUpMenu(Clone)/";
    // Two choices lead to the innermost panel, so that back has to be pressed three times: skills
    // to substitutes, substitutes to line-up, line-up to the versus screen.
    ASSERT_TRUE(click(root + "LineUp/0"));
    ASSERT_TRUE(click(root + "Substitutes/5"));
    ASSERT_TRUE(click(root + "BackButton"));
    EXPECT_TRUE(find(root + "Substitutes")->activeSelf());
    ASSERT_TRUE(click(root + "BackButton"));
    EXPECT_TRUE(find(root + "LineUp")->activeSelf());
    ASSERT_TRUE(click(root + "BackButton"));
    step();
    EXPECT_FALSE(alive("PlayerLineUpMenu(Clone)"));
    EXPECT_TRUE(alive("VersusMenu(Clone)"));
}

// A child that saves the squad and the coins over and over is killed at random moments: what is on
// disk afterwards is always one whole squad and one balance the child wrote, never a loss.
TEST_F(SquadTest, KillingTheGameMidSaveNeverLosesTheSquadOrTheCoins) {
    // Every squad written has one Physical value throughout, so a mix of two saves would show.
    auto first = squadOf({40, 45, 50, 55, 60});
    for (auto& p : first) p.Physical = 40;
    // A whole squad and a balance exist before the first child starts, so a kill before its first
    // save still leaves something valid to load.
    ASSERT_TRUE(PlayerListStorage::plistSave(first));
    ASSERT_TRUE(PlayerPrefs::open(dir.string()));
    GameConstants::updateCoins(300);
    // The preferences are closed before the fork, so the child opens them itself and parent and
    // child never have them open together.
    PlayerPrefs::close();
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // _exit skips the exit handlers inherited from the test process. The normal exit also
            // makes the WIFSIGNALED check below fail, with the status in its message.
            if (!PlayerPrefs::open(dir.string())) _exit(3);
            for (int n = 0;; ++n) {
                auto squad = squadOf({40, 45, 50, 55, 60});
                // Physical runs from 40 to 89 and the coins from 300 to 349, both starting over
                // every 50 saves.
                for (auto& p : squad) p.Physical = static_cast<float>(40 + n % 50);
                PlayerListStorage::plistSave(squad);
                GameConstants::updateCoins(300 + n % 50);
            }
        }
        // The delay grows from 3 ms in round 0 to 21.7 ms in round 11, so the kills fall at
        // different points of the saving loop.
        usleep(static_cast<useconds_t>(3000 + round * 1700));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting until the child has ended ensures that it writes nothing more while the parent
        // reads.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;

        GameConstants::teamPlayerList.clear();
        ASSERT_TRUE(PlayerListStorage::plistLoad()) << "the squad file did not load";
        const auto& list = GameConstants::teamPlayerList;
        ASSERT_EQ(list.size(), 10u);
        // Squad and coins are checked separately because they are two saves: a kill between them
        // may rightly leave Physical 47 beside 306 coins.
        for (const auto& p : list) EXPECT_EQ(p.Physical, list[0].Physical);
        ASSERT_TRUE(PlayerPrefs::open(dir.string()));
        const int coins = GameConstants::getCoins();
        EXPECT_GE(coins, 300);
        EXPECT_LT(coins, 350);
        PlayerPrefs::close();
    }
}
}  // namespace
