// Lifecycle counts, destruction at the end of the frame and handles that read as none afterwards.
#include "support/scene_fixture.h"

namespace {
// Counter components count their own hooks, and the tests step the frame loop and compare the
// counts after objects are created, switched off, paused or destroyed. A destroyed component can
// no longer be read, so its OnDestroy copies the counts to a sink owned by the test. Handles are
// checked beside the counts: they hold until the frame ends and read as none afterwards. Time
// scale and frame length decide how many fixed steps run and when a delayed destroy falls due.
struct Counts {
    int awake = 0, enable = 0, start = 0, fixed = 0, update = 0, late = 0, disable = 0, destroy = 0;
};

class Counter : public Behaviour {
public:
    Counts n;
    Counts* sink = nullptr;  // outlives the component
    void Awake() override { ++n.awake; }
    void OnEnable() override { ++n.enable; }
    void Start() override { ++n.start; }
    void FixedUpdate() override { ++n.fixed; }
    void Update() override { ++n.update; }
    void LateUpdate() override { ++n.late; }
    void OnDisable() override { ++n.disable; }
    void OnDestroy() override {
        ++n.destroy;
        // Copied after the increment so that the sink includes this very call. OnDisable has run
        // by then, so its count is in the copy too.
        if (sink) *sink = n;
    }
};

class Lifecycle : public SceneFixture {};
}  // namespace

TEST_F(Lifecycle, HooksRunOnceEachAndFollowActiveAndEnabled) {
    auto* c = GameObject::Create("a")->AddComponent<Counter>();
    EXPECT_EQ(c->n.awake, 1);
    EXPECT_EQ(c->n.enable, 1);
    EXPECT_EQ(c->n.start, 0) << "Start waits for the first frame";
    step(3, 0.02f);
    EXPECT_EQ(c->n.start, 1);
    EXPECT_EQ(c->n.update, 3);
    EXPECT_EQ(c->n.late, 3);
    EXPECT_EQ(c->n.fixed, 3);

    c->setEnabled(false);
    step(2, 0.02f);
    EXPECT_EQ(c->n.disable, 1);
    EXPECT_EQ(c->n.update, 3);
    c->setEnabled(true);
    // The component stays enabled here, yet switching its object off still calls OnDisable. That
    // gives the second disable, after the one from setEnabled(false).
    c->gameObject()->SetActive(false);
    EXPECT_EQ(c->n.enable, 2);
    EXPECT_EQ(c->n.disable, 2);
    step(2, 0.02f);
    EXPECT_EQ(c->n.update, 3);
    c->gameObject()->SetActive(true);
    step(1, 0.02f);
    EXPECT_EQ(c->n.update, 4);
    EXPECT_EQ(c->n.start, 1);
    EXPECT_EQ(c->n.awake, 1);
}

TEST_F(Lifecycle, InactiveObjectsAwakeOnlyWhenFirstActivated) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    // The child itself is never switched off; the inactive parent alone holds back its Awake.
    // Activating the parent runs Awake at once, while Start still waits for the next frame.
    auto* c = GameObject::Create("child", parent)->AddComponent<Counter>();
    step(2);
    EXPECT_EQ(c->n.awake, 0);
    EXPECT_EQ(c->n.start, 0);
    parent->SetActive(true);
    EXPECT_EQ(c->n.awake, 1);
    step(1);
    EXPECT_EQ(c->n.start, 1);
    EXPECT_EQ(c->n.update, 1);
}

TEST_F(Lifecycle, TimeScaleZeroStopsFixedStepsNotUpdates) {
    auto* c = GameObject::Create("a")->AddComponent<Counter>();
    Time::timeScale = 0.0f;
    step(10, 0.02f);
    EXPECT_EQ(c->n.fixed, 0);
    EXPECT_EQ(c->n.update, 10);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.02f);
    Time::timeScale = 1.0f;
    step(5, 0.04f);
    EXPECT_EQ(c->n.fixed, 10);  // two fixed steps a frame
}

TEST_F(Lifecycle, DestroyHappensAtTheEndOfTheFrame) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    Counts gone, parentGone;
    auto* pc = parent->AddComponent<Counter>();
    auto* cc = child->AddComponent<Counter>();
    pc->sink = &parentGone;
    cc->sink = &gone;
    Handle<GameObject> hp(parent), hch(child);
    Handle<Counter> hc(cc);
    step(1);
    Destroy(parent);
    EXPECT_TRUE(hp) << "still there until the frame ends";
    EXPECT_EQ(GameObject::Find("parent"), nullptr) << "but lookups no longer see it";
    EXPECT_EQ(pc->n.destroy, 0);
    step(1);
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hch) << "a child goes with its parent";
    EXPECT_FALSE(hc);
    EXPECT_EQ(hc.get(), nullptr);
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    EXPECT_EQ(gone.disable, 1);
    EXPECT_EQ(gone.destroy, 1);
    EXPECT_EQ(parentGone.destroy, 1);
    // The one update comes from the step before the Destroy call.
    EXPECT_EQ(parentGone.update, 1) << "a destroyed component does not update in its last frame";
    Destroy(hp.get());  // destroying none is harmless
    step(1);
}

TEST_F(Lifecycle, AComponentDestroyedAloneLeavesItsObject) {
    GameObject* go = GameObject::Create("a");
    auto* c = go->AddComponent<Counter>();
    Handle<Counter> h(c);
    Destroy(c);
    EXPECT_EQ(go->GetComponent<Counter>(), nullptr) << "a destroyed component is not found any more";
    step(1);
    EXPECT_FALSE(h);
    EXPECT_EQ(go->components().size(), 0u);
    EXPECT_EQ(GameObject::Find("a"), go);
}

TEST_F(Lifecycle, DestroyWithADelayInGameTime) {
    GameObject* go = GameObject::Create("a");
    Handle<GameObject> h(go);
    Destroy(go, 0.5f);
    stepSeconds(0.4f, 0.02f);
    EXPECT_TRUE(h);
    EXPECT_FALSE(go->destroyRequested());
    Time::timeScale = 0.0f;
    stepSeconds(1.0f, 0.02f);
    EXPECT_TRUE(h) << "a paused game does not count down the delay";
    Time::timeScale = 1.0f;
    // 0.4 s had been counted before the pause and the paused second adds nothing, so 0.12 s more
    // makes 0.52 s and passes the 0.5 s delay.
    stepSeconds(0.12f, 0.02f);
    EXPECT_FALSE(h);
}

TEST_F(Lifecycle, DestroyInsideUpdateOfAnotherObject) {
    struct Killer : Behaviour {
        Handle<GameObject> victim;
        void Update() override {
            // Killer updates again in the frame after the victim has gone. The handle then reads
            // as none, where a raw pointer would dangle.
            if (victim) Destroy(victim.get());
        }
    };
    GameObject* victim = GameObject::Create("victim");
    auto* vc = victim->AddComponent<Counter>();
    Counts gone;
    vc->sink = &gone;
    auto* k = GameObject::Create("killer")->AddComponent<Killer>();
    k->victim = victim;
    step(2);
    EXPECT_FALSE(k->victim);
    EXPECT_EQ(gone.destroy, 1);
    EXPECT_LE(gone.late, 1) << "no LateUpdate after the destroy request";
}

namespace {
class Switcher : public Behaviour {
public:
    GameObject* target = nullptr;
    int atFrame = 0;
    int frames = 0;
    void Update() override {
        // Equality makes the switch act once, in the Update numbered atFrame. The default of 0
        // never matches, because frames is raised before the comparison.
        if (++frames == atFrame) target->SetActive(true);
    }
};
}  // namespace

// Components that wait many frames (disabled, or under an inactive object) still start on the
// frame after they are enabled or their object is switched on, also from another's Update.
TEST_F(Lifecycle, WaitingComponentsStartOnceReadyAfterIdleFrames) {
    auto* off = GameObject::Create("off")->AddComponent<Counter>();
    // Disabled before its first frame, so Start has not run yet and stays pending through the idle
    // frames.
    off->setEnabled(false);
    GameObject* panel = GameObject::Create("panel");
    panel->SetActive(false);
    // The component sits two levels below the panel, so activation has to reach it through the box
    // in between.
    auto* inner = GameObject::Create("inner", GameObject::Create("box", panel))->AddComponent<Counter>();
    auto* sw = GameObject::Create("switch")->AddComponent<Switcher>();
    sw->target = panel;
    sw->atFrame = 20;
    step(10);
    EXPECT_EQ(off->n.start, 0);
    off->setEnabled(true);
    step(1);
    EXPECT_EQ(off->n.start, 1);
    EXPECT_EQ(inner->n.start, 0);
    // 10 + 1 + 9 frames make 20, the switch's atFrame. Awake runs inside that SetActive call, but
    // Start is left for the following frame.
    step(9);  // the switch turns the panel on in this frame's Update
    EXPECT_EQ(inner->n.awake, 1);
    EXPECT_EQ(inner->n.start, 0);
    step(1);
    EXPECT_EQ(inner->n.start, 1);
    EXPECT_EQ(inner->n.update, 1);
}
