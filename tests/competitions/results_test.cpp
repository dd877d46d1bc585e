// The result screens: the match reward, the world map's next country, titles and prizes, the lost league.
#include <gtest/gtest.h>

#include <filesystem>

#include "competitions/results/match_end_menu_manager.h"
#include "competitions/results/result_card.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/game_stats_script.h"
#include "support/menu_fixture.h"
#include "platform/graphics/image_decode.h"
#include "platform/graphics/texture.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"
#include "platform/storage/temp_dir.h"

namespace {
// Opens the result, victory and lost screens as a player would meet them, and checks what they
// pay, unlock, reset and write to disk. The match reaches a screen through static holders (goals,
// mode, region, country, team name), so a test fills these before show() and afterwards reads
// labels, coins and unlock keys. Coins and unlocks live in PlayerPrefs and outlast a destroyed
// screen, so table tests wipe them between cases.
class ResultsTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        GameConstants::loadMySelectedTeam();
        ControllerScript::team2Name = "Fiji";
    }
    // Two frames are stepped after the screen is created, so that its labels are filled before a
    // test reads them.
    void show(const char* path) {
        ASSERT_NE(Resources::Instantiate(path), nullptr);
        step(2);
    }
    // Keeps the order of `keys`, so an expected list must name its entries in that order too. A
    // key that is unlocked without being expected makes the comparison fail as well.
    std::vector<std::string> unlockedOf(const std::vector<std::string>& keys) {
        std::vector<std::string> out;
        for (const auto& k : keys)
            if (GameConstants::isItemUnlocked(k)) out.push_back(k);
        return out;
    }
};

TEST_F(ResultsTest, AWinOrADrawPaysTwentyAndAWonCountryUnlocksTheNext) {
    using V = std::vector<std::string>;
    // Holds more than the expected unlocks: America_9, Europe_12 and Asia_4 are there to show that
    // a last country or a lost match unlocks no number past the end and no next country.
    const V keys = {"America_3", "America_9", "Africa", "Africa_0", "Oceania", "Oceania_0", "Europe_12", "Asia_4"};
    struct Case {
        const char* what;
        int own, other;
        GameMode mode;
        const char* region;
        int country;
        int paid;
        V unlocked;
    };
    // Countries are counted from 1 while the unlock keys count from 0, so winning American country
    // 3 opens America_3, the fourth. Country 9 has no follower in its region, so the next region
    // and its first country open instead: Africa and Africa_0. Europe's country 12 ends its region
    // too, yet none of the listed keys opens.
    const Case cases[] = {
        {"a drawn quick match", 2, 2, GameMode::QUICK_MATCH, "America", 0, 20, {}},
        {"a lost quick match", 1, 3, GameMode::QUICK_MATCH, "America", 0, 0, {}},
        {"the third American country", 4, 2, GameMode::WORLDMAP, "America", 3, 20, {"America_3"}},
        {"the last American country", 4, 2, GameMode::WORLDMAP, "America", 9, 20, {"Africa", "Africa_0"}},
        {"the last African country", 4, 2, GameMode::WORLDMAP, "Africa", 7, 20, {"Oceania", "Oceania_0"}},
        {"the last European country", 4, 2, GameMode::WORLDMAP, "Europe", 12, 20, {}},
        {"a lost world-map match", 0, 2, GameMode::WORLDMAP, "Asia", 4, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Coins and unlocks of the case before would carry over; after the wipe the purse reads
        // 200 again, which the sum below builds on.
        PlayerPrefs::DeleteAll();
        GameStatsScript::ownTeamGoals = c.own;
        GameStatsScript::otherTeamGoals = c.other;
        GameModeManager::mode = c.mode;
        GameConstants::selectedContinent = c.region;
        GameConstants::selectedCountry = c.country;
        show(MatchEndMenuManager::kPath);
        EXPECT_EQ(Time::timeScale, 0.0f);
        EXPECT_EQ(GameConstants::getCoins(), 200 + c.paid);
        EXPECT_EQ(unlockedOf(keys), c.unlocked);
        const std::string p = "MatchEndMenu_Quick(Clone)/Panel/";
        EXPECT_EQ(text(p + "goalsLabel"), std::to_string(c.own) + "-" + std::to_string(c.other));
        EXPECT_EQ(text(p + "team1Label"), "Brazil");
        EXPECT_EQ(text(p + "team2Label"), "Fiji");
        // The coin label counts up to its number, so it is read only after a second. It has to get
        // there although the open screen holds timeScale at 0.
        stepSeconds(1.0f);
        EXPECT_EQ(text(p + "coinsEarn"), std::to_string(c.paid));
        // The next case looks the screen up by the same name, so the old one must be gone first;
        // the step lets the removal happen.
        Destroy(find("MatchEndMenu_Quick(Clone)"));
        step();
    }
}

TEST_F(ResultsTest, PlayAndQuitGoToTheMainMenuWithTimeRunningAgain) {
    // The purse is not wiped between the two buttons, so the payments add up: 200 + 20 + 20 = 240.
    // A button that paid again would push the total higher.
    for (const char* button : {"PlayButton", "QuitButton"}) {
        SCOPED_TRACE(button);
        // Starts from the in-match state, so the MAIN_MENU read after the click can only come from
        // the button.
        MenuManager::state = MenuManager::MenuState::HUD_MENU;
        show(MatchEndMenuManager::kPath);
        ASSERT_TRUE(click(std::string("MatchEndMenu_Quick(Clone)/Panel/") + button));
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_EQ(MenuManager::state, MenuManager::MenuState::MAIN_MENU);
        step(2);
        EXPECT_EQ(SceneManager::activeSceneName(), "MainMenuScene");
        // Clears the main menu scene before the second button is tried, and fetches the UI camera
        // again for the clicks that follow. The stored coins survive this reset.
        Engine::get().reset();
        UICamera::get();
    }
    // One payment per screen, however the buttons are pressed.
    EXPECT_EQ(GameConstants::getCoins(), 240);
}

TEST_F(ResultsTest, TheVictoryScreenPaysItsTitleOnceAndOtherModesNothing) {
    struct Case {
        GameMode mode;
        const char* title;
        int prize;
    };
    // Prizes differ by mode: 200 + 150 = 350 coins after a knockout, 200 + 200 = 400 after a
    // league. The world map has neither title nor prize and must leave the purse at 200.
    const Case cases[] = {{GameMode::KNOCKOUT, "AMERICAN CHAMPION", 150},
                          {GameMode::TOURNAMENT, "CLUB KING", 200},
                          {GameMode::WORLDMAP, "", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        PlayerPrefs::DeleteAll();
        GameModeManager::mode = c.mode;
        show(VictoryMenuListener::kPath);
        EXPECT_EQ(text("VictoryMenu(Clone)/Panel/text"), c.title);
        EXPECT_EQ(GameConstants::getCoins(), 200 + c.prize);
        ASSERT_TRUE(click("VictoryMenu(Clone)/Panel/CloseButton"));
        step();
        EXPECT_FALSE(alive("VictoryMenu(Clone)"));
    }
}

TEST_F(ResultsTest, QuittingALostTournamentResetsItAndGoesToTheMenus) {
    // Unlocks the league and moves it to match 5 first, so that the locked state and match 0 found
    // after the click are the work of the quit button.
    GameConstants::unLockTournament();
    GameConstants::tournamentMatchNumber = 5;
    MenuManager::state = MenuManager::MenuState::TOURNAMENT_MENU;
    show(LostMenuListener::kPath);
    ASSERT_TRUE(click("LostMenu(Clone)/Panel/QuitButton"));
    EXPECT_FALSE(GameConstants::isTournamentUnlock());
    EXPECT_EQ(GameConstants::tournamentMatchNumber, 0);
    EXPECT_EQ(MenuManager::state, MenuManager::MenuState::MAIN_MENU);
    step(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenuScene");
}
}  // namespace

namespace {
// SHARE writes the result card into the data folder as the saves are written, and says where; it
// shows only while sharing is on.
TEST_F(ResultsTest, ShareWritesTheResultCardIntoTheDataFolderAndShowsOnlyWhileSharingIsOn) {
    TempDir dir;
    DataFolder::set(dir.path);
    GameStatsScript::ownTeamGoals = 12;
    GameStatsScript::otherTeamGoals = 9;
    // A link planted where the card goes is replaced, never written through.
    const std::string card = dir.path + "/" + ResultCard::kFileName;
    const std::string victim = dir.path + "/victim.txt";
    ASSERT_TRUE(Files::writeText(victim, "keep me"));
    std::filesystem::create_symlink(victim, card);

    // Sharing is switched on before the screen opens, and the second half of the test opens a new
    // screen after switching it off.
    ControllerScript::toggleSocialSharingOnOff(1);
    show(MatchEndMenuManager::kPath);
    const std::string panel = "MatchEndMenu_Quick(Clone)/Panel/";
    EXPECT_EQ(text(panel + "team2Label"), "Fiji");
    ASSERT_TRUE(click(panel + "TellAFriendButton"));
    step(2);
    EXPECT_EQ(text("Toast(Clone)/Background/MessageLabel"), "Result card saved:\n" + card);
    EXPECT_EQ(Files::kind(card), Files::Kind::Regular);
    // The link pointed at this file, so writing through it would have replaced the text with
    // picture bytes.
    EXPECT_EQ(Files::readText(victim).value_or(""), "keep me");
    auto bytes = Files::readBytes(card);
    ASSERT_TRUE(bytes.has_value());
    Texture2D picture;
    ASSERT_TRUE(decodeImage(*bytes, picture));
    EXPECT_EQ(picture.width(), ResultCard::kWidth);
    EXPECT_EQ(picture.height(), ResultCard::kHeight);
    // Another score is another picture.
    std::string why;
    // Calls the writer directly, without the screen: on success it returns the card's path, and
    // `why` is printed if it does not. The 3-9 card lands on the same path as the 12-9 one, whose
    // bytes were kept for the comparison.
    ASSERT_EQ(ResultCard::write("Brazil", "Fiji", 3, 9, why), card) << why;
    EXPECT_NE(Files::readBytes(card).value_or(std::vector<uint8_t>{}), *bytes);
    Destroy(find("MatchEndMenu_Quick(Clone)"));
    Destroy(find("Toast(Clone)"));
    step();

    ControllerScript::toggleSocialSharingOnOff(0);
    show(MatchEndMenuManager::kPath);
    EXPECT_FALSE(shown(panel + "TellAFriendButton"));
    // The folder setting is static, so it is cleared here and not left pointing at this test's
    // temporary folder.
    DataFolder::set("");
}
}  // namespace
