// The training match: its steps from the first pick-up to the menu scene, the reminders while the
// ball is loose, the dunk line, the course boundary, and the tutorial switched off in other modes.
#include <string>
#include <vector>

#include "analytics/tally_manager.h"
#include "basket_match_fixture.h"
#include "game_state/game_constants.h"
#include "match/hud/hudmanager_script.h"
#include "match/training/training_pop_ups.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/typewriter_effect.h"
#include "platform/ui/ui_label.h"

namespace {
using TS = TrainingPopUps::TutorialState;
using GM = GameModeManager::GameMode;
// Out of everyone's reach for a few seconds.
const Vector3 kCorner{-8.0f, 0.3f, -14.0f};

// Drives the training match in a loaded scene and reads the tutorial's progress from its static
// state, its message label and the buttons on show. Helpers hand the ball to a user's player or
// drop it through the hoop, and stepSeconds() then lets the tutorial's delays run out.
// loadTraining() has to come first, because message() and the step tests go through the pointer it
// sets. A step is reached either by play or by calling the tutorial's own method for it, and the
// waits end just short of or just past a delay.
class TrainingTest : public BasketMatchFixture {
protected:
    void loadTraining() {
        load(GM::TRAINING);
        tutorial = TrainingPopUps::instance();
        ASSERT_NE(tutorial, nullptr);
    }
    // A missing label gives a text no step uses, so the comparison fails readably instead of
    // reading through null.
    std::string message() const { return tutorial->message ? tutorial->message->text() : "<none>"; }
    // Counts a missing object as hidden, and so is one whose parent is off.
    // EXPECT_FALSE(shown(...)) therefore also passes for a name that does not exist.
    static bool shown(const char* name) {
        GameObject* go = GameObject::Find(name);
        return go && go->activeInHierarchy();
    }
    // A user's player holds the ball far from the attacked hoop.
    void pickUp(int i = 0) { giveBall(user(i), {0.0f, 0.0f, -6.0f}, Vec3::forward); }
    // The ball falls through the attacked hoop from just above it; the points come a second later.
    void basket() {
        Transform& h = GameObject::FindWithTag("OponentRing")->transform();
        ball()->distThrowed = 1.0f;
        throwBall(h.position() + Vector3(0.0f, 0.6f, 0.0f), {0.0f, -2.0f, 0.0f});
        // At 2 units a second or faster the ball covers the 0.6 units in 0.3 s at most, which
        // leaves the full second the points need.
        stepSeconds(1.3f);
    }
    // Calls the HUD's handler directly instead of tapping, so it works even while the camera
    // button is hidden.
    void pressCamera() {
        GameObject::FindWithTag("HUDManager")->GetComponent<HudmanagerScript>()->changeCameraAngle();
        step(2);
    }
    TrainingPopUps* tutorial = nullptr;
};

TEST_F(TrainingTest, StepsRunFromTheFirstPickUpToTheMenuScene) {
    loadTraining();
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("OponentTeam").size(), 0u);
    for (const char* b : {"PassButton", "ShootButton", "DunkButton", "CameraButton", "BlockButton"})
        EXPECT_FALSE(shown(b)) << b;
    // Loose from the start: the first step waits for a pick-up.
    EXPECT_EQ(message(), TrainingPopUps::kNoOwnerReminder);
    EXPECT_EQ(TrainingPopUps::state, TS::NO_OWNER);

    pickUp();
    step();
    EXPECT_EQ(TrainingPopUps::state, TS::PASS);
    EXPECT_TRUE(shown("PassButton"));
    EXPECT_EQ(message(), "Press the Pass button to pass nearest player");

    EXPECT_GT(Tween::countOn(tutorial->passBtn.get()), 0) << "the step's button pulses";
    // No ball is passed: the call reports a pass to the tutorial, which praises it at once but
    // stays in PASS for about three seconds.
    tutorial->passPerformed();
    EXPECT_EQ(message(), "Great Pass ");
    EXPECT_FALSE(shown("PassButton"));
    EXPECT_EQ(Tween::countOn(tutorial->passBtn.get()), 0) << "its pulse stops with the step";
    EXPECT_EQ(tutorial->passBtn->transform().localScale(), Vec3::one);
    EXPECT_EQ(TrainingPopUps::state, TS::PASS);
    stepSeconds(3.1f);
    EXPECT_EQ(TrainingPopUps::state, TS::SHOOT);
    EXPECT_TRUE(shown("ShootButton"));
    EXPECT_EQ(message(), "Move towards the left pole & press the Shoot button to bucket");

    basket();
    EXPECT_EQ(TrainingPopUps::state, TS::SHOOT_PERFORMED);
    EXPECT_EQ(message(), "Great Shoot");
    EXPECT_FALSE(shown("ShootButton"));
    // The basket leaves the ball loose. The dunk step has to open with a holder outside the line,
    // and pickUp() puts him at z = -6, away from the attacked hoop.
    pickUp();
    stepSeconds(2.1f);
    EXPECT_EQ(TrainingPopUps::state, TS::DUNK);
    EXPECT_TRUE(shown("DunkArea")) << "the dunk line is marked while the holder is outside it";
    EXPECT_EQ(message(), "move inside dunk line with a ball");

    // Inside the line the dunk is offered and the marking goes.
    giveBall(user(0), {0.0f, 0.0f, 8.0f}, Vec3::forward);
    // At z = 8 the holder is inside the line, so the marking gives way to the button without a
    // change of step.
    stepSeconds(0.1f);
    EXPECT_TRUE(shown("DunkButton"));
    EXPECT_FALSE(shown("DunkArea"));
    EXPECT_EQ(message(), "press & hold dunk button to dunk");

    // A regular basket completes the dunk step too.
    basket();
    EXPECT_EQ(message(), "Great Dunk");
    for (const char* b : {"PassButton", "ShootButton", "DunkButton"}) EXPECT_TRUE(shown(b)) << b;
    EXPECT_FALSE(shown("DunkArea"));
    pickUp();
    stepSeconds(3.1f);
    EXPECT_EQ(TrainingPopUps::state, TS::CAMERA);
    EXPECT_TRUE(shown("CameraButton"));
    EXPECT_EQ(message(), "Press Camera button to view 2 other camera angles.");

    // Views 1→2, 2→3 and 3→1 leave the step open; the fourth press (1→2) ends it.
    for (int i = 0; i < 3; ++i) pressCamera();
    EXPECT_EQ(TrainingPopUps::state, TS::CAMERA);
    pressCamera();
    EXPECT_EQ(TrainingPopUps::state, TS::FINISHED);
    EXPECT_EQ(message(), "Great Job.");

    // The ending runs on delays: the closing text is up 2.1 s after the last press, the scene
    // still stands at 5.1 s, and the menu has replaced it by 8.2 s.
    stepSeconds(2.1f);
    EXPECT_EQ(message(), "Good Job.\n your training has been completed.");
    stepSeconds(3.0f);
    EXPECT_EQ(tutorial->message->GetComponent<TypewriterEffect>() != nullptr, true) << "typed out letter by letter";
    EXPECT_FALSE(PlayerPrefs::HasKey("HowToPlay"));
    // Set to 1 so that the 0 read in the menu scene proves the ending clears it.
    PlayerPrefs::SetInt("AutoReplay", 1);
    stepSeconds(3.1f);
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenuScene");
    EXPECT_EQ(PlayerPrefs::GetInt("HowToPlay"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("AutoReplay"), 0);
}

TEST_F(TrainingTest, ALooseBallRemindsAndAPickUpShowsTheStepAgain) {
    struct Case {
        TS step;
        // Seconds the ball may lie loose in this step before the reminder replaces the step's
        // text.
        float limit;
        const char* reminder;
        const char* again;  // the step's own text after the pick-up
        const char* button;
    };
    const Case cases[] = {
        {TS::PASS, 1.0f, TrainingPopUps::kPassReminder, "Press the Pass button to pass nearest player", "PassButton"},
        {TS::SHOOT, 3.0f, TrainingPopUps::kShootReminder, "Move towards the left pole & press the Shoot button to bucket",
         "ShootButton"},
        {TS::DUNK, 2.0f, TrainingPopUps::kDunkReminder, "move inside dunk line with a ball", "DunkArea"},
        {TS::CAMERA, 2.0f, TrainingPopUps::kCameraReminder, "Press Camera button to view 2 other camera angles.",
         "CameraButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        // A fresh load for each case, so no timer or text from the step before carries over.
        loadTraining();
        pickUp();
        step();
        // Jumps straight to the step under test. PASS needs no call because the pick-up above
        // already leads there.
        switch (c.step) {
            case TS::SHOOT: tutorial->shotTutorial(); break;
            case TS::DUNK: tutorial->dunkTutorial(); break;
            case TS::CAMERA: tutorial->cameraTutorial(); break;
            default: break;
        }
        const std::string before = message();
        throwBall(kCorner, Vec3::zero);
        // Brackets the limit from both sides: for SHOOT the step's text still stands after 2.9 s
        // and the reminder is up after 3.1 s.
        stepSeconds(c.limit - 0.1f);
        EXPECT_EQ(message(), before) << "within the limit";
        stepSeconds(0.2f);
        EXPECT_EQ(message(), c.reminder);
        // True while a reminder is up, and false again once the pick-up has brought back the
        // step's own text.
        EXPECT_TRUE(tutorial->callMethod);
        // Only the camera step hides its button while the ball is loose.
        EXPECT_EQ(shown(c.button), c.step != TS::CAMERA) << c.button;
        // Again at z = -6, outside the dunk line, which is why the DUNK case expects the line's
        // marking and text and not the button.
        pickUp();
        step(2);
        EXPECT_EQ(message(), c.again);
        EXPECT_FALSE(tutorial->callMethod);
        EXPECT_TRUE(shown(c.button)) << c.button;
        EXPECT_EQ(TrainingPopUps::state, c.step);
    }
}

// The move from PASS to SHOOT is already pending when the reminder and the repeated text appear.
// Neither may cancel it: 1.2 s loose plus 2.0 s held is 3.2 s after the pass, past its
// three-second wait.
TEST_F(TrainingTest, APassStepShownAgainInItsGraceStillLeadsToTheShot) {
    loadTraining();
    pickUp();
    step();
    tutorial->passPerformed();
    throwBall(kCorner, Vec3::zero);
    stepSeconds(1.2f);
    EXPECT_EQ(message(), TrainingPopUps::kPassReminder);
    pickUp();
    step(2);
    EXPECT_EQ(message(), "Press the Pass button to pass nearest player");
    EXPECT_EQ(TrainingPopUps::state, TS::PASS);
    stepSeconds(2.0f);
    EXPECT_EQ(TrainingPopUps::state, TS::SHOOT);
}

TEST_F(TrainingTest, CameraPressesOutsideTheCameraStepFinishNothing) {
    loadTraining();
    pickUp();
    step();
    // Four presses would end the camera step, as the first test shows. Here they must neither
    // change the step nor count towards a later one.
    for (int i = 0; i < 4; ++i) pressCamera();
    step();
    EXPECT_EQ(TrainingPopUps::state, TS::PASS);
    EXPECT_EQ(tutorial->cameraBtnCount, 0) << "the count starts again";
}

TEST_F(TrainingTest, TheBoundaryShowsTheErrorLineAndResetsThePlayers) {
    loadTraining();
    pickUp();
    step();
    Player* p = user(0);
    // Copied before the player is moved, so the check below compares with where he belonged.
    const Vector3 home = p->resetPosition;
    p->transform().setPosition({12.0f, 0.0f, 0.0f});
    stepSeconds(0.1f);
    EXPECT_EQ(tutorial->errors->text(), TrainingPopUps::kOutOfBound);
    // A tolerance of one unit, since the player may move a little in the frames after his reset.
    EXPECT_LT(Vec3::distance(p->transform().position(), home), 1.0f);
    stepSeconds(2.0f);
    EXPECT_EQ(tutorial->errors->text(), "");
}

TEST_F(TrainingTest, OutsideTrainingTheTutorialIsOffAndEveryModeIsReported) {
    std::vector<std::string> events;
    // Has to be in place before the load, which is what reports the mode. It keeps the event names
    // and drops the second argument.
    TallyManager::sink = [&](const std::string& n, const std::string&) { events.push_back(n); };
    load(GM::QUICK_MATCH);
    // The instance exists even though its object is switched off, so other code can reach it in
    // every mode tested here.
    ASSERT_NE(TrainingPopUps::instance(), nullptr);
    EXPECT_FALSE(TrainingPopUps::instance()->gameObject()->activeSelf());
    EXPECT_EQ(TrainingPopUps::state, TS::NO_OWNER);
    EXPECT_FALSE(shown("DunkArea"));
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("OponentTeam").size(), 5u);
    EXPECT_EQ(events, (std::vector<std::string>{"gameMode:firstTime:QUICK_MATCH", "gameMode:QUICK_MATCH"}));

    events.clear();
    // After this call the next load reports the plain mode event alone, without the firstTime one
    // seen above.
    TallyManager::userPlayingFirstTime();
    GameConstants::mySelectedTeam = "";
    load(GM::TRAINING);
    EXPECT_EQ(events, (std::vector<std::string>{"gameMode:TRAINING"}));
    EXPECT_EQ(GameConstants::mySelectedTeam, "USA");
    EXPECT_FLOAT_EQ(TeamManagementScript::PLAYER_ACCURACY_VALUE, 90.0f);
}
}  // namespace
