// The widget-style tween components: play, reverse, replay, enable and disable, styles, tint targets.
#include "platform/tween/tween_components.h"
#include "support/scene_fixture.h"

namespace {

// A minimal tint target: it stores the colour it is given, so a test reads from c exactly what a
// tween wrote through setColor.
class Swatch : public Behaviour, public Tintable {
public:
    Vector4 c{1, 1, 1, 1};
    Vector4 color() const override { return c; }
    void setColor(Vector4 v) override { c = v; }
};

class TweenComponents : public SceneFixture {
protected:
    GameObject* go = nullptr;
    void SetUp() override {
        SceneFixture::SetUp();
        go = GameObject::Create("Logo");
    }
    // Adds the tween to the shared object and sets its fields before the next step, so its first
    // update already sees them. It scales from 0 to 1 in half a second, so sx() doubles as the
    // progress.
    TweenScale* scaleTween(TweenStyle style = TweenStyle::Once) {
        auto* t = go->AddComponent<TweenScale>();
        t->from = Vector3(0.0f);
        t->to = Vector3(1.0f);
        t->duration = 0.5f;
        t->style = style;
        return t;
    }
    float sx() const { return go->transform().localScale().x; }
};

TEST_F(TweenComponents, OnceRunsToItsEndThenDisablesAndReplaysWhenEnabled) {
    auto* t = scaleTween();
    int finished = 0;
    t->onFinished = [&] { ++finished; };
    stepSeconds(0.25f);
    EXPECT_NEAR(sx(), 0.5f, 0.05f);
    stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(sx(), 1.0f);
    EXPECT_FALSE(t->enabled());
    EXPECT_EQ(finished, 1);

    t->setEnabled(true);  // replays from the start
    step(1);
    EXPECT_LT(sx(), 0.1f);
    // 0.6 s outlasts the 0.5 s duration, so the replay ends and reports a second finish.
    stepSeconds(0.6f);
    EXPECT_EQ(finished, 2);

    // The tween has disabled itself at scale 1. PlayReverse alone sets it running again towards 0,
    // and reaching the start also counts as a finish.
    t->PlayReverse();
    stepSeconds(0.25f);
    EXPECT_NEAR(sx(), 0.5f, 0.05f);
    stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(sx(), 0.0f);
    EXPECT_EQ(finished, 3);
}

TEST_F(TweenComponents, DisabledTweenHoldsAndResetGoesBackToTheStart) {
    auto* t = scaleTween(TweenStyle::Loop);
    stepSeconds(0.2f);
    t->setEnabled(false);
    float held = sx();
    stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(sx(), held);
    // The start value is written at once, without a step, but the tween stays disabled until
    // PlayForward.
    t->ResetToBeginning();
    EXPECT_FLOAT_EQ(sx(), 0.0f);
    EXPECT_FALSE(t->enabled());
    t->PlayForward();
    stepSeconds(0.25f);
    EXPECT_NEAR(sx(), 0.5f, 0.05f);
}

TEST_F(TweenComponents, PingPongAndDelayAndTimeScale) {
    auto* t = scaleTween(TweenStyle::PingPong);
    t->to = Vector3(1.08f, 1.08f, 1.0f);
    t->from = Vector3(1.0f);
    t->delay = 0.5f;
    stepSeconds(0.4f);
    EXPECT_FLOAT_EQ(sx(), 1.0f);  // still waiting (nothing applied yet)
    stepSeconds(0.6f);            // 0.5 s into the swing: at the far end
    // 1.0 s has passed in all, less the 0.5 s delay: one full duration, hence the far end.
    EXPECT_NEAR(sx(), 1.08f, 0.005f);
    Time::timeScale = 0.0f;  // ignores the time scale by default
    stepSeconds(0.5f);
    EXPECT_NEAR(sx(), 1.0f, 0.005f);
    // From here the zero time scale applies, so another 0.25 s leaves the scale where the swing
    // back ended.
    t->ignoreTimeScale = false;
    stepSeconds(0.25f);
    EXPECT_NEAR(sx(), 1.0f, 0.005f);
}

TEST_F(TweenComponents, AlphaAndColourDriveATintable) {
    auto* sw = go->AddComponent<Swatch>();
    // No target is set, so the tween has to find the Swatch on its own object. The colour tween
    // below is instead pointed at another object.
    auto* a = go->AddComponent<TweenAlpha>();
    a->from = 1.0f;
    a->to = 0.0f;
    a->duration = 1.0f;
    stepSeconds(0.5f);
    EXPECT_NEAR(sw->c.w, 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(sw->c.x, 1.0f);  // alpha only
    a->setEnabled(false);

    GameObject* glow = GameObject::Create("ContinentButton");
    auto* target = glow->AddComponent<Swatch>();
    auto* c = go->AddComponent<TweenColor>();
    c->setTarget(target);
    c->from = Vector4(1, 1, 1, 1);
    c->to = Vector4(1, 1, 0, 1);
    c->duration = 1.0f;
    stepSeconds(1.1f);
    EXPECT_FLOAT_EQ(target->c.z, 0.0f);

    // Nothing to tint: a warning, no crash.
    GameObject* bare = GameObject::Create("Bare");
    auto* lost = bare->AddComponent<TweenAlpha>();
    // A plain Behaviour does not implement Tintable, so it cannot take the alpha. The message is
    // recognised by the object's name.
    lost->setTarget(bare->AddComponent<Behaviour>());
    stepSeconds(0.2f);
    EXPECT_TRUE(Debug::contains("Bare"));
}

}  // namespace
