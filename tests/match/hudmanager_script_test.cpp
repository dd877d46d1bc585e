// The HUD's controls through the running HUD: touches set the ball's flags, possession picks the buttons.
#include "match/hud/hudmanager_script.h"

#include "match/hud_template_fixture.h"
#include "match/training/training_pop_ups.h"

namespace {
// Each test builds the scene for one game mode, writes match state straight onto the ball and the
// match controller, steps, and then reads what the HUD made of it. Sphere, Player and InGameState
// are disabled in this scene, so their own updates do not overwrite what a test sets. Touches go
// through press, release and click, which need the target on screen; a few tests call the HUD's
// handlers directly instead. State flows both ways: the HUD reads owner, distance, dunk count and
// mode, and writes the ball's button flags, the player speed factor and the camera view.
class HudmanagerScriptTest : public MatchHudFixture {};

// A missing object counts as not shown, so an EXPECT_FALSE on this also passes when hudPart finds
// nothing under that name.
bool shown(GameObject* go) { return go && go->activeSelf(); }
}  // namespace

TEST_F(HudmanagerScriptTest, PossessionSwapsPassAndBlockAndClearsTheOtherFlag) {
    buildScene(GameMode::KNOCKOUT);
    step();
    GameObject* pass = hudPart("PassButton");
    GameObject* block = hudPart("BlockButton");
    struct Case {
        const char* what;
        GameObject* holder;
        bool passShown;
    };
    // A loose ball counts as not ours: with no holder the block button shows, just as when the
    // computer holds.
    for (const Case& c : {Case{"loose", nullptr, false}, Case{"user holds", user, true},
                          Case{"computer holds", computer, false}}) {
        SCOPED_TRACE(c.what);
        sphere->owner = c.holder;
        // Both flags go in as true, so the one that is false after the step was cleared by the HUD
        // in that frame.
        sphere->passButtonEnded = true;
        sphere->blockButtonEnded = true;
        step();
        EXPECT_EQ(shown(pass), c.passShown);
        EXPECT_EQ(shown(block), !c.passShown);
        // The hidden button's flag is forced off every frame; the shown one's is left alone.
        EXPECT_EQ(sphere->passButtonEnded, c.passShown);
        EXPECT_EQ(sphere->blockButtonEnded, !c.passShown);
    }
}

TEST_F(HudmanagerScriptTest, TrainingLeavesPassAndBlockToTheTutorial) {
    buildScene(GameMode::TRAINING);
    step();
    GameObject* pass = hudPart("PassButton");
    // With the user holding, a knockout match would bring this button back on the next step; in
    // training it must stay as the tutorial left it.
    pass->SetActive(false);
    sphere->owner = user;
    // Outside training this flag would be cleared while the user holds the ball, so its survival
    // over three frames shows the HUD kept away.
    sphere->blockButtonEnded = true;
    step(3);
    EXPECT_FALSE(shown(pass));
    EXPECT_TRUE(sphere->blockButtonEnded);
}

TEST_F(HudmanagerScriptTest, DunkButtonOnlyCloseToGoalWithDunksLeftAndNotAtAThrowIn) {
    buildScene(GameMode::KNOCKOUT);
    step();
    struct Case {
        const char* what;
        float distance;
        bool userHolds;
        Player::Player_State state;
        int dunks;
        bool dunkShown;
    };
    // The first row meets every condition and each later row breaks one. The distance limit is
    // exclusive: 8.9 shows the button, 9.0 does not.
    const Case cases[] = {
        {"in range", 8.9f, true, Player::Player_State::MOVE_PLAYER, 2, true},
        {"at 9", 9.0f, true, Player::Player_State::MOVE_PLAYER, 2, false},
        {"throw-in", 5.0f, true, Player::Player_State::THROW_IN, 2, false},
        {"no dunks", 5.0f, true, Player::Player_State::MOVE_PLAYER, 0, false},
        {"computer holds", 5.0f, false, Player::Player_State::MOVE_PLAYER, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* holder = c.userHolds ? user : computer;
        holder->GetComponent<Player>()->state = c.state;
        // Places the ball and the stored distance in agreement: for 8.9 the ball sits at z 4.6,
        // short of the attack point at z 13.5.
        holdAt(holder, c.distance);
        game->totalPlayerDunks = c.dunks;
        step();
        EXPECT_EQ(shown(hudPart("DunkButton")), c.dunkShown);
        EXPECT_EQ(shown(hudPart("DunkAvailability")), c.dunkShown);
        if (c.dunkShown) {
            EXPECT_EQ(hudPart("DunkNo")->GetComponent<UILabel>()->text(), std::to_string(c.dunks));
        }
    }
}

TEST_F(HudmanagerScriptTest, ANewHolderFarFromTheHoopGetsNoDunkButtonInHisFirstFrame) {
    buildScene(GameMode::KNOCKOUT);
    game->totalPlayerDunks = 2;
    holdAt(user, 3.0f);
    step();
    ASSERT_TRUE(shown(hudPart("DunkButton")));
    // The ball changes hands far out; the ball's copy of the distance still belongs to the last
    // holder until the new one's own update refreshes it.
    GameObject* far = makePlayer("FarUser", "PlayerTeam", {0, 0, -10});
    // This puts the ball at z -6.5, 20 from the attack point, but also writes 20 into
    // goalDistanceFromPlayer. The old value of 3 therefore has to be put back afterwards; a HUD
    // relying on it would show the button, since 3 is under the limit of 9.
    holdAt(far, 20.0f);
    sphere->goalDistanceFromPlayer = 3.0f;
    step();
    EXPECT_FALSE(shown(hudPart("DunkButton")));
    EXPECT_FALSE(shown(hudPart("DunkAvailability")));
}

TEST_F(HudmanagerScriptTest, DunksLeftIsAlwaysTheCurrentCount) {
    buildScene(GameMode::KNOCKOUT);
    game->totalPlayerDunks = 3;
    step();
    EXPECT_EQ(hudPart("DunkNo")->GetComponent<UILabel>()->text(), "3");
    // A dunk goes in far from any prompt: the count drops at once, not at the next DUNK prompt.
    sphere->owner.reset();
    // With no holder there is no dunk prompt, so the label can only change if the HUD refreshes it
    // on its own.
    game->totalPlayerDunks = 2;
    step();
    EXPECT_EQ(hudPart("DunkNo")->GetComponent<UILabel>()->text(), "2");
}

TEST_F(HudmanagerScriptTest, OurWaitingThrowInAsksForPassAndThePassButtonPulses) {
    // Set before the scene is built, so the key hint is judged without a keyboard from the first
    // frame.
    InputSource::setKeyboardPresent(false);
    buildScene(GameMode::KNOCKOUT);
    step();
    GameObject* prompt = hudPart("ThrowInPrompt");
    GameObject* pass = hudPart("PassButton");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->GetComponent<UILabel>()->text(), "Press PASS to throw in");
    struct Case {
        const char* what;
        InGameState::GameState state;
        GameObject* holder;
        bool asks;
    } cases[] = {
        {"our throw-in waits", InGameState::GameState::THROW_IN_CHASING, user, true},
        {"theirs waits", InGameState::GameState::THROW_IN_CHASING, computer, false},
        {"open play", InGameState::GameState::PLAYING, user, false},
    };
    // The asking case comes first, so the two after it also prove that the prompt goes away and
    // the button returns to its normal scale.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game->state = c.state;
        sphere->owner = c.holder;
        // Twenty frames give the pulse time to move the scale away from one; the check below looks
        // at a single moment of it.
        step(20);
        EXPECT_EQ(shown(prompt), c.asks);
        EXPECT_EQ(pass->transform().localScale() != Vec3::one, c.asks) << "the pass button pulses";
    }
    // The key is named only where there is a keyboard.
    EXPECT_FALSE(shown(pass->transform().Find("KeyHint")->gameObject()));
    InputSource::setKeyboardPresent(true);
    step();
    EXPECT_TRUE(shown(pass->transform().Find("KeyHint")->gameObject()));
    EXPECT_EQ(pass->transform().Find("KeyHint")->gameObject()->GetComponent<UILabel>()->text(), "Z");
    // Keyboard presence is held by InputSource, not by the scene, so it is switched off again
    // here.
    InputSource::setKeyboardPresent(false);
}

TEST_F(HudmanagerScriptTest, KeyNamesNeverRunIntoEachOtherOrTheButtonCaptions) {
    buildScene(GameMode::KNOCKOUT);
    InputSource::setKeyboardPresent(true);
    // Possession decides which of the two buttons is visible, so both layouts need their own pass.
    for (GameObject* holder : {user, computer}) {  // the pass button, then the block button
        sphere->owner = holder;
        step(2);
        std::vector<UILabel*> shown;
        for (UILabel* l : hudRoot->GetComponentsInChildren<UILabel>())
            if (l->isVisible() && (l->gameObject()->name == "KeyHint" || l->gameObject()->name == "Label")) shown.push_back(l);
        // Without this floor the pair check below would pass on an empty list. Four labels give
        // six pairs.
        ASSERT_GE(shown.size(), 4u);
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                // The rectangle is built from the printed size of the text, so a longer caption or
                // key name can make this fail.
                const UIRect a = uiRectOf(shown[i]->transform(), {0, 0}, shown[i]->printedSize(), nullptr);
                const UIRect b = uiRectOf(shown[j]->transform(), {0, 0}, shown[j]->printedSize(), nullptr);
                EXPECT_FALSE(a.overlaps(b)) << shown[i]->text() << " runs into " << shown[j]->text();
            }
    }
    InputSource::setKeyboardPresent(false);
}

TEST_F(HudmanagerScriptTest, DunkButtonPressStartsTheRunUpOnlyForTheUsersHolder) {
    buildScene(GameMode::KNOCKOUT);
    step();
    sphere->owner = computer;
    // The button is not offered while the computer holds the ball, so the handler is called
    // directly to show that it checks the holder itself.
    hud->dunkButtonClicked();
    EXPECT_FALSE(sphere->dunkButtonEnded);
    EXPECT_EQ(Player::playerSpeedFactor, 0.0f);

    holdAt(user, 5.0f);
    game->totalPlayerDunks = 1;
    // The button has to be shown by a HUD update before press can find it: distance 5 and one dunk
    // left are enough.
    step();
    press(hudPart("DunkButton"));
    EXPECT_TRUE(sphere->dunkButtonEnded);
    EXPECT_EQ(Player::playerSpeedFactor, 3.0f);
    // The marker of the end attacked this round shows during the run-up, not while paused.
    const int inUse = game->roundCount % 2;
    EXPECT_TRUE(shown(hud->playerDunkTexture[inUse].get()));
    EXPECT_FALSE(shown(hud->playerDunkTexture[1 - inUse].get()));
    // Half speed already counts as paused for the marker; the time scale need not reach zero.
    Time::timeScale = 0.5f;
    step();
    EXPECT_FALSE(shown(hud->playerDunkTexture[inUse].get()));
    release();
}

TEST_F(HudmanagerScriptTest, TapShootHoldsTheShotForOneSecondHoldShootWhileHeld) {
    buildScene(GameMode::KNOCKOUT);
    step();
    // A run-up is faked by hand so that the tap can be seen to cancel it.
    sphere->dunkButtonEnded = true;
    Player::playerSpeedFactor = 3.0f;
    click(hudPart("TapShootButton"));
    EXPECT_TRUE(sphere->shootButtonEnded);
    EXPECT_FALSE(sphere->dunkButtonEnded);
    // Checked at about 0.9 s and again at about 1.1 s, on either side of the one-second hold.
    stepSeconds(0.9f);
    EXPECT_TRUE(sphere->shootButtonEnded);
    // The run-up is set again during the hold, so the end of the shot must clear the flag and the
    // speed factor a second time.
    sphere->dunkButtonEnded = true;
    Player::playerSpeedFactor = 3.0f;
    stepSeconds(0.2f);
    EXPECT_FALSE(sphere->shootButtonEnded);
    EXPECT_FALSE(sphere->dunkButtonEnded);
    EXPECT_EQ(Player::playerSpeedFactor, 0.0f);

    press(hudPart("ShootButton"));
    // Twice as long as a tap's hold, so only the finger can be keeping the flag set.
    stepSeconds(2.0f);
    EXPECT_TRUE(sphere->shootButtonEnded);
    release();
    EXPECT_FALSE(sphere->shootButtonEnded);
}

TEST_F(HudmanagerScriptTest, PassAndBlockFlagsFollowTheFinger) {
    buildScene(GameMode::KNOCKOUT);
    sphere->owner = user;
    step();
    press(hudPart("PassButton"));
    EXPECT_TRUE(sphere->passButtonEnded);
    release();
    EXPECT_FALSE(sphere->passButtonEnded);

    // The block button appears only when the user's side does not hold the ball, and a hidden
    // button's flag is cleared each frame.
    sphere->owner.reset();
    step();
    press(hudPart("BlockButton"));
    EXPECT_TRUE(sphere->blockButtonEnded);
    release();
    EXPECT_FALSE(sphere->blockButtonEnded);
}

TEST_F(HudmanagerScriptTest, CameraButtonCyclesViewsAndWrapsTheNumber) {
    buildScene(GameMode::QUICK_MATCH);
    step();
    using CS = Camera_Game::CameraState;
    // A quick match starts low; the number counts presses, not views.
    EXPECT_EQ(Camera_Game::state, CS::LOW_CAMERA);
    // The fourth row repeats the first to show the number wrapping from 3 to 1 and going on.
    // NORMAL and LOW_CAMERA share the x offset -18, so the view is compared as well.
    const struct {
        const char* number;
        CS view;
        float offsetX;
    } expected[] = {{"2", CS::BEHIND, 0.0f}, {"3", CS::NORMAL, -18.0f}, {"1", CS::LOW_CAMERA, -18.0f}, {"2", CS::BEHIND, 0.0f}};
    for (const auto& e : expected) {
        click(hudPart("CameraButton"));
        EXPECT_EQ(hudPart("CameraNumber")->GetComponent<UILabel>()->text(), e.number);
        EXPECT_EQ(Camera_Game::state, e.view);
        // The press applied the new view's offset to the camera.
        EXPECT_FLOAT_EQ(camera->targetOffsetPos.x, e.offsetX);
    }
}

TEST_F(HudmanagerScriptTest, AForcedViewShowsItsOwnNumberAndTheButtonGoesOnFromIt) {
    using CS = Camera_Game::CameraState;
    // The number depends on the mode's starting view: BEHIND is 2 in a quick match, which starts
    // at LOW_CAMERA, but 3 in a knockout. BEHIND also needs the larger near clip distance.
    const struct {
        GameMode mode;
        CS view;
        const char* number;
        float nearClip;
        CS next;
    } cases[] = {
        {GameMode::QUICK_MATCH, CS::BEHIND, "2", 8.0f, CS::NORMAL},
        {GameMode::QUICK_MATCH, CS::NORMAL, "3", 0.3f, CS::LOW_CAMERA},
        {GameMode::KNOCKOUT, CS::BEHIND, "3", 8.0f, CS::NORMAL},
        {GameMode::KNOCKOUT, CS::LOW_CAMERA, "2", 0.3f, CS::BEHIND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.view));
        // Drops the previous case's objects so that one HUD and one camera exist; buildScene then
        // replaces the fixture's pointers.
        Engine::get().reset();
        buildScene(c.mode);
        step();
        hud->showCameraView(c.view);
        EXPECT_EQ(Camera_Game::state, c.view);
        EXPECT_EQ(hudPart("CameraNumber")->GetComponent<UILabel>()->text(), c.number);
        EXPECT_FLOAT_EQ(cam->GetComponent<Camera>()->nearClipPlane, c.nearClip);
        EXPECT_EQ(camera->targetOffsetPos, Camera_Game::offsetFor(c.view));
        // The next view must follow from the forced one, not from where the button's own presses
        // had got to.
        click(hudPart("CameraButton"));
        EXPECT_EQ(Camera_Game::state, c.next);
    }
}

TEST_F(HudmanagerScriptTest, TrainingCountsOnlyCameraPressesThatDoNotWrap) {
    buildScene(GameMode::TRAINING);
    auto* tutorial = GameObject::Create("Tutorial")->AddComponent<TrainingPopUps>();
    step();
    EXPECT_EQ(Camera_Game::state, Camera_Game::CameraState::NORMAL);
    const int expectedCounts[] = {1, 2, 2, 3};  // 1->2, 2->3, 3->1 (not counted), 1->2
    for (int want : expectedCounts) {
        hud->changeCameraAngle();
        EXPECT_EQ(tutorial->cameraBtnCount, want);
    }
}

TEST_F(HudmanagerScriptTest, TrainingHidesTheScoresAndHoldsTheDunkButtonUntilTheTutorialEnds) {
    buildScene(GameMode::TRAINING);
    step();
    EXPECT_FALSE(shown(hudPart("HudScores")));
    holdAt(user, 3.0f);
    // Distance 3 and two dunks would show the button in a knockout, so only the unfinished
    // tutorial can be holding it back.
    game->totalPlayerDunks = 2;
    step();
    EXPECT_FALSE(shown(hudPart("DunkButton")));
    TrainingPopUps::state = TrainingPopUps::TutorialState::FINISHED;
    step();
    EXPECT_TRUE(shown(hudPart("DunkButton")));
}
