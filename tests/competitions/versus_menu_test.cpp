// The versus screen: strength by mode, both sides' bars, difficulty, length, line-up and start.
#include <gtest/gtest.h>

#include "competitions/versus/versus_menu_listener.h"
#include "content/team_names.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/ko_game_constants.h"
#include "game_state/story_mode_constants.h"
#include "game_state/team_management_script.h"
#include "support/menu_fixture.h"

namespace {
using DS = ControllerScript::DifficultyState;

// Drives the versus screen through its buttons and checks both what it shows and what it leaves in
// the static holders that the match and the menus read. Mode, progress numbers and menu state are
// set before openVersus(), because opening the screen picks the opponent and loads the strength
// row. Each click then changes those holders, and the tests read them back through strength(), the
// labels and the bars. Tests with several cases destroy the screen or restart the world in
// between, since the screen is looked up by name.
class VersusMenuTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        GameConstants::loadMySelectedTeam();
    }
    void openVersus() {
        ASSERT_NE(Resources::Instantiate(VersusMenuListener::kPath), nullptr);
        step(2);
    }
    // Hides the fixture's text() and adds the screen's own prefix, so paths here begin below
    // VersusMenu(Clone). A missing object or label gives a marker holding the path, which makes
    // the comparison fail with a readable message and avoids a null access.
    std::string text(const std::string& path) {
        GameObject* go = find("VersusMenu(Clone)/" + path);
        UILabel* l = go ? go->GetComponent<UILabel>() : nullptr;
        return l ? l->text() : "<missing " + path + ">";
    }
    // A missing bar gives -1, which none of the expected fractions can equal.
    float bar(const std::string& path) {
        GameObject* go = find("VersusMenu(Clone)/" + path);
        UIProgressBar* b = go ? go->GetComponent<UIProgressBar>() : nullptr;
        return b ? b->value() : -1.0f;
    }
    VersusSetup::Strength strength() { return VersusSetup::currentStrength(); }
    // A fresh world between cases (a scene load that was asked for goes with it).
    void restart() {
        // The UI camera is fetched anew after the reset so that later clicks have one, and held
        // input is released so that a press from one case does not reach the next.
        Engine::get().reset();
        UICamera::get();
        InputSource::releaseAll();
    }
};

TEST_F(VersusMenuTest, EachModeLoadsItsRowAndShowsTheOpponentsBars) {
    struct Case {
        GameMode mode;
        int progress;  // the mode's match or country number
        float defence, accuracy, quickness;
    };
    // The progress number selects the row in a way of its own for each mode. In the knockout,
    // match 1 uses row 9 and match 8 row 2; in the league, which counts from 0, match 0 uses row 8
    // and match 8 row 0. On the world map, country 3 uses row 3.
    const Case cases[] = {
        {GameMode::KNOCKOUT, 1, 4, 7, 6},      // row 9
        {GameMode::KNOCKOUT, 8, 2, 4, 6},      // row 2
        {GameMode::TOURNAMENT, 0, 4, 8, 5.7f}, // row 8
        {GameMode::TOURNAMENT, 8, 2, 4, 7},    // row 0
        {GameMode::WORLDMAP, 3, 6, 3.5f, 5},   // row 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(GameModeManager::modeName(c.mode)) + " " + std::to_string(c.progress));
        GameModeManager::mode = c.mode;
        // All three progress holders get the same number; the mode decides which of them counts.
        koGameConstants::suddenDeathMatchNumber = c.progress;
        GameConstants::tournamentMatchNumber = c.progress;
        GameConstants::selectedCountry = c.progress;
        openVersus();
        // NORMAL plays the row as the table has it (EASY, where the screen starts, and HARD move it).
        ASSERT_TRUE(click("VersusMenu(Clone)/Difficulty/NormalButton"));
        EXPECT_FLOAT_EQ(strength().defence, c.defence);
        EXPECT_FLOAT_EQ(strength().accuracy, c.accuracy);
        EXPECT_FLOAT_EQ(strength().quickness, c.quickness);
        // Defence is a wait, so a smaller value is a stronger side and the bar runs the other way:
        // 4 fills (100 - 40) / 100 = 0.6 of it, and 2 fills 0.8.
        EXPECT_FLOAT_EQ(bar("OpponentSide/opponentDefense"), (100 - c.defence * 10) / 100);
        EXPECT_EQ(text("OpponentSide/opponentAccuracyLabel"), fmt::format("{:.0f}%", c.accuracy * 10));
        // Quickness is scaled by 12.85, so a value near 7.8 would be 100%. A 6 gives 77.1, shown
        // as 77%, and a 7 gives 89.95, shown as 90%.
        EXPECT_EQ(text("OpponentSide/opponentQuicknessLabel"), fmt::format("{:.0f}%", c.quickness * 12.85f));
        EXPECT_EQ(text("OpponentSide/Rank/OpponentRank"), "");
        Destroy(find("VersusMenu(Clone)"));
        step();
    }
}

TEST_F(VersusMenuTest, AQuickMatchDrawsAnotherTeamLoadsItsRegionRowAndHidesTheRank) {
    GameModeManager::mode = GameMode::QUICK_MATCH;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // A fixed seed makes each draw repeatable; twelve of them give the draw a chance to land
        // in different regions.
        Random::seed(seed);
        openVersus();
        auto* v = FindObjectOfType<VersusMenuListener>();
        ASSERT_NE(v, nullptr);
        EXPECT_NE(ControllerScript::team2Name, GameConstants::mySelectedTeam);
        // The display name ("New Zealand" for "Newzealand"), as every other label shows it.
        EXPECT_EQ(text("OpponentSide/team2Name"), content::teamDisplayName(ControllerScript::team2Name));
        // maxRange has to match the size of the drawn region, or the draw could miss teams or
        // reach past the end of the list.
        EXPECT_EQ(static_cast<size_t>(v->maxRange), ControllerScript::teamsOfRegion(GameConstants::selectedContinent)->size());
        // The region's size tells which row was loaded: five teams mean the two-round row, and
        // other sizes a four-round one.
        EXPECT_EQ(TeamManagementScript::NUMBER_OF_ROUNDS, v->maxRange == 5 ? 2.0f : 4.0f);
        EXPECT_FALSE(find("VersusMenu(Clone)/OpponentSide/Rank")->activeSelf());
        EXPECT_EQ(text("PlayerSide/team1Name"), "Brazil");
        Destroy(v->gameObject());
        step();
    }
}

TEST_F(VersusMenuTest, TheUsersSideShowsWinRatioAccuracyAndQuickness) {
    GameModeManager::mode = GameMode::QUICK_MATCH;
    openVersus();
    // With no match played the ratio has no divisor, and the screen must still show a plain 0%.
    EXPECT_EQ(text("PlayerSide/playerWinRatioLabel"), "0%");
    EXPECT_FLOAT_EQ(bar("PlayerSide/playerWinRatio"), 0.0f);
    EXPECT_EQ(text("PlayerSide/playerAccuracyLabel"), "50%");
    // The share of the fastest the upgrades screen shows for the same team.
    EXPECT_EQ(text("PlayerSide/playerQuicknessLabel"), "64%");
    Destroy(find("VersusMenu(Clone)"));
    step();
    // A win is recorded apart from a finished match: four completed and one won give 1 / 4 = 25%.
    // If recording the win also counted a match, the label would read 20%.
    for (int i = 0; i < 4; ++i) ControllerScript::recordAMatchComplete();
    ControllerScript::recordAMatchWon();
    openVersus();
    EXPECT_EQ(text("PlayerSide/playerWinRatioLabel"), "25%");
    EXPECT_FLOAT_EQ(bar("PlayerSide/playerWinRatio"), 0.25f);
}

TEST_F(VersusMenuTest, NormalPlaysTheRowEasyWeakensItAndHardStrengthensItWithinTheTable) {
    GameModeManager::mode = GameMode::WORLDMAP;
    GameConstants::selectedCountry = 9;  // row 9: defence 4, accuracy 7, quickness 6
    openVersus();
    // The screen opens on EASY, so the strength read next is already the weakened row and not the
    // table's own.
    EXPECT_EQ(ControllerScript::difficultyState, DS::EASY);
    const VersusSetup::Strength easy = strength();
    ASSERT_TRUE(click("VersusMenu(Clone)/Difficulty/NormalButton"));
    const VersusSetup::Strength normal = strength();
    EXPECT_EQ(ControllerScript::difficultyState, DS::NORMAL);
    EXPECT_FLOAT_EQ(normal.defence, 4);
    EXPECT_FLOAT_EQ(normal.accuracy, 7);
    EXPECT_FLOAT_EQ(normal.quickness, 6);
    ASSERT_TRUE(click("VersusMenu(Clone)/Difficulty/HardButton"));
    const VersusSetup::Strength hard = strength();
    // Checks only that the label begins with HARD; text may follow it.
    EXPECT_EQ(text("Difficulty/DifficultyLabel").rfind("HARD", 0), 0u);
    EXPECT_FLOAT_EQ(bar("OpponentSide/opponentAccuracy"), hard.accuracy / 10);
    // Defence falls as difficulty rises, because a shorter wait is stronger, while accuracy and
    // quickness rise. For this row EASY gives 6, 3 and 4.5 against NORMAL's 4, 7 and 6.
    EXPECT_LT(normal.defence, easy.defence);
    EXPECT_LT(hard.defence, normal.defence);
    EXPECT_GT(normal.accuracy, easy.accuracy);
    EXPECT_GT(hard.accuracy, normal.accuracy);
    EXPECT_GT(normal.quickness, easy.quickness);
    EXPECT_GT(hard.quickness, normal.quickness);
    // EASY at the table's weakest end for this row in wait and aim, and a run 1.5 slower.
    ASSERT_TRUE(click("VersusMenu(Clone)/Difficulty/EasyButton"));
    EXPECT_FLOAT_EQ(strength().defence, 6);
    EXPECT_FLOAT_EQ(strength().accuracy, 3);
    EXPECT_FLOAT_EQ(strength().quickness, 4.5f);

    // Every row stays inside the table's ranges at either end.
    for (int row = 0; row < 14; ++row) {
        ASSERT_TRUE(VersusSetup::loadStrengthRow(row));
        const VersusSetup::Strength s = VersusSetup::withDifficulty(strength(), DS::HARD);
        // HARD lowers the wait and raises aim and run, so only the ends it pushes towards are
        // checked: 2 for defence, 9 for accuracy and 7 for quickness.
        EXPECT_GE(s.defence, 2.0f);
        EXPECT_LE(s.accuracy, 9.0f);
        EXPECT_LE(s.quickness, 7.0f);
        // EASY pushes the other way, so the opposite ends are checked. A row with quickness 5,
        // such as row 5, would drop to 3.5 when slowed by 1.5, so the floor of 4 has to hold it.
        const VersusSetup::Strength e = VersusSetup::withDifficulty(strength(), DS::EASY);
        EXPECT_LE(e.defence, 6.0f);
        EXPECT_GE(e.accuracy, 3.0f);
        EXPECT_GE(e.quickness, 4.0f);
    }
}

TEST_F(VersusMenuTest, TheLengthArrowsStopAtOneAndFive) {
    GameModeManager::mode = GameMode::QUICK_MATCH;
    // Starts at the upper end, so that the first click on the right arrow already has to be
    // refused.
    ControllerScript::setGamePlayTimeFactor(5);
    openVersus();
    EXPECT_EQ(text("Length/time/Label"), "5");
    ASSERT_TRUE(click("VersusMenu(Clone)/Length/RightArrow"));
    EXPECT_EQ(ControllerScript::getGamePlayTimeFactor(), 5);
    // Four clicks go from 5 to 1; the fifth must be taken without moving below 1.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(click("VersusMenu(Clone)/Length/LeftArrow"));
    EXPECT_EQ(text("Length/time/Label"), "1");
    EXPECT_EQ(ControllerScript::getGamePlayTimeFactor(), 1);
}

TEST_F(VersusMenuTest, TheLineUpShortcutAndBackDrawANewOpponentAndHideTheHint) {
    GameModeManager::mode = GameMode::QUICK_MATCH;
    openVersus();
    EXPECT_TRUE(find("VersusMenu(Clone)/hand")->activeSelf());
    // Team and region are joined into one key, so a change in either counts as another opponent.
    const std::string first = ControllerScript::team2Name + GameConstants::selectedContinent;
    ASSERT_TRUE(click("VersusMenu(Clone)/TeamUpgradeButton"));
    step();
    // The state stays on the versus screen while the line-up is open, and BACK from the line-up
    // returns here.
    EXPECT_EQ(MenuManager::state, MenuManager::MenuState::VERSUS_MENU);
    EXPECT_EQ(GameConstants::managerAdvice, "Make a line-up of best five by substituting fresh players");
    EXPECT_FALSE(alive("VersusMenu(Clone)"));
    ASSERT_TRUE(alive("PlayerLineUpMenu(Clone)"));
    // Draws are random: a few round trips must show another opponent at least once.
    bool another = false;
    for (int i = 0; i < 5 && !another; ++i) {
        // On the first pass the line-up is still open from the click above, so the shortcut is
        // pressed only on later passes, when BACK has led to the versus screen again.
        if (!alive("PlayerLineUpMenu(Clone)")) {
            ASSERT_TRUE(click("VersusMenu(Clone)/TeamUpgradeButton"));
        }
        step();
        ASSERT_TRUE(click("PlayerLineUpMenu(Clone)/BackButton"));
        step(2);
        ASSERT_TRUE(alive("VersusMenu(Clone)"));
        another = ControllerScript::team2Name + GameConstants::selectedContinent != first;
    }
    EXPECT_TRUE(another);
    EXPECT_FALSE(find("VersusMenu(Clone)/hand")->activeSelf());
}

TEST_F(VersusMenuTest, StartLeavesForTheMatchAndBackGoesWhereTheModeCameFrom) {
    GameModeManager::mode = GameMode::QUICK_MATCH;
    openVersus();
    // A leftover name that the start button must overwrite with the user's team.
    ControllerScript::winningTeam = "someone";
    ASSERT_TRUE(click("VersusMenu(Clone)/StartMatchButton"));
    EXPECT_EQ(MenuManager::state, MenuManager::MenuState::HUD_MENU);
    EXPECT_EQ(ControllerScript::winningTeam, "Brazil");
    EXPECT_TRUE(alive("LoadingMenu(Clone)"));
    EXPECT_FALSE(alive("VersusMenu(Clone)"));
    // Drops the match load that the start button asked for before the BACK cases begin.
    restart();

    // BACK leads where the match was picked and sets that screen's state: a stale versus state
    // would open the wrong screen (or none) at the next return to the menus.
    using MS = MenuManager::MenuState;
    struct Case {
        GameMode mode;
        MS entry;
        int mapLevel;
        const char* opens;
        MS state;
    };
    // The entry state separates cases that share a mode: a knockout entered from KNOCKOUT_MENU
    // goes back to the tournament screen, one entered from VERSUS_MENU to the levels menu. In
    // story mode the map level decides: 0 returns to the sub-story menu, while 3 opens the map and
    // changes the state to MAP_MENU.
    const Case cases[] = {{GameMode::QUICK_MATCH, MS::VERSUS_MENU, 0, "MainMenu(Clone)", MS::MAIN_MENU},
                          {GameMode::KNOCKOUT, MS::KNOCKOUT_MENU, 0, "SuddenDeathTournament(Clone)", MS::KNOCKOUT_MENU},
                          {GameMode::KNOCKOUT, MS::VERSUS_MENU, 0, "KnockoutLevelsMenu(Clone)", MS::VERSUS_MENU},
                          {GameMode::WORLDMAP, MS::SELECTION_MENU, 0, "WorldMapMenu(Clone)", MS::SELECTION_MENU},
                          {GameMode::TOURNAMENT, MS::TOURNAMENT_MENU, 0, "TournamentLevelsMenu(Clone)", MS::TOURNAMENT_MENU},
                          {GameMode::STORY, MS::STORY_MENU, 0, "SubStoryMenu(Clone)", MS::STORY_MENU},
                          {GameMode::STORY, MS::STORY_MENU, 3, "MapMenu(Clone)", MS::MAP_MENU}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opens);
        GameModeManager::mode = c.mode;
        MenuManager::state = c.entry;
        openVersus();
        // Set after the screen has opened and before the click, so this is the level in place when
        // BACK chooses its target.
        StoryModeConstants::playingMapLevel = c.mapLevel;
        ASSERT_TRUE(click("VersusMenu(Clone)/BackButton"));
        step();
        EXPECT_TRUE(alive(c.opens));
        EXPECT_FALSE(alive("VersusMenu(Clone)"));
        EXPECT_EQ(MenuManager::state, c.state);
        restart();
    }
}
}  // namespace
