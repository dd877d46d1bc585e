// The achievements screen: what it shows from the stored state, the bar's fill with its sound, the
// level hint, and the coins achievement earned once on opening.
#include <string>

#include "achievements/achievement_manager.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "support/menu_fixture.h"
#include "menus/player_achievements_menu.h"
#include "platform/audio/audio.h"
#include "platform/ui/ui_slider.h"

namespace {
using A = AchievementManager::AchievementNames;

// Tests that need stored state write it before calling open(), since the screen is checked against
// what was stored at that point. A test that opens the screen again first destroys the old root
// and steps a frame, so that two copies never stand side by side.
class AchievementsMenuTest : public MenuFixture {
protected:
    // Runs one frame after instantiating, so labels and icons can be read straight from the
    // result. Returns null when no root was made or it lacks the component.
    AchievementsMenuListener* open() {
        GameObject* root = Resources::Instantiate(AchievementsMenuListener::kPath);
        step();
        return root ? root->GetComponent<AchievementsMenuListener>() : nullptr;
    }
    static std::string text(const Handle<UILabel>& l) { return l ? l->text() : "<none>"; }
    // The enum value is the index into the status array, so the array's order must match the
    // enum's.
    static std::string icon(const AchievementsMenuListener& m, A a) {
        return m.achievementsStatusArrary[static_cast<int>(a)]->GetComponent<UISprite>()->spriteName;
    }
};

TEST_F(AchievementsMenuTest, AFreshInstallShowsNothingEarned) {
    AchievementsMenuListener* m = open();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(text(m->levelLabel), "1");
    EXPECT_EQ(text(m->achievementsLabel), "0 of 10");
    for (int i = 0; i < AchievementManager::kAchievementCount; ++i) EXPECT_EQ(icon(*m, static_cast<A>(i)), "IconCross") << i;
    EXPECT_EQ(text(m->totalMatchesPlayed), "0");
    EXPECT_EQ(text(m->totalMatchesWon), "0");
    EXPECT_EQ(text(m->percentageSliderLabel), "0%");
    EXPECT_FALSE(m->increaseLevel->gameObject()->activeSelf());
    // With no matches played the ratio would be 0 / 0; a second of frames shows that the bar stays
    // at zero.
    stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(m->progressSlider->value(), 0.0f);
}

TEST_F(AchievementsMenuTest, TheBarFillsToTheWinPercentageWithItsSoundThenStops) {
    // A win does not add to the matches played: 4 completed and 3 won give 3 / 4 = 75%, not 3 / 7.
    for (int i = 0; i < 4; ++i) ControllerScript::recordAMatchComplete();
    for (int i = 0; i < 3; ++i) ControllerScript::recordAMatchWon();
    Audio::nullBackend()->clearRecord();
    AchievementsMenuListener* m = open();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(text(m->totalMatchesPlayed), "4");
    EXPECT_EQ(text(m->totalMatchesWon), "3");
    EXPECT_FLOAT_EQ(m->winPercentage, 75.0f);
    int frames = 0;
    // The slider runs from 0 to 1 while winPercentage is in points, so half a point is 0.005 and
    // 0.75 / 0.005 = 150 frames. The cap of 400 ends the loop if the bar never arrives.
    while (m->progressSlider->value() < 0.75f && frames < 400) {
        step();
        ++frames;
    }
    // Half a point a frame: 150 frames, give or take the float steps.
    EXPECT_NEAR(frames, 150, 2);
    // Had the bar kept moving, three more steps would bring it to about 0.765, over the 0.76 limit
    // below.
    step(3);
    EXPECT_EQ(text(m->percentageSliderLabel), "75%");
    EXPECT_LT(m->progressSlider->value(), 0.76f);
    EXPECT_GE(Audio::nullBackend()->played().size(), 140u) << "one tick a frame while it fills";
    EXPECT_EQ(m->GetComponent<AudioSource>(), nullptr) << "the sound goes for good once the bar arrives";

    // With the sound off the bar fills in silence.
    Destroy(m->gameObject());
    step();
    ControllerScript::toggleSoundOnOff(false);
    Audio::nullBackend()->clearRecord();
    m = open();
    stepSeconds(3.0f);
    EXPECT_EQ(text(m->percentageSliderLabel), "75%");
    EXPECT_TRUE(Audio::nullBackend()->played().empty());
}

TEST_F(AchievementsMenuTest, TheLevelHintShowsOnlyWithAllTenUnlocked) {
    for (int count : {9, 10}) {
        SCOPED_TRACE(count);
        // Setting the counter alone is enough: the hint depends on this number, with no
        // achievement actually unlocked here.
        PlayerPrefs::SetInt("NumberOfUnlockedAchievements", count);
        AchievementsMenuListener* m = open();
        EXPECT_EQ(m->increaseLevel->gameObject()->activeSelf(), count == 10);
        if (count == 10) {
            EXPECT_EQ(text(m->increaseLevel), "Win 5 more matches to increase the level");
        }
        Destroy(m->gameObject());
        step();
    }
}

TEST_F(AchievementsMenuTest, OpeningWithAThousandCoinsEarnsTheCoinsAchievementOnce) {
    GameConstants::updateCoins(999);
    AchievementsMenuListener* m = open();
    EXPECT_FALSE(AchievementManager::IsAchievementUnlock(A::EARN1000COINS));
    Destroy(m->gameObject());
    step();

    GameConstants::updateCoins(1000);
    // The second pass opens with the achievement already earned; another award would show as a
    // higher count or level.
    for (int i = 0; i < 2; ++i) {
        m = open();
        EXPECT_EQ(icon(*m, A::EARN1000COINS), "IconTick");
        EXPECT_EQ(text(m->levelLabel), "2");
        EXPECT_EQ(text(m->achievementsLabel), "1 of 10");
        Destroy(m->gameObject());
        step();
    }
    EXPECT_EQ(AchievementManager::getPlayerLevel(), 2);
}
}  // namespace

namespace {
// Outside the menu scene (over a match) the notice only shows: it takes no touch, and it goes
// after its two seconds of real time even while the game is paused.
TEST_F(AchievementsMenuTest, TheNoticeShowsEachUnlockAndGoesByItselfWhilePaused) {
    Time::timeScale = 0.0f;
    // Both reports come before the next frame, so they must share one notice, whose title is that
    // of the later one.
    AchievementManager::reportAchievement(A::MAKE7GOALS);
    AchievementManager::reportAchievement(A::MAKE10GOALS);
    step();
    auto* notice = FindObjectOfType<AchievementDialogManager>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(Engine::get().rootObjects().size(), 1u) << "one notice for both";
    EXPECT_EQ(notice->title->text(), "Score 10 points in a match");
    EXPECT_FALSE(notice->openButton->GetComponent<BoxCollider>()->enabled());
    // The checks at 1.5 s and 2.1 s bracket the two-second life.
    stepSeconds(1.5f);
    EXPECT_NE(FindObjectOfType<AchievementDialogManager>(), nullptr);
    stepSeconds(0.6f);
    EXPECT_EQ(FindObjectOfType<AchievementDialogManager>(), nullptr);
    EXPECT_EQ(Time::timeScale, 0.0f) << "a paused match stays paused";
}
}  // namespace
