// The competitions' screens as a player meets them: the cup and its result screen, the league and
// its result screen, the world map, the stories.
#include <gtest/gtest.h>

#include "ads/plugin_callback_manager.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "game_state/ko_game_constants.h"
#include "game_state/story_mode_constants.h"
#include "menu_kit/alert_dialog_manager.h"
#include "support/menu_fixture.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/temp_dir.h"
#include "platform/ui/ui_sprite.h"

namespace {
using MS = MenuManager::MenuState;
using G = GameConstants;
using KO = koGameConstants;

// Fixture for tests that open real menu panels by template path, click their buttons by scene path
// and read labels, statics and the store. Many expected amounts start from a balance of 200 coins
// and from Brazil as the player's team, so a changed starting balance or default team breaks them
// together.
class CompetitionScreens : public MenuFixture {
protected:
    // One folder serves the whole test. nextCase closes and reopens the store in it, and the case
    // tables count on values starting over: the knockout table expects 220 after its first case
    // and 220 again after the second, not 240.
    TempDir dir;
    // A store on disk, so a test can tell what is committed from what is only in memory.
    void SetUp() override {
        // The folder and the store come before the base set-up, so whatever the base starts
        // already finds the store on disk. If the store fails to open, the assertion leaves SetUp
        // and the later steps do not run.
        DataFolder::set(dir.path);
        ASSERT_TRUE(PlayerPrefs::open(dir.path));
        MenuFixture::SetUp();
        G::loadMySelectedTeam();  // Brazil
    }
    void TearDown() override {
        // The reverse of SetUp: the base is torn down while the store is still open, and the
        // folder setting is cleared last.
        MenuFixture::TearDown();
        PlayerPrefs::close();
        DataFolder::set("");
    }
    // The next case of a table starts in a fresh world.
    void nextCase() {
        // Calls the fixture's own hooks by hand. Each call tears down one world and builds one, so
        // it fits at the start or the end of a loop, and the framework's final TearDown still
        // finds a world to close.
        TearDown();
        SetUp();
    }
    // The scene object takes the last part of the path plus "(Clone)", which is why the names
    // below look as they do. The 0.8 seconds let the panel settle before anything is clicked. A
    // failed assertion leaves only this helper; the calling test runs on.
    void openPanel(const std::string& path) {
        ASSERT_NE(Resources::Instantiate(path), nullptr) << path;
        stepSeconds(0.8f);
    }
    // The match as the match controller leaves it for the result screens.
    void matchEnded(bool won, bool draw = false) {
        // Has to run before the result screen is opened, since the screen pays and records on
        // opening. The goals are not set here.
        ControllerScript::team2Name = "Mexico";
        ControllerScript::matchDraw = draw;
        // A draw takes precedence over won and leaves the winner empty. Otherwise the winner is
        // the player's team or Mexico, so matchEnded(false) is a defeat.
        ControllerScript::winningTeam = draw ? "" : won ? G::mySelectedTeam : "Mexico";
    }
    static constexpr const char* kCup = "SuddenDeathTournament(Clone)";
    static constexpr const char* kKoEnd = "MatchEndMenu_Knockout(Clone)";
    static constexpr const char* kLeague = "TournamentLevelsMenu(Clone)";
    static constexpr const char* kLeagueEnd = "MatchEndMenu_Tournament(Clone)";
};

// With no stored match number the cup stands at its first match: no team is out and slot 0,
// Argentina, is the opponent. Opening the screen is enough to set the opponent; no button is
// clicked.
TEST_F(CompetitionScreens, TheCupScreenShowsTheRunAndSetsTheNextOpponent) {
    openPanel("Menus/SuddenDeathTournament");
    EXPECT_EQ(text(std::string(kCup) + "/Message"), "knockout all teams.");
    EXPECT_EQ(text(std::string(kCup) + "/TotalKOTeams"), "0");
    EXPECT_EQ(text(std::string(kCup) + "/Slot0/Name"), "ARG");
    EXPECT_EQ(text(std::string(kCup) + "/Slot1/Name"), "VEN") << "Brazil's own slot shows Venezuela";
    EXPECT_FALSE(alive(std::string(kCup) + "/Slot0/Flag/Lock"));
    EXPECT_TRUE(alive(std::string(kCup) + "/Slot1/Flag/Lock"));
    EXPECT_FALSE(shown(std::string(kCup) + "/Cup"));
    EXPECT_EQ(ControllerScript::team2Name, "Argentina");
    EXPECT_EQ(G::selectedContinent, "America");
    // The step lets the old panel go before a second one with the same name opens; otherwise a
    // lookup by path could find the wrong one.
    Destroy(find(kCup));
    step();

    // Match 2 points at slot 1, the player's own place, so the substitute Venezuela must be the
    // opponent as well as the name shown. One match is behind, so the total is 2 - 1 = 1.
    PlayerPrefs::SetInt("SuddenDeathMatchNumber", 2);
    openPanel("Menus/SuddenDeathTournament");
    EXPECT_EQ(ControllerScript::team2Name, "Venezuela");
    EXPECT_EQ(ControllerScript::team2, 0);
    EXPECT_EQ(text(std::string(kCup) + "/TotalKOTeams"), "1");
}

// Goes through the question twice in each case: first Close, which must leave screen and progress
// alone, then OK, which must put the run back to match 1, still in, and return to the main menu.
TEST_F(CompetitionScreens, AfterTheTitleOrAnEliminationNextAsksToResetAndOnlyOkResets) {
    struct Case {
        // Both values are written to the store before the screen opens. stillIn is 1 while the
        // player has not been knocked out.
        int match, stillIn;
        const char* message;
        const char* question;
        bool cup;
    };
    // The cup has eight matches, so 9 means all are won and the total shows 8. Match 4 with
    // stillIn 0 is a defeat in the fourth match, with three teams beaten before it.
    const Case cases[] = {
        {9, 1, "congratulations!!! you win the tournament.", "current tournament will be reset?", true},
        {4, 0, "you are knocked out !!!", "tournament lost. Reset current data?", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        PlayerPrefs::SetInt("SuddenDeathMatchNumber", c.match);
        PlayerPrefs::SetInt("isSuddenMatchWinner", c.stillIn);
        openPanel("Menus/SuddenDeathTournament");
        EXPECT_EQ(text(std::string(kCup) + "/Message"), c.message);
        EXPECT_EQ(shown(std::string(kCup) + "/Cup"), c.cup);
        EXPECT_EQ(text(std::string(kCup) + "/TotalKOTeams"), std::to_string(c.match - 1));
        ASSERT_TRUE(click(std::string(kCup) + "/NextButton"));
        stepSeconds(0.7f);
        EXPECT_EQ(text("AlertDialog(Clone)/AlertBox/DescriptionLabel"), c.question);
        ASSERT_TRUE(click("AlertDialog(Clone)/AlertBox/CloseButton"));
        step();
        EXPECT_TRUE(alive(kCup));
        // The number must survive the refusal, and the next click on the same button must be able
        // to ask again.
        EXPECT_EQ(PlayerPrefs::GetInt("SuddenDeathMatchNumber", 0), c.match);
        ASSERT_TRUE(click(std::string(kCup) + "/NextButton"));
        stepSeconds(0.7f);
        ASSERT_TRUE(click("AlertDialog(Clone)/AlertBox/OkButton"));
        EXPECT_EQ(PlayerPrefs::GetInt("SuddenDeathMatchNumber", 0), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("isSuddenMatchWinner", 0), 1);
        EXPECT_EQ(MenuManager::state, MS::MAIN_MENU);
        // Called at the end because SetUp has already built the world for the first case.
        nextCase();
    }
}

// A draw counts like a win here: 200 + 20 = 220 coins and match 3 becomes 4. A defeat pays
// nothing, keeps the number at 3 and clears the flag that the player is still in.
TEST_F(CompetitionScreens, AKnockoutResultPaysAndCommitsTheNextMatchOrTheElimination) {
    struct Case {
        const char* what;
        bool won, draw;
        // coins is the whole balance after the result, not the amount paid; nextMatch is the
        // stored number after it.
        int coins, nextMatch, stillIn;
        bool toast;
    };
    const Case cases[] = {
        {"won", true, false, 220, 4, 1, false},
        {"drawn", false, true, 220, 4, 1, false},
        {"lost", false, false, 200, 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nextCase();
        KO::suddenDeathMatchNumber = 3;
        GameModeManager::mode = GameMode::KNOCKOUT;
        matchEnded(c.won, c.draw);
        openPanel("SubMenus/MatchEndMenu_Knockout");
        EXPECT_EQ(Time::timeScale, c.toast ? 1.0f : 0.0f) << "the toast resumes time";
        // Committed at once: a game closed on this screen keeps the result and its coins.
        EXPECT_EQ(PlayerPrefs::SavedValue("COINS_KEY"), PlayerPrefs::Stored(c.coins));
        // Checked before Quit is clicked, so leaving the screen cannot be what saved it.
        EXPECT_EQ(PlayerPrefs::SavedValue("isSuddenMatchWinner"), PlayerPrefs::Stored(c.stillIn));
        // The toast and the next-match button exclude each other: only an eliminated player gets
        // the toast, and has no next match to go to.
        EXPECT_EQ(alive("Toast(Clone)"), c.toast);
        EXPECT_EQ(alive(std::string(kKoEnd) + "/Panel/NextMatchButton"), !c.toast);
        // matchEnded sets no goals, so the label shows the starting score even for a win.
        EXPECT_EQ(text(std::string(kKoEnd) + "/Panel/GoalsLabel"), "0-0");
        EXPECT_EQ(sprite(std::string(kKoEnd) + "/Panel/Team2Flag"), "Mexico");
        ASSERT_TRUE(click(std::string(kKoEnd) + "/Panel/QuitButton"));
        // The fallback of 1 matches none of the expected numbers, so a missing key fails the
        // check.
        EXPECT_EQ(PlayerPrefs::GetInt("SuddenDeathMatchNumber", 1), c.nextMatch);
        EXPECT_EQ(KO::isSuddenMatchWinner, c.stillIn);
        EXPECT_EQ(MenuManager::state, MS::KNOCKOUT_MENU);
    }
}

// The result screen has already paid the win and moved on from match 5 to 6 when Restart is
// clicked. A paid restart must therefore take back the advance as well as charge the coins.
TEST_F(CompetitionScreens, ARestartCostsAHundredCoinsAndReplaysTheSameMatch) {
    for (int balance : {79, 80}) {
        SCOPED_TRACE(balance);
        nextCase();
        // Sets the balance rather than adding to it, and must come before the screen opens: 79 +
        // 20 = 99 is one short of the price, 80 + 20 = 100 is exactly enough.
        G::updateCoins(balance);
        KO::suddenDeathMatchNumber = 5;
        GameModeManager::mode = GameMode::KNOCKOUT;
        matchEnded(true);
        openPanel("SubMenus/MatchEndMenu_Knockout");
        ASSERT_TRUE(click(std::string(kKoEnd) + "/Panel/RestartButton"));
        stepSeconds(0.7f);
        EXPECT_EQ(text("AlertDialog(Clone)/AlertBox/DescriptionLabel"), "restart match?");
        ASSERT_TRUE(click("AlertDialog(Clone)/AlertBox/OkButton"));
        // The win paid 20 first: 99 coins cannot pay, 100 can.
        if (balance == 79) {
            // A restart that cannot be paid changes nothing: no coins are taken, the advance to
            // match 6 stays and the screen remains open.
            EXPECT_EQ(G::getCoins(), 99);
            EXPECT_EQ(PlayerPrefs::GetInt("SuddenDeathMatchNumber", 0), 6);
            EXPECT_TRUE(alive(kKoEnd));
        } else {
            EXPECT_EQ(PlayerPrefs::SavedValue("COINS_KEY"), PlayerPrefs::Stored(0));
            // The saved number and the static must both go back to 5; if they differed, the match
            // replayed now and the one offered after a reload would not be the same.
            EXPECT_EQ(PlayerPrefs::SavedValue("SuddenDeathMatchNumber"), PlayerPrefs::Stored(5));
            EXPECT_EQ(KO::suddenDeathMatchNumber, 5);
        }
    }
}

// Winning match 8 moves the number to 9, the value the cup screen reads as the title won. No next
// match or restart may be offered from there.
TEST_F(CompetitionScreens, TheEighthWinOpensTheTitleAndEndsTheLadder) {
    KO::suddenDeathMatchNumber = 8;
    // A run in progress is saved first, so that the win has something to clear.
    G::knockoutPlayingTeams = {"RCK", "BUL", "WAR"};
    G::SaveKnockoutStaticVariablesValue();
    GameModeManager::mode = GameMode::KNOCKOUT;
    matchEnded(true);
    openPanel("SubMenus/MatchEndMenu_Knockout");
    EXPECT_FALSE(alive(std::string(kKoEnd) + "/Panel/NextMatchButton"));
    EXPECT_FALSE(alive(std::string(kKoEnd) + "/Panel/RestartButton"));
    // The fallback is 1, so only a stored 0 passes; a key that was never written would fail.
    EXPECT_EQ(PlayerPrefs::GetInt("knockoutSave", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("SuddenDeathMatchNumber", 0), 9);
    // The victory panel is looked for only where its template exists; the checks above hold either
    // way.
    if (Resources::hasTemplate("Menus/VictoryMenu")) {
        EXPECT_TRUE(alive("VictoryMenu(Clone)"));
    }
}

// Follows one league round through: the table, Next, backing out, Next again, the result, and a
// reload from the store. Choosing an opponent must leave no mark; only the result screen may mark
// the club as played.
TEST_F(CompetitionScreens, ALeagueClubCountsAsPlayedOnlyOnceItsResultIsRecorded) {
    GameModeManager::mode = GameMode::TOURNAMENT;
    openPanel("Menus/TournamentLevelsMenu");
    // An assertion, because the code below indexes the list. The player's club comes first, so
    // index 1 is the first opponent.
    ASSERT_EQ(G::tournamentPlayingTeams.size(), 10u);
    EXPECT_EQ(G::selectedContinent, "League");
    EXPECT_EQ(text(std::string(kLeague) + "/MenuItems/Row0/Name"), "Brazil");
    EXPECT_TRUE(shown(std::string(kLeague) + "/MenuItems/Row9"));
    // A copy, not a reference, since the list may be rebuilt when the panel opens again.
    const std::string first = G::tournamentPlayingTeams[1].name;
    ASSERT_TRUE(click(std::string(kLeague) + "/MenuItems/NextButton"));
    EXPECT_EQ(G::tournamentOppenentTeam, first);
    EXPECT_EQ(ControllerScript::team2Name, first);
    // Backing out of the versus screen: the same club is offered again.
    for (GameObject* r : Engine::get().rootObjects())
        if (r->name.find("(Clone)") != std::string::npos && r->name != "HeaderMenu(Clone)") Destroy(r);
    step();
    openPanel("Menus/TournamentLevelsMenu");
    ASSERT_TRUE(click(std::string(kLeague) + "/MenuItems/NextButton"));
    EXPECT_EQ(G::tournamentOppenentTeam, first);

    // Set by hand because matchEnded would make Mexico the opponent, while this match must be
    // against the club chosen above.
    ControllerScript::matchDraw = false;
    ControllerScript::winningTeam = "Brazil";
    openPanel("SubMenus/MatchEndMenu_Tournament");
    EXPECT_EQ(PlayerPrefs::SavedValue("COINS_KEY"), PlayerPrefs::Stored(220));
    EXPECT_EQ(PlayerPrefs::SavedValue("tournamentMatchNumber"), PlayerPrefs::Stored(1));
    // These pointers lead into the global list and hold only while it is unchanged, so they are
    // used before the reset further down.
    const tournamentTeam* me = nullptr;
    const tournamentTeam* them = nullptr;
    int points = 0;
    for (const auto& t : G::tournamentPlayingTeams) {
        if (t.name == "Brazil") me = &t;
        if (t.name == first) them = &t;
        points += t.pointss;
        // One result from the player completes the round for the whole league: ten clubs, five
        // matches, one played by each.
        EXPECT_EQ(t.win + t.lose + t.draw, 1) << t.name;
    }
    ASSERT_TRUE(me && them);
    EXPECT_EQ(me->pointss, 2);
    EXPECT_EQ(them->lose, 1);
    EXPECT_TRUE(them->alreadyPlayedWithHost);
    // The player's win gives 2 points. The bounds leave 8 to 16 for the four other matches, 2 to 4
    // each on average, so the check holds whatever those results are.
    EXPECT_GE(points, 10);
    EXPECT_LE(points, 18);
    ASSERT_TRUE(click(std::string(kLeagueEnd) + "/Panel/QuitButton"));
    EXPECT_EQ(MenuManager::state, MS::MAIN_MENU);
    // Reopened after a restart of the game: the round is there and the next club differs.
    step(3);
    // Clears the values in memory, so what is checked below must have come from the store.
    G::resetStatics();
    G::loadMySelectedTeam();
    G::LoadtournamentStaticVariablesValue();
    EXPECT_EQ(G::tournamentMatchNumber, 1);
    ASSERT_EQ(G::tournamentPlayingTeams.size(), 10u);
}

// The win adds 2 points in both cases. 16 + 2 = 18 draws level with the leader, and a tie on top
// goes to the player; 4 + 2 = 6 stays behind and opens the lost menu.
TEST_F(CompetitionScreens, TheNinthResultDecidesTheLeagueAndLocksItAgain) {
    struct Case {
        const char* what;
        int userPoints;
        const char* opens;
    };
    const Case cases[] = {{"level on top", 16, "VictoryMenu(Clone)"}, {"behind", 4, "LostMenu(Clone)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nextCase();
        // Unlocked first, so that finding the league locked afterwards shows that the last result
        // did it.
        G::unLockTournament();
        GameModeManager::mode = GameMode::TOURNAMENT;
        // Every club has played the user but the leader, who has 18 points and loses to the user;
        // no simulated club can pass 9.
        std::vector<tournamentTeam> t{{"Brazil", c.userPoints, 10, true, 0, 0, 0, false}};
        // Clubs 0 to 7 get as many points as their index and are marked as already played. Only
        // club 8 is left to play, with 18 points. The best of the others can reach 7 + 2 = 9.
        for (int i = 0; i < 9; ++i) t.emplace_back(ControllerScript::LeagueTeams[static_cast<size_t>(i)], i == 8 ? 18 : i, i, false, 0, 0, 0, i < 8);
        G::tournamentPlayingTeams = t;
        // Eight results are in, so the one recorded on opening the screen is the ninth and last.
        G::tournamentMatchNumber = 8;
        G::tournamentOppenentTeam = "SUN";
        ControllerScript::matchDraw = false;
        ControllerScript::winningTeam = "Brazil";
        // Makes the other clubs' results the same on each run; the points above are spaced so that
        // the outcome does not hang on them.
        Random::seed(3);
        openPanel("SubMenus/MatchEndMenu_Tournament");
        EXPECT_FALSE(G::isTournamentUnlock());
        EXPECT_TRUE(G::tournamentPlayingTeams.empty());
        EXPECT_EQ(PlayerPrefs::SavedValue("tournamentSave"), PlayerPrefs::Stored(0));
        EXPECT_FALSE(alive(std::string(kLeagueEnd) + "/Panel/NextMatchButton"));
        if (Resources::hasTemplate("Menus/VictoryMenu")) {
            EXPECT_TRUE(alive(c.opens));
        }
    }
}

// Walks from the continents into America, buys a country, then opens the rest. A locked continent
// only explains itself, while a locked country can be bought with coins.
TEST_F(CompetitionScreens, AFreshWorldMapOpensAmericaWithVenezuelaAndSellsALockedCountry) {
    GameModeManager::mode = GameMode::WORLDMAP;
    openPanel("Menus/WorldMapMenu");
    const std::string map = "WorldMapMenu(Clone)";
    EXPECT_FALSE(shown(map + "/Continents/America/Lock"));
    EXPECT_TRUE(shown(map + "/Continents/Africa/Lock"));
    ASSERT_TRUE(click(map + "/Continents/Africa"));
    stepSeconds(0.7f);
    EXPECT_EQ(text("AlertDialog(Clone)/AlertBox/DescriptionLabel"), "win against all the team of current region to unlock me.");
    ASSERT_TRUE(click("AlertDialog(Clone)/AlertBox/CloseButton"));
    EXPECT_TRUE(shown(map + "/Continents"));

    ASSERT_TRUE(click(map + "/Continents/America"));
    EXPECT_TRUE(shown(map + "/Countries"));
    EXPECT_FALSE(shown(map + "/Countries/0/Lock"));
    EXPECT_TRUE(shown(map + "/Countries/1/Lock"));
    EXPECT_FALSE(shown(map + "/Countries/9")) << "America has nine teams";
    EXPECT_TRUE(shown(map + "/Countries/WatchVideoButton"));
    EXPECT_EQ(text(map + "/Countries/1/Label"), "USA");

    ASSERT_TRUE(click(map + "/Countries/1"));
    stepSeconds(0.7f);
    ASSERT_TRUE(click("AlertDialog(Clone)/AlertBox/OkButton"));
    // The country cost 50 of the 200 coins, and its lock goes at once without reopening the
    // region.
    EXPECT_EQ(G::getCoins(), 150);
    EXPECT_TRUE(G::isItemUnlocked("America_1"));
    EXPECT_FALSE(shown(map + "/Countries/1/Lock"));

    // With every American country open the video button has nothing to offer.
    for (int i = 0; i < 9; ++i) G::unlockItem("America_" + std::to_string(i));
    // The countries were opened behind the screen's back, so the test leaves the region and enters
    // it again to have the view rebuilt.
    ASSERT_TRUE(click(map + "/BackButton"));
    ASSERT_TRUE(click(map + "/Continents/America"));
    EXPECT_FALSE(shown(map + "/Countries/WatchVideoButton"));
    ASSERT_TRUE(click(map + "/Countries/3"));
    EXPECT_EQ(ControllerScript::team2Name, "Uruguay");
    // selectedCountry is one more than the index of the button: button 3 gives 4.
    EXPECT_EQ(G::selectedCountry, 4);
}

TEST_F(CompetitionScreens, TheWorldMapOffersNeitherTheOwnTeamNorAPrize) {
    // Brazil plays for the player: its place in America is passed once reached, never played.
    GameModeManager::mode = GameMode::WORLDMAP;
    MenuManager::state = MS::SELECTION_MENU;
    // Stops at 7, Brazil's own place, and leaves 8 closed, so only entering the region can have
    // opened Argentina.
    for (int i = 0; i <= 7; ++i) G::unlockItem("America_" + std::to_string(i));
    openPanel("Menus/WorldMapMenu");
    const std::string map = "WorldMapMenu(Clone)";
    ASSERT_TRUE(click(map + "/Continents/America"));
    EXPECT_EQ(text(map + "/Countries/7/Label"), "Brazil");
    // The tile keeps its label but is hidden, so the player cannot pick a match against the own
    // team.
    EXPECT_FALSE(shown(map + "/Countries/7"));
    EXPECT_TRUE(G::isItemUnlocked("America_8")) << "Argentina opens with Brazil's place";
    EXPECT_FALSE(shown(map + "/Countries/8/Lock"));
    // A question of the world map shows no prize.
    ASSERT_TRUE(click(map + "/BackButton"));
    ASSERT_TRUE(click(map + "/Continents/Africa"));
    stepSeconds(0.7f);
    EXPECT_FALSE(shown("AlertDialog(Clone)/AlertBox/WinningAmount"));
}

TEST_F(CompetitionScreens, AVideoOnAContinentOpensTheCountryAfterTheLastOpenOneAndPaysNoCoins) {
    // Oceania_1 is the last one open, so the reward must open Oceania_2 and nothing beyond it.
    for (const char* k : {"Africa", "Oceania", "Oceania_0", "Oceania_1"}) G::unlockItem(k);
    openPanel("Menus/WorldMapMenu");
    const std::string map = "WorldMapMenu(Clone)";
    ASSERT_TRUE(click(map + "/Continents/Oceania"));
    ASSERT_TRUE(click(map + "/Countries/WatchVideoButton"));
    // The click only notes which reward is due; nothing opens until the receiver below pays it.
    EXPECT_EQ(G::rewardCurrentState, G::AdRewardStates::MapLevel);
    // The network confirms the video: the reward receiver pays it.
    GameObject::Create("Rewards")->AddComponent<PluginCallBackManager>()->GaveReward();
    step();
    EXPECT_TRUE(G::isItemUnlocked("Oceania_2"));
    EXPECT_FALSE(G::isItemUnlocked("Oceania_3"));
    // The balance is still the starting one, so this reward was not paid in coins as well.
    EXPECT_EQ(G::getCoins(), 200);
    // Paying the reward takes the map back from the countries to the continents.
    EXPECT_TRUE(shown(map + "/Continents"));
    EXPECT_FALSE(shown(map + "/Countries"));
}

// The map's land is tinted by lock state, and an open region shows a pin for each of its countries
// where it lies on the zoomed map, gold once open.
TEST_F(CompetitionScreens, TheWorldMapTintsTheLandByLockStateAndPinsTheCountriesOfTheOpenRegion) {
    G::unlockItem("Africa");
    openPanel("Menus/WorldMapMenu");
    const std::string map = "WorldMapMenu(Clone)";
    auto tint = [&](const char* region) { return find(map + "/MapLand_" + region)->GetComponent<UITexture>()->color(); };
    // America is open, Africa the next to play, the others locked.
    EXPECT_EQ(tint("America"), Vector4(0.36f, 0.74f, 0.42f, 1.0f));
    EXPECT_EQ(tint("Africa"), Vector4(0.98f, 0.78f, 0.28f, 1.0f));
    for (const char* r : {"Oceania", "Asia", "Europe"}) EXPECT_EQ(tint(r), Vector4(0.42f, 0.45f, 0.5f, 1.0f)) << r;
    EXPECT_FALSE(shown(map + "/CountryPins"));
    // Kept across the clicks below: zooming changes this same texture in place. A scale of 1 shows
    // the whole map, a smaller one only a part of it, enlarged.
    auto* sea = find(map + "/MapSea")->GetComponent<UITexture>();
    EXPECT_EQ(sea->uvScale, Vector2(1.0f, 1.0f));

    // Opened before the region is entered, so that pin 0 is gold while pin 1 is not.
    G::unlockItem("Africa_0");
    ASSERT_TRUE(click(map + "/Continents/Africa"));
    EXPECT_TRUE(shown(map + "/CountryPins"));
    // Seven African teams: seven pins, the open one gold; the map zoomed in on them.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(shown(map + "/CountryPins/Pin" + std::to_string(i)), i < 7) << i;
    // Gold is told by its high green and the closed pin by its lower red, with limits in place of
    // exact colours.
    EXPECT_GT(find(map + "/CountryPins/Pin0")->GetComponent<UISprite>()->color().y, 0.8f);
    EXPECT_LT(find(map + "/CountryPins/Pin1")->GetComponent<UISprite>()->color().x, 0.7f);
    EXPECT_LT(sea->uvScale.x, 1.0f);
    // Egypt lies north-east of Angola on the map.
    const Vector3 angola = find(map + "/CountryPins/Pin0")->transform().localPosition();
    // Both pins share a parent, so their local positions compare directly: larger x is further
    // east, larger y further north.
    const Vector3 egypt = find(map + "/CountryPins/Pin5")->transform().localPosition();
    EXPECT_GT(egypt.x, angola.x);
    EXPECT_GT(egypt.y, angola.y);
    ASSERT_TRUE(click(map + "/BackButton"));
    EXPECT_EQ(sea->uvScale, Vector2(1.0f, 1.0f));
    EXPECT_FALSE(shown(map + "/CountryPins"));
}

// Checks the rule at both levels: a story opens when the one before is complete, a level when the
// one before it is done. First with no progress, then with one story finished and the next partly
// played.
TEST_F(CompetitionScreens, StoriesOpenInOrderAndLevelsAfterTheOneBefore) {
    openPanel("Menus/StoryModeMenu");
    const std::string menu = "StoryModeMenu(Clone)";
    EXPECT_EQ(text(menu + "/0/Progress/Percent"), "0 %");
    EXPECT_FALSE(shown(menu + "/0/Lock"));
    for (int i = 1; i < 5; ++i) EXPECT_TRUE(shown(menu + "/" + std::to_string(i) + "/Lock")) << i;
    ASSERT_TRUE(click(menu + "/0"));
    stepSeconds(0.8f);
    const std::string levels = "SubStoryMenu(Clone)";
    EXPECT_EQ(text(levels + "/0/Label"), "Angola");
    EXPECT_EQ(sprite(levels + "/0/Status"), "Btn_Cross");
    // Level 0 has nothing before it, so it is open from the start; level 1 waits for it.
    EXPECT_TRUE(find(levels + "/0")->GetComponent<UIButton>()->isEnabled());
    EXPECT_FALSE(find(levels + "/1")->GetComponent<UIButton>()->isEnabled());
    ASSERT_TRUE(click(levels + "/BackButton"));
    stepSeconds(0.8f);

    // unlockLevel takes only a level and works on the current story, so storyNumber must be set
    // before each loop. It marks the level as done, which is what opens the one after it.
    StoryModeConstants::storyNumber = 0;
    for (int level = 0; level < 5; ++level) StoryModeConstants::unlockLevel(level);
    StoryModeConstants::storyNumber = 1;
    for (int level = 0; level < 3; ++level) StoryModeConstants::unlockLevel(level);
    for (GameObject* r : Engine::get().rootObjects())
        if (r->name == menu) Destroy(r);
    step();
    openPanel("Menus/StoryModeMenu");
    EXPECT_EQ(text(menu + "/0/Progress/Percent"), "100 %");
    // Three of the four levels in story 1 are done, 3 / 4 = 75 %. Story 0 is complete, so story 1
    // is open, but story 2 still waits for story 1.
    EXPECT_EQ(text(menu + "/1/Progress/Percent"), "75 %");
    EXPECT_FALSE(shown(menu + "/1/Lock"));
    EXPECT_TRUE(shown(menu + "/2/Lock"));
    ASSERT_TRUE(click(menu + "/1"));
    stepSeconds(0.8f);
    EXPECT_EQ(sprite(levels + "/2/Status"), "tick");
    // Level 3 has not been done itself; the tick on level 2 is what enables it.
    EXPECT_TRUE(find(levels + "/3")->GetComponent<UIButton>()->isEnabled());
    EXPECT_FALSE(shown(levels + "/4")) << "story 1 has four levels";
    ASSERT_TRUE(click(levels + "/3"));
    // Clicking a level is enough to set both the level number and the opponent for the match.
    EXPECT_EQ(StoryModeConstants::levelNumber, 3);
    EXPECT_EQ(ControllerScript::team2Name, "Spain");
}
}  // namespace
