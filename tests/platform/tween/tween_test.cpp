// Easings by name, and move/scale/value tweens: delay, loops, time scale, completion, removal.
#include <string>
#include <vector>

#include "platform/tween/tween.h"
#include "support/scene_fixture.h"

namespace {

// One sample of a curve: the name to look up, the input and the expected output.
struct EaseCase {
    const char* name;
    float t;
    float want;
};

TEST(Easing, ByNameGivesTheNamedCurve) {
    // Names match whatever their case, and an unknown one falls back to easeOutQuad, where 1 - (1
    // - 0.5)^2 = 0.75. The bounce samples fall on different arcs of the curve: 0.2 lies on the
    // first, 7.5625 * 0.2^2 = 0.3025, while 0.5 lies on the second, which bottoms out at 0.75.
    const EaseCase cases[] = {
        {"linear", 0.5f, 0.5f},
        {"easeOutBounce", 0.0f, 0.0f},
        {"easeOutBounce", 1.0f, 1.0f},
        {"easeOutBounce", 0.5f, 0.765625f},
        {"easeOutBounce", 0.2f, 0.3025f},
        {"easeInOutBounce", 0.5f, 0.5f},
        {"easeinoutbounce", 0.25f, 0.1171875f},  // (1 - outBounce(0.5)) / 2
        {"EASEINQUAD", 0.5f, 0.25f},
        {"easeOutQuad", 0.5f, 0.75f},
        {"None", 0.5f, 0.75f},  // the default, easeOutQuad
        {"", 0.5f, 0.75f},
        {"noSuchCurve", 0.5f, 0.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Easing::byName(c.name)(c.t), c.want, 1e-5f);
    }
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const char* n : {"linear", "easeInQuad", "easeOutQuad", "easeInOutQuad", "easeInCubic", "easeOutCubic",
                          "easeInOutCubic", "easeInQuart", "easeOutQuart", "easeInOutQuart", "easeInQuint",
                          "easeOutQuint", "easeInOutQuint", "easeInSine", "easeOutSine", "easeInOutSine", "easeInExpo",
                          "easeOutExpo", "easeInOutExpo", "easeInCirc", "easeOutCirc", "easeInOutCirc", "easeInBack",
                          "easeOutBack", "easeInOutBack", "easeInElastic", "easeOutElastic", "easeInOutElastic",
                          "easeInBounce", "easeOutBounce", "easeInOutBounce", "spring"}) {
        SCOPED_TRACE(n);
        // Has to come before byName: an unknown name would get easeOutQuad, which also runs from 0
        // to 1, and a missing curve would pass the end checks unnoticed.
        ASSERT_TRUE(Easing::known(n));
        EaseFn f = Easing::byName(n);
        EXPECT_NEAR(f(0.0f), 0.0f, 1e-4f);
        EXPECT_NEAR(f(1.0f), 1.0f, 1e-4f);
        // Symmetric in-out curves pass the middle.
        if (std::string(n).find("InOut") != std::string::npos) {
            EXPECT_NEAR(f(0.5f), 0.5f, 1e-4f);
        }
    }
}

class TweenTest : public SceneFixture {
protected:
    GameObject* box = nullptr;
    void SetUp() override {
        SceneFixture::SetUp();
        box = GameObject::Create("Box");
    }
    // With linear easing the expected value is simply the elapsed share of the duration, so the
    // checks below can be worked out by hand.
    static TweenParams linear(float duration, LoopType loop = LoopType::None) {
        TweenParams p;
        p.duration = duration;
        p.easing = "linear";
        p.loop = loop;
        return p;
    }
    float x() const { return box->transform().position().x; }
};

TEST_F(TweenTest, UnknownEasingIsReportedOnceAndNoneSilently) {
    Debug::clear();
    Easing::byName("None");
    EXPECT_FALSE(Debug::contains("easing"));
    // Two spellings that differ only in case count as the same unknown name, so just one line may
    // mention it.
    Easing::byName("wobble");
    Easing::byName("Wobble");
    int n = 0;
    for (auto& l : Debug::lines()) n += l.text.find("wobble") != std::string::npos;
    EXPECT_EQ(n, 1);
}

TEST_F(TweenTest, MoveReachesItsTargetAfterTheDelayAndCompletesOnce) {
    box->transform().setPosition({0, 0, 0});
    int completed = 0;
    TweenParams p = linear(1.0f);
    p.delay = 0.5f;
    p.onComplete = [&] { ++completed; };
    TweenId id = Tween::moveTo(box, {10, 0, 0}, p);
    // Zero is the id given when no tween was started, as for a null target.
    ASSERT_NE(id, 0u);
    stepSeconds(0.4f);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    // The start is read when the delay ends, so a move made during the delay is kept as the start.
    box->transform().setPosition({2, 0, 0});
    stepSeconds(0.6f);  // 0.5 s delay + 0.5 s of the move
    // Halfway from 2 to 10 is 6. Had the start been read when moveTo was called, the result would
    // be 5, well outside the tolerance.
    EXPECT_NEAR(x(), 6.0f, 0.2f);
    stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(x(), 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tween::isRunning(id));
    // More time after the end shows that the finished tween is gone and does not call back again.
    stepSeconds(0.5f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, LocalMoveAndMoveFromAndLoop) {
    GameObject* parent = GameObject::Create("Panel");
    parent->transform().setPosition({100, 0, 0});
    GameObject* button = GameObject::Create("nextButton", parent);
    button->transform().setLocalPosition({5, 0, 0});
    // The target is relative to the parent at x 100, so the button ends at -639 locally, not in
    // world space.
    Tween::moveLocal(button, {-639, 0, 0}, linear(0.5f));
    stepSeconds(0.6f);
    EXPECT_FLOAT_EQ(button->transform().localPosition().x, -639.0f);

    // From a local x offset of 30 back to its place, over and over.
    button->transform().setLocalPosition({0, 0, 0});
    TweenParams p = linear(1.0f, LoopType::Loop);
    p.local = true;
    // moveFrom takes the place the object has now as the end and the given point as the start;
    // p.local makes both local.
    TweenId id = Tween::moveFrom(button, {30, 0, 0}, p);
    EXPECT_FLOAT_EQ(button->transform().localPosition().x, 30.0f);  // jumps to its start at once
    stepSeconds(0.25f);
    // A quarter of the way from 30 to 0 is 22.5. One frame moves it 0.5 units, so the tolerance
    // allows for being a frame off.
    EXPECT_NEAR(button->transform().localPosition().x, 22.5f, 0.6f);
    stepSeconds(1.0f);  // one loop later: same place
    EXPECT_NEAR(button->transform().localPosition().x, 22.5f, 0.6f);
    EXPECT_TRUE(Tween::isRunning(id));
}

TEST_F(TweenTest, PingPongGoesThereAndComesBackWithoutCompleting) {
    int completed = 0;
    // The duration covers one direction only: the scale reaches 2 at 0.5 s and is back at 1 after
    // 1.0 s. The checks follow it in quarter seconds through the turn and into the next swing.
    TweenParams p = linear(0.5f, LoopType::PingPong);
    p.onComplete = [&] { ++completed; };
    Tween::scaleTo(box, {2, 2, 2}, p);
    stepSeconds(0.25f);
    EXPECT_NEAR(box->transform().localScale().x, 1.5f, 0.05f);
    stepSeconds(0.25f);
    EXPECT_NEAR(box->transform().localScale().x, 2.0f, 0.05f);
    stepSeconds(0.25f);
    EXPECT_NEAR(box->transform().localScale().x, 1.5f, 0.05f);
    stepSeconds(0.25f);
    EXPECT_NEAR(box->transform().localScale().x, 1.0f, 0.05f);
    stepSeconds(0.25f);
    EXPECT_NEAR(box->transform().localScale().x, 1.5f, 0.05f);
    // A ping-pong has no end, so onComplete is not called even after a full there and back.
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, IgnoringTheTimeScaleRunsWhilePaused) {
    GameObject* other = GameObject::Create("Other");
    TweenParams real = linear(1.0f);
    real.ignoreTimeScale = true;
    Tween::scaleTo(box, {0, 0, 0}, real);
    Tween::scaleTo(other, {0, 0, 0}, linear(1.0f));
    // Set after both tweens have started: the scale is applied as they run, and the flag on each
    // tween decides whether it counts.
    Time::timeScale = 0.0f;
    stepSeconds(0.5f);
    EXPECT_NEAR(box->transform().localScale().x, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(other->transform().localScale().x, 1.0f);
    // 1.1 s of real time finishes the first tween, while the other has not moved from its starting
    // scale.
    stepSeconds(0.6f);
    EXPECT_FLOAT_EQ(box->transform().localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(other->transform().localScale().x, 1.0f);
}

TEST_F(TweenTest, ANewMoveReplacesTheRunningOneSoReissuingSettles) {
    TweenId first = Tween::moveTo(box, {10, 0, 0}, linear(1.0f));
    step(1);
    // An object has one move at a time: a move to a different target drops the running one, so the
    // two cannot pull the box in opposite directions.
    TweenId second = Tween::moveTo(box, {-10, 0, 0}, linear(1.0f));
    step(1);
    EXPECT_FALSE(Tween::isRunning(first));
    EXPECT_TRUE(Tween::isRunning(second));
    EXPECT_EQ(Tween::countOn(box), 1);
    stepSeconds(1.1f);
    EXPECT_FLOAT_EQ(x(), -10.0f);

    // Re-issued every frame, as a panel sliding in does.
    TweenParams p;
    p.duration = 0.6f;
    p.easing = "easeOutBounce";
    p.local = true;
    // A repeated call with the same target and settings returns the id of the running tween. If it
    // restarted instead, a call on every frame would hold the box near its start.
    const TweenId slide = Tween::moveLocal(box, {-639, 0, 0}, p);
    for (int i = 0; i < 120; ++i) {
        TweenId again = Tween::moveLocal(box, {-639, 0, 0}, p);
        // The slide lasts 0.6 s, or 36 frames, so it is surely still running during the first 30.
        // Later calls may start a new one, which then has no distance left to cover.
        if (i < 30) {
            EXPECT_EQ(again, slide);  // the running slide, not a restart
        }
        step(1);
    }
    EXPECT_NEAR(box->transform().localPosition().x, -639.0f, 1.0f);
    EXPECT_EQ(Tween::countOn(box), 1);
}

TEST_F(TweenTest, StopAndStopAllRemoveWithoutCompleting) {
    int completed = 0;
    TweenParams p = linear(1.0f);
    p.onComplete = [&] { ++completed; };
    TweenId move = Tween::moveTo(box, {10, 0, 0}, p);
    // Moves and scales do not replace each other, so the box carries two tweens.
    Tween::scaleTo(box, {3, 3, 3}, p);
    GameObject* other = GameObject::Create("Other");
    TweenId keep = Tween::scaleTo(other, {3, 3, 3}, linear(1.0f, LoopType::Loop));
    step(10);
    EXPECT_EQ(Tween::countOn(box), 2);
    EXPECT_TRUE(Tween::stop(move));
    // Stopping a tween that is already gone returns false.
    EXPECT_FALSE(Tween::stop(move));
    EXPECT_EQ(Tween::countOn(box), 1);
    Tween::stopAll(box);
    EXPECT_EQ(Tween::countOn(box), 0);
    const Vector3 held = box->transform().localScale();
    // Longer than the 1 s duration, so a tween that had survived would have changed the scale and
    // completed by now.
    stepSeconds(1.5f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(box->transform().localScale(), held);
    // stopAll touches only the tweens of the object it is given.
    EXPECT_TRUE(Tween::isRunning(keep));
}

TEST_F(TweenTest, ADestroyedTargetOrOwnerDropsItsTween) {
    TweenId move = Tween::moveTo(box, {10, 0, 0}, linear(1.0f));
    GameObject* label = GameObject::Create("Label");
    auto* owner = label->AddComponent<Behaviour>();
    int updates = 0;
    // The owner is a component that the tween does not change; it only ties the tween's life to
    // the label, whose destruction has to end the callbacks.
    TweenId val = Tween::value(owner, 0.0f, 1.0f, linear(1.0f), [&](float) { ++updates; });
    step(5);
    // The callback runs once per step.
    EXPECT_EQ(updates, 5);
    Destroy(box);
    Destroy(label);
    step(1);
    step(5);
    EXPECT_FALSE(Tween::isRunning(move));
    EXPECT_FALSE(Tween::isRunning(val));
    // One more call is allowed for the step in which the destruction takes effect, and none after
    // it.
    EXPECT_LE(updates, 6);
    EXPECT_EQ(Tween::moveTo(nullptr, {1, 1, 1}, linear(1.0f)), 0u);
}

TEST_F(TweenTest, ValueTweenCallsBackWithEasedValues) {
    std::vector<float> seen;
    Tween::value(10.0f, 20.0f, linear(1.0f), [&](float v) { seen.push_back(v); });
    stepSeconds(1.2f);
    ASSERT_FALSE(seen.empty());
    // The first callback comes after one frame of 1/60 s, so it already carries 10.167 rather than
    // 10.
    EXPECT_NEAR(seen.front(), 10.0f + 10.0f / 60.0f, 0.01f);
    // Running past the end gives exactly the end value, not an overshoot.
    EXPECT_FLOAT_EQ(seen.back(), 20.0f);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
}

}  // namespace
