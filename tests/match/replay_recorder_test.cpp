// The instant replay through the running match: a basket is played back pose for pose and play resumes where it
// stopped; the service setting decides the button and the kick-off wait.
#include "match/replay/replay_recorder.h"

#include <vector>

#include "basket_match_fixture.h"
#include "game_state/game_constants.h"
#include "match/autopilot/autopilot.h"
#include "match/replay/last_thumbnail_sprite.h"
#include "match/state/scorer_time_hud.h"
#include "platform/graphics/frame_capture.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/sprite.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_camera.h"

namespace {
using GS = InGameState::GameState;
using Pose = ReplayRecorder::Pose;

class ReplayMatch : public BasketMatchFixture {
protected:
    ReplayRecorder* rec() const { return ReplayRecorder::instance(); }
    GameObject* hudPart(const char* name) const {
        Transform* t = GameObject::FindWithTag("HUD")->transform().FindDeep(name);
        return t ? t->gameObject() : nullptr;
    }
    bool replayButtonShown() const { return hudPart("ReplayButton")->activeSelf(); }

    // Drops the ball through the hoop the user's side attacks; returns once the basket is judged.
    // Open play first: a throw-in being aimed holds the ball at the thrower (the pass button throws).
    void scoreForUser(bool dunk = false) {
        ball()->passButtonEnded = true;
        const bool open = stepUntil([&] { return game()->state == GS::PLAYING; }, 6.0f);
        ball()->passButtonEnded = false;
        ASSERT_TRUE(open) << "no open play to score in";
        Transform& h = GameObject::FindWithTag("OponentRing")->transform();
        ball()->distThrowed = 1.0f;
        throwBall(h.position() + Vector3(0.0f, 0.6f, 0.0f), {0.0f, -2.0f, 0.0f});
        ball()->isdunkShoot = dunk;
        ASSERT_TRUE(stepUntil([&] { return game()->state == GS::SCORED; }, 1.0f));
    }

    std::vector<Pose> poses() const {
        std::vector<Pose> out;
        for (int i = 0; i < rec()->trackCount(); ++i) {
            GameObject* go = rec()->trackObject(i);
            out.push_back({go->transform().localPosition(), go->transform().localRotation()});
        }
        return out;
    }
    // The sample shown at the cursor, or -1 when the cursor sits between samples.
    int sampleAtCursor() const {
        for (int s = 0; s < rec()->sampleCount(); ++s)
            if (std::abs(rec()->sampleTime(s) - rec()->playbackTime()) < 1e-6) return s;
        return -1;
    }
    void clickAt(GameObject* target) {
        auto pt = UICamera::screenPointOf(target);
        ASSERT_TRUE(pt.has_value());
        InputSource::mouseMove(*pt);
        InputSource::mouseDown(0);
        step();
        InputSource::mouseUp(0);
        step();
    }
};

void expectSamePose(const Pose& a, const Pose& b, const std::string& what) {
    EXPECT_EQ(a.position, b.position) << what;
    EXPECT_NEAR(std::abs(glm::dot(a.rotation, b.rotation)), 1.0f, 1e-6f) << what;
}

TEST_F(ReplayMatch, ABasketPlaysBackPoseForPoseAndPlayResumesWhereItStopped) {
    load();
    // The user's side plays too, so throw-ins are taken and every player moves.
    Autopilot::attach();
    ASSERT_NE(rec(), nullptr);
    EXPECT_TRUE(GameConstants::isReplayCastVideoSupported);
    // Long enough for the ring to have let its oldest samples go: it keeps the last 8 s.
    // A basket holds the recording until possession changes, so how soon that is depends on the play.
    ASSERT_TRUE(stepUntil([&] { return rec()->sampleTime(0) > 1.0; }, 60.0f));
    // The basket comes in open play, not while a throw-in holds the ball.
    ASSERT_TRUE(stepUntil([&] { return game()->state == GS::PLAYING; }, 10.0f));
    scoreForUser();
    ASSERT_TRUE(stepUntil([&] { return replayButtonShown(); }, 2.5f)) << "the button shows 1.8 s after a basket";

    const std::vector<Pose> live = poses();
    const int local = game()->score_local, visiting = game()->score_visiting;
    const float kickOff = game()->timeToKickOff;
    ScorerTimeHUD* clock = GameObject::FindWithTag("Timer")->GetComponent<ScorerTimeHUD>();
    const int minutes = clock->minutes;
    const float gameTime = Time::time;

    clickAt(hudPart("ReplayButton"));
    ASSERT_TRUE(rec()->isPlaying());
    EXPECT_FALSE(replayButtonShown());
    EXPECT_TRUE(hudPart("ReplayBanner")->activeInHierarchy());
    EXPECT_EQ(Time::timeScale, 0.0f);
    const int ballTrack = [&] {
        for (int i = 0; i < rec()->trackCount(); ++i)
            if (rec()->trackObject(i) == ball()->gameObject()) return i;
        return -1;
    }();
    ASSERT_GE(ballTrack, 0);
    EXPECT_GT(Vec3::distance(ball()->transform().localPosition(), live[static_cast<size_t>(ballTrack)].position), 0.5f)
        << "the replay starts seconds before the basket, not where play stands";
    EXPECT_NEAR(rec()->basketTime() - rec()->playbackTime(), ReplayRecorder::kLeadSeconds, 0.02);

    int exactFrames = 0, slowFrames = 0;
    double lastCursor = rec()->playbackTime();
    while (rec()->isPlaying()) {
        if (!rec()->inSlowMotion()) {
            const int s = sampleAtCursor();
            ASSERT_GE(s, 0) << "at full speed every frame shows a recorded frame";
            const std::vector<Pose> now = poses();
            for (int i = 0; i < rec()->trackCount(); ++i)
                expectSamePose(now[static_cast<size_t>(i)], rec()->samplePose(s, i), rec()->trackObject(i)->name);
            ++exactFrames;
        } else if (lastCursor >= rec()->basketTime()) {
            ++slowFrames;
            EXPECT_NEAR(rec()->playbackTime() - lastCursor, 0.5 / 60.0, 1e-6) << "the last second at half speed";
            Transform& cam = GameObject::FindWithTag("MainCamera")->transform();
            const Vector3 toBall = glm::normalize(ball()->transform().position() - cam.position());
            EXPECT_GT(glm::dot(toBall, cam.forward()), 0.999f) << "the broadcast camera follows the ball";
        }
        lastCursor = rec()->playbackTime();
        step();
        ASSERT_LT(exactFrames + slowFrames, 60 * 10);
    }
    EXPECT_NEAR(exactFrames, 5 * 60, 2);
    EXPECT_NEAR(slowFrames, 2 * 60, 2);

    // Back where it stopped: every pose, the score, the clock and the kick-off countdown.
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(hudPart("ReplayBanner")->activeInHierarchy());
    EXPECT_EQ(game()->score_local, local);
    EXPECT_EQ(game()->score_visiting, visiting);
    EXPECT_EQ(clock->minutes, minutes);
    EXPECT_NEAR(Time::time, gameTime, 2.0f / 60.0f) << "game time stood still";
    EXPECT_NEAR(game()->timeToKickOff, kickOff, 2.0f / 60.0f);
    // One frame of play has run since the restore; the ball had come to rest under the hoop.
    const std::vector<Pose> after = poses();
    EXPECT_NEAR(Vec3::distance(after[static_cast<size_t>(ballTrack)].position,
                               live[static_cast<size_t>(ballTrack)].position), 0.0f, 0.05f);
    ASSERT_TRUE(stepUntil([&] { return game()->state == GS::THROW_IN_CHASING; }, 5.0f)) << "the kick-off follows";
}

TEST_F(ReplayMatch, ATapSkipsTheReplayAndRestoresPlayAtOnce) {
    load();
    stepSeconds(3.0f);
    scoreForUser();
    stepSeconds(1.9f);
    const std::vector<Pose> live = poses();
    ASSERT_TRUE(rec()->play());
    step(30);
    ASSERT_TRUE(rec()->isPlaying());
    InputSource::mouseMove({200.0f, 200.0f});
    InputSource::mouseDown(0);
    step();
    InputSource::mouseUp(0);
    EXPECT_FALSE(rec()->isPlaying());
    EXPECT_EQ(Time::timeScale, 1.0f);
    const std::vector<Pose> now = poses();
    // The frame after the tap ran as play; the ball lies still, so it is where it was.
    const GameObject* b = ball()->gameObject();
    for (int i = 0; i < rec()->trackCount(); ++i) {
        if (rec()->trackObject(i) != b) continue;
        EXPECT_LT(Vec3::distance(now[static_cast<size_t>(i)].position, live[static_cast<size_t>(i)].position), 0.05f);
    }
}

TEST_F(ReplayMatch, TheServiceSettingDecidesTheButtonAndAutoReplayPlaysOnlyHighlights) {
    struct Case {
        const char* what;
        int service, autoReplay;
        bool dunk;
        bool supported, button, autoPlays;
    };
    const Case cases[] = {
        {"service on", 1, 0, false, true, true, false},
        {"service off", 0, 0, false, false, false, false},
        {"automatic replay, a two", 1, 1, false, true, false, false},
        {"automatic replay, a dunk", 1, 1, true, true, false, true},
    };
    // The kick-off follows 2 s after every basket whatever the setting (the replay stops the game
    // while it plays); the second basket shows the setting's pause, as each pause sets the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ControllerScript::ReplayCastOnOff(c.service);
        ControllerScript::AutoReplayOnOff(c.autoReplay);
        load();
        EXPECT_EQ(GameConstants::isReplayCastVideoSupported, c.supported);
        stepSeconds(3.0f);
        scoreForUser();
        ASSERT_TRUE(stepUntil([&] { return game()->state != GS::SCORED; }, 15.0f));
        // Straight back to open play, without the kick-off nobody here would take.
        game()->state = GS::PLAYING;
        step();
        scoreForUser(c.dunk);
        const float scoredAt = Time::time;
        bool buttonSeen = false, autoPlayed = false;
        ASSERT_TRUE(stepUntil(
            [&] {
                buttonSeen = buttonSeen || replayButtonShown();
                autoPlayed = autoPlayed || rec()->isPlaying();
                return game()->state != GS::SCORED;
            },
            15.0f));
        EXPECT_EQ(buttonSeen, c.button);
        EXPECT_EQ(autoPlayed, c.autoPlays);
        // Counted in game time, which stands still while a replay plays.
        EXPECT_NEAR(Time::time - scoredAt, 2.0f, 0.05f);
    }
}

TEST_F(ReplayMatch, TheRingKeepsTheLastEightSecondsAtAnyFrameRate) {
    for (int fps : {30, 60, 120, 240}) {
        SCOPED_TRACE(fps);
        load();
        keepOnly({});  // nobody scores, so nothing holds the recording
        const float dt = 1.0f / static_cast<float>(fps);
        stepSeconds(9.0f, dt);
        ASSERT_TRUE(rec()->isRecording());
        const int newest = rec()->sampleCount() - 1;
        const double span = rec()->sampleTime(newest) - rec()->sampleTime(0);
        EXPECT_LE(span, ReplayRecorder::kBufferSeconds + 1e-3);
        EXPECT_GE(span, ReplayRecorder::kBufferSeconds - 1.0 / std::min(fps, 120) - 1e-3);
        // One sample a frame up to the top rate, and the ring's room is never outgrown.
        EXPECT_NEAR(rec()->sampleTime(newest) - rec()->sampleTime(newest - 1), std::max<double>(dt, 1.0 / 120), 1e-4);
        EXPECT_LE(rec()->sampleCount(), rec()->capacity());
    }
}

TEST_F(ReplayMatch, RecordingHoldsTheBasketUntilPossessionChangesHands) {
    load();
    stepSeconds(3.0f);
    scoreForUser();
    stepSeconds(2.0f);
    EXPECT_FALSE(rec()->isRecording()) << "a second after the basket the buffer holds it";
    const double newest = rec()->sampleTime(rec()->sampleCount() - 1);
    EXPECT_NEAR(newest - rec()->basketTime(), ReplayRecorder::kAfterSeconds, 0.02);
    game()->startGamePlayRecording();
    stepSeconds(1.4f);
    EXPECT_FALSE(rec()->isRecording());
    stepSeconds(0.2f);
    EXPECT_TRUE(rec()->isRecording()) << "recording starts again 1.5 s after possession changes";
}
}  // namespace

namespace {
TEST_F(ReplayMatch, TheThumbnailShowsItsTextureElevenSecondsInAndAReplayAsksForAFrame) {
    load();
    auto* view = GameObject::Find("ReplayScreen")->GetComponent<LastThumbnailSprite>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->thumbnailWidth, 128);
    EXPECT_EQ(view->thumbnailHeight, 72) << "128 wide at the screen's 1920 x 1080";
    auto* hudTexture = hudPart("ReplayThumbnail")->GetComponent<UITexture>();
    stepSeconds(10.8f);
    EXPECT_EQ(view->mySpriteRenderer->sprite, nullptr);
    EXPECT_EQ(hudTexture->mainTexture, nullptr);
    stepSeconds(0.4f);
    ASSERT_NE(view->mySpriteRenderer->sprite, nullptr);
    EXPECT_EQ(view->mySpriteRenderer->sprite->texture, view->myThumbnailTexture);
    EXPECT_EQ(view->mySpriteRenderer->sprite->pivot, Vector2(0.0f, 0.0f));
    EXPECT_EQ(hudTexture->mainTexture, view->myThumbnailTexture);
    EXPECT_TRUE(Debug::contains("thumbnail replaycast-1"));
    EXPECT_TRUE(Debug::contains("thumbnail replaycast-0"));

    EXPECT_FALSE(FrameCapture::pending());
    scoreForUser();
    stepSeconds(1.9f);
    ASSERT_TRUE(rec()->play());
    while (rec()->isPlaying() && !rec()->inSlowMotion()) step();
    EXPECT_EQ(FrameCapture::take(), view->myThumbnailTexture) << "the basket's frame goes into the thumbnail";
}
}  // namespace
