// The round summary as the match opens it: title, result bookkeeping, first-match events, continue.
#include "match/panels/summary_menu_manager.h"

#include <vector>

#include "support/recording_ad_controller.h"
#include "achievements/achievement_manager.h"
#include "analytics/tally_manager.h"
#include "game_state/game_constants.h"
#include "game_state/controller_script.h"
#include "game_state/game_stats_script.h"
#include "match/hud_template_fixture.h"
#include "game_state/team_management_script.h"
#include "platform/storage/player_prefs.h"

#include "platform/input/input.h"

namespace {
// Opens the round summary over a built match scene and checks its labels and the results it leaves
// in static state and stored preferences. openSummary() writes the round number and both teams'
// goals first, then instantiates the menu and steps once so that it can read them. The round
// passed is the one about to be played, so a match of n rounds is over at n + 1. A sink on
// TallyManager collects the first-match events meanwhile.
class SummaryMenuManagerTest : public MatchHudFixture {
protected:
    std::vector<std::string> events;

    void SetUp() override {
        MatchHudFixture::SetUp();
        // The match's own events; the achievements it earns report theirs apart.
        TallyManager::sink = [this](const std::string& name, const std::string&) {
            // rfind from position 0 matches at the start of the name only, so this is a prefix
            // test.
            if (name.rfind("firstMatchComplete", 0) == 0) events.push_back(name);
        };
    }
    void TearDown() override {
        // The sink holds a pointer to this test object, so it has to go before the object does.
        TallyManager::sink = nullptr;
        MatchHudFixture::TearDown();
    }
    // Opens the summary as the match does after a round: `round` is the round about to be played.
    GameObject* openSummary(int round, int own, int other) {
        // These three are static and must be set before the menu is created, or it would open on
        // the values of an earlier call.
        GameConstants::CURRENT_ROUND_NUMBER = round;
        GameStatsScript::ownTeamGoals = own;
        GameStatsScript::otherTeamGoals = other;
        GameObject* s = Resources::Instantiate("Menus/SummaryMenu");
        step();
        return s;
    }
    std::string label(GameObject* summary, const std::string& name) {
        // Expects the named part to exist and to carry a UILabel; neither lookup is checked for
        // null.
        return summary->transform().FindDeep(name)->gameObject()->GetComponent<UILabel>()->text();
    }
};
}  // namespace

TEST_F(SummaryMenuManagerTest, TitleNamesTheRoundJustPlayedOrTheMatchSummary) {
    struct Case {
        GameMode mode;
        float quickRounds;
        int round;
        const char* title;
    };
    // The title is the round less one until the round passes the match's length: a knockout has 4
    // rounds, so 4 gives "Round 3" and 5 gives "SUMMARY", while a quick match of 2 is already over
    // at 3.
    const Case cases[] = {
        {GameMode::KNOCKOUT, 0, 2, "Round 1"}, {GameMode::KNOCKOUT, 0, 4, "Round 3"},
        {GameMode::KNOCKOUT, 0, 5, "SUMMARY"}, {GameMode::QUICK_MATCH, 2, 2, "Round 1"},
        {GameMode::QUICK_MATCH, 2, 3, "SUMMARY"}, {GameMode::QUICK_MATCH, 4, 4, "Round 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Engine::get().reset();
        TeamManagementScript::NUMBER_OF_ROUNDS = c.quickRounds;
        buildScene(c.mode);
        step();
        // The summary opened in the case before left the time scale at 0; starting from 1 shows
        // that this one stops time itself.
        Time::timeScale = 1.0f;
        GameObject* s = openSummary(c.round, 3, 5);
        EXPECT_EQ(label(s, "Title"), c.title);
        EXPECT_EQ(Time::timeScale, 0.0f);
        EXPECT_FALSE(hudPart("MobileJoystick")->activeSelf());
    }
}

TEST_F(SummaryMenuManagerTest, ShowsBothTeamsGoalsAndFlags) {
    GameConstants::mySelectedTeam = "Canada";
    ControllerScript::team2Name = "Newzealand";
    buildScene(GameMode::KNOCKOUT);
    step();
    // The goals shown come from the GameStatsScript totals set here; the running game's own score
    // is not touched in this test.
    GameObject* s = openSummary(2, 12, 9);
    EXPECT_EQ(label(s, "NameTeam1"), "Canada");
    EXPECT_EQ(label(s, "NameTeam2"), "New Zealand") << "the name as it reads; the key stays for the flag";
    EXPECT_EQ(label(s, "GoalsTeam1"), "12");
    EXPECT_EQ(label(s, "GoalsTeam2"), "9");
    EXPECT_EQ(s->transform().FindDeep("FlagTeam2")->gameObject()->GetComponent<UISprite>()->spriteName, "Newzealand");
    EXPECT_TRUE(s->transform().FindDeep("Content")->gameObject()->activeSelf());
    EXPECT_TRUE(Debug::contains("Name:Newzealand"));
}

TEST_F(SummaryMenuManagerTest, EveryModesMatchWritesItsWinnerAndATieIsADraw) {
    TeamManagementScript::NUMBER_OF_ROUNDS = 2.0f;
    struct Case {
        int own, other;
        GameConstants::Winner before, after;
    };
    // A tie is a draw, not the last match's winner (the line-up's advice reads it).
    const Case cases[] = {
        {9, 9, GameConstants::Winner::AI, GameConstants::Winner::DRAW},
        {9, 9, GameConstants::Winner::PLAYER, GameConstants::Winner::DRAW},
        {10, 14, GameConstants::Winner::PLAYER, GameConstants::Winner::AI},
        {14, 10, GameConstants::Winner::AI, GameConstants::Winner::PLAYER},
    };
    for (GameMode mode : {GameMode::QUICK_MATCH, GameMode::KNOCKOUT, GameMode::TOURNAMENT, GameMode::WORLDMAP, GameMode::STORY})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(GameModeManager::modeName(mode)) + " " + std::to_string(c.own) + "-" + std::to_string(c.other));
            Engine::get().reset();
            buildScene(mode);
            step();
            TeamManagementScript::NUMBER_OF_ROUNDS = 2.0f;
            GameConstants::winner = c.before;
            // The round number after the last round: three of a two-round quick match, five of four.
            openSummary(mode == GameMode::QUICK_MATCH ? 3 : 5, c.own, c.other);
            EXPECT_EQ(GameConstants::winner, c.after);
        }
    // Between rounds nothing is decided.
    Engine::get().reset();
    buildScene(GameMode::QUICK_MATCH);
    step();
    GameConstants::winner = GameConstants::Winner::PLAYER;
    openSummary(2, 1, 20);
    EXPECT_EQ(GameConstants::winner, GameConstants::Winner::PLAYER);
}

TEST_F(SummaryMenuManagerTest, EveryFinishedMatchIsCountedOnceAsPlayedAndWon) {
    struct Case {
        GameMode mode;
        float quickRounds;
        int own, other;
        bool lastRoundEnded;  // the match controller's end of match ran before the summary
        int played, won;
    };
    // A match can end in two places, gamefinished() or the summary, and has to be counted in just
    // one of them. With lastRoundEnded set, gamefinished() has counted it and the summary must add
    // nothing; without it, the summary does the counting.
    const Case cases[] = {
        {GameMode::QUICK_MATCH, 2, 8, 5, false, 1, 1},  // ends at its summary
        {GameMode::QUICK_MATCH, 2, 5, 8, false, 1, 0},
        {GameMode::QUICK_MATCH, 3, 6, 6, false, 1, 0},
        {GameMode::QUICK_MATCH, 4, 8, 5, true, 1, 1},   // counted by the last round's end only
        {GameMode::KNOCKOUT, 0, 9, 4, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.quickRounds)) + " rounds, " + std::to_string(c.own) + "-" +
                     std::to_string(c.other));
        Engine::get().reset();
        // Clears the stored preferences so that the totals, the win streak and the achievements of
        // one case do not carry into the next.
        PlayerPrefs::DeleteAll();
        TeamManagementScript::NUMBER_OF_ROUNDS = c.quickRounds;
        buildScene(c.mode);
        step();
        // Brazil against Mexico; the versus screen's placeholder until the match decides.
        GameConstants::mySelectedTeam = "Brazil";
        GameConstants::selectedContinent = "America";
        ControllerScript::team2 = 6;
        // A wrong value for some cases on purpose: 5-8 must turn it into "Mexico" and 6-6 into an
        // empty name.
        ControllerScript::winningTeam = "Brazil";
        ControllerScript::matchDraw = false;
        const int rounds = c.mode == GameMode::QUICK_MATCH ? static_cast<int>(c.quickRounds) : 4;
        // The own team leads 1-0 here, yet no match may be counted before the last round is
        // played.
        GameObject* between = openSummary(rounds, 1, 0);  // the summary before the last round
        EXPECT_EQ(ControllerScript::totalNumberOfMatchesPlayed(), 0);
        Destroy(between);
        step();
        // gamefinished() has the game's score to go by and the summary the totals openSummary()
        // sets, so both get the same numbers.
        game->score_local = c.own;
        game->score_visiting = c.other;
        if (c.lastRoundEnded) game->gamefinished();
        GameObject* last = openSummary(rounds + 1, c.own, c.other);
        Destroy(last);
        step();
        openSummary(rounds + 1, c.own, c.other);  // opened again: still one match
        EXPECT_EQ(ControllerScript::totalNumberOfMatchesPlayed(), c.played);
        EXPECT_EQ(ControllerScript::totalNumberOfMatchesWon(), c.won);
        // However it ends, the match leaves its own result for the screens after it.
        EXPECT_EQ(ControllerScript::matchDraw, c.own == c.other);
        EXPECT_EQ(ControllerScript::winningTeam, c.own > c.other ? "Brazil" : c.own < c.other ? "Mexico" : "");
        // However the match ends, its points and a draw earn their achievements.
        using A = AchievementManager::AchievementNames;
        // The own team's points decide, not the result: 5-8 and 6-6 stay below 7, while 8-5 and
        // 9-4 reach it.
        EXPECT_EQ(AchievementManager::IsAchievementUnlock(A::MAKE7GOALS), c.own >= 7);
        EXPECT_EQ(AchievementManager::IsAchievementUnlock(A::DRAWAMATCH), c.own == c.other);
        // The streak is 1 after a win and 0 otherwise; 2 would mean that the reopened summary had
        // counted the win again.
        EXPECT_EQ(AchievementManager::getWinStreak(), c.won);
    }
}

TEST_F(SummaryMenuManagerTest, FirstMatchEventsAreSentOnce) {
    buildScene(GameMode::KNOCKOUT);
    step();
    GameObject* s = openSummary(2, 4, 6);
    EXPECT_TRUE(events.empty());  // between rounds: nothing
    Destroy(s);
    step();

    openSummary(5, 10, 14);
    const std::string p = "firstMatchComplete:firstimeplaying:";
    // The goals reported are the own team's, 10, and the difference is given without a sign: 14 -
    // 10 = 4.
    EXPECT_EQ(events, (std::vector<std::string>{p + "firstMatchComplete", p + "lose", p + "loseGoal:10",
                                                p + "loseGoalDiff:4"}));
    EXPECT_FALSE(TallyManager::isUserCompleteingMatchFirstTime());

    events.clear();
    // The result is now a win, so silence here shows that the events stop after the first finished
    // match, not just that a repeated result is skipped.
    openSummary(5, 14, 10);
    EXPECT_TRUE(events.empty());
}

TEST_F(SummaryMenuManagerTest, FirstMatchEventsOfAShortQuickMatchFollowItsGoals) {
    // Two rounds end the quick match before the match controller decides a winner, so the stale
    // result of an earlier match must not be reported.
    TallyManager::userPlayingFirstTime();
    // Left from an earlier match: if it were believed, 8-5 would be reported as a draw.
    ControllerScript::matchDraw = true;
    TeamManagementScript::NUMBER_OF_ROUNDS = 2.0f;
    buildScene(GameMode::QUICK_MATCH);
    step();
    openSummary(3, 8, 5);
    const std::string p = "firstMatchComplete:";
    // These names lack the "firstimeplaying:" part seen in the test above, because
    // userPlayingFirstTime() has been called here. The win and the difference of 3 follow from
    // 8-5.
    EXPECT_EQ(events, (std::vector<std::string>{p + "firstMatchComplete", p + "win", p + "winGoal:8",
                                                p + "winGoalDiff:3"}));
}

// On the keyboard Return goes on, as CONTINUE does.
TEST_F(SummaryMenuManagerTest, ReturnContinues) {
    for (KeyCode key : {KeyCode::Return}) {
        buildScene(GameMode::KNOCKOUT);
        step();
        const int roundCount = game->roundCount;
        openSummary(2, 1, 0);
        stepSeconds(1.1f);
        InputSource::keyDown(key);
        step();
        InputSource::keyUp(key);
        step();
        EXPECT_EQ(game->roundCount, roundCount + 1);
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_EQ(GameObject::Find("SummaryMenu(Clone)"), nullptr);
        Engine::get().reset();
    }
}

TEST_F(SummaryMenuManagerTest, ContinueResumesTheNextRoundOrEndsTheMatch) {
    buildScene(GameMode::KNOCKOUT);
    step();
    const int roundCount = game->roundCount;
    camera->isPassing = false;
    GameObject* s = openSummary(2, 2, 2);
    stepSeconds(1.1f);  // the panel grows in over a second, whatever the time scale
    click(s->transform().FindDeep("ContinueButton")->gameObject());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(game->roundCount, roundCount + 1);
    EXPECT_TRUE(camera->isPassing);
    EXPECT_EQ(GameObject::Find("SummaryMenu(Clone)"), nullptr);
    EXPECT_TRUE(hudPart("MobileJoystick")->activeSelf());

    // After the last round: the line-up follows, the stick stays hidden, the ad moment is the match end.
    GameObject* ui = GameObject::Create("UI");
    ui->tag = "UI";
    auto* ad = ui->AddComponent<RecordingAdController>();
    s = openSummary(5, 2, 2);
    stepSeconds(1.1f);
    ad->calls.clear();
    click(s->transform().FindDeep("ContinueButton")->gameObject());
    EXPECT_EQ(GameObject::Find("SummaryMenu(Clone)"), nullptr);
    EXPECT_FALSE(hudPart("MobileJoystick")->activeSelf());
    ASSERT_EQ(ad->count("ChangeState"), 1);
    EXPECT_EQ(ad->lastState(), static_cast<int>(AdConstants::States::OnGameOver));
}

TEST_F(SummaryMenuManagerTest, TwoContinueTapsInOneFrameSwapEndsOnce) {
    buildScene(GameMode::KNOCKOUT);
    step();
    // Read before the summary opens, as the number both taps together may raise by one.
    const int roundCount = game->roundCount;
    GameObject* s = openSummary(2, 0, 0);
    auto* summary = s->GetComponent<SummaryMenuManager>();
    // Called directly and with no step between, so both taps fall in one frame, while the summary
    // object is still there to take the second. If that one were acted on too, roundCount would go
    // up by 2 and a round would be skipped.
    summary->continueButtonClicked();
    summary->continueButtonClicked();
    step();
    EXPECT_EQ(game->roundCount, roundCount + 1);
}
