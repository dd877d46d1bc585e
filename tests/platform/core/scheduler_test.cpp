// Delayed calls and routines: scaled and unscaled time, children, and owners that go away.
#include "support/scene_fixture.h"

namespace {
class Host : public Behaviour {
public:
    std::vector<std::string> log;
    int* external = nullptr;
    Routine waitScaled(float s) {
        co_await WaitForSeconds(s);
        log.push_back("scaled");
    }
    Routine waitReal(float s) {
        co_await WaitForSecondsRealtime(s);
        log.push_back("real");
    }
    Routine child() {
        log.push_back("child start");
        co_await WaitForSeconds(0.1f);
        log.push_back("child end");
    }
    Routine parent() {
        log.push_back("parent start");
        co_await child();
        log.push_back("parent end");
    }
    Routine frames() {
        for (int i = 0; i < 3; ++i) {
            log.push_back("frame");
            co_await NextFrame();
        }
    }
    Routine touchesExternal() {
        co_await WaitForSeconds(0.1f);
        ++*external;
    }
};

class Scheduler : public SceneFixture {
protected:
    Host* host = nullptr;
    void SetUp() override {
        SceneFixture::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
        step(1);
    }
    int count(const std::string& what) const {
        return static_cast<int>(std::count(host->log.begin(), host->log.end(), what));
    }
};
}  // namespace

TEST_F(Scheduler, DelayedCallsRunInGameTimeUnlessUnscaled) {
    host->invoke(0.5f, [this] { host->log.push_back("scaled"); });
    host->invoke(0.5f, [this] { host->log.push_back("real"); }, "", true);
    host->invokeRepeating(0.1f, 0.2f, [this] { host->log.push_back("tick"); }, "tick");
    Time::timeScale = 0.0f;
    stepSeconds(1.0f, 0.02f);
    EXPECT_EQ(count("scaled"), 0);
    EXPECT_EQ(count("real"), 1);
    EXPECT_EQ(count("tick"), 0);
    Time::timeScale = 1.0f;
    stepSeconds(0.52f, 0.02f);
    EXPECT_EQ(count("scaled"), 1);
    EXPECT_EQ(count("tick"), 3);  // at 0.1, 0.3, 0.5
    EXPECT_TRUE(host->isInvoking("tick"));
    host->cancelInvoke("tick");
    EXPECT_FALSE(host->isInvoking("tick"));
    stepSeconds(1.0f, 0.02f);
    EXPECT_EQ(count("tick"), 3);
    EXPECT_EQ(count("real"), 1);
}

TEST_F(Scheduler, RoutinesWaitInScaledOrRealTime) {
    host->StartCoroutine(host->waitScaled(0.3f));
    host->StartCoroutine(host->waitReal(0.3f));
    Time::timeScale = 0.0f;
    stepSeconds(0.5f, 0.02f);
    EXPECT_EQ(count("scaled"), 0);
    EXPECT_EQ(count("real"), 1);
    Time::timeScale = 0.5f;
    stepSeconds(0.5f, 0.02f);
    EXPECT_EQ(count("scaled"), 0) << "0.25 s of game time so far";
    stepSeconds(0.12f, 0.02f);
    EXPECT_EQ(count("scaled"), 1);
}

TEST_F(Scheduler, ChildRoutinesAndNextFrame) {
    host->StartCoroutine(host->parent());
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent start", "child start"})) << "runs at once to its first wait";
    stepSeconds(0.2f, 0.02f);
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
    host->log.clear();
    host->StartCoroutine(host->frames());
    EXPECT_EQ(count("frame"), 1);
    step(1);
    EXPECT_EQ(count("frame"), 2);
    step(5);
    EXPECT_EQ(count("frame"), 3);
}

TEST_F(Scheduler, CallsAndRoutinesOfDestroyedOrInactiveObjectsNeverRun) {
    int ran = 0;
    // Destroyed: the callbacks would touch freed memory.
    host->external = &ran;
    host->StartCoroutine(host->touchesExternal());
    host->invoke(0.1f, [h = host, &ran] { ++ran, h->log.push_back("x"); });
    Destroy(host->gameObject());
    stepSeconds(0.5f, 0.02f);
    EXPECT_EQ(ran, 0);

    // Deactivated: routines stop for good, like the engines do.
    auto* other = GameObject::Create("other")->AddComponent<Host>();
    other->StartCoroutine(other->waitScaled(0.1f));
    other->StartCoroutine(other->parent());
    other->gameObject()->SetActive(false);
    stepSeconds(0.3f, 0.02f);
    other->gameObject()->SetActive(true);
    stepSeconds(0.3f, 0.02f);
    EXPECT_EQ(std::count(other->log.begin(), other->log.end(), "scaled"), 0);
    EXPECT_EQ(std::count(other->log.begin(), other->log.end(), "parent end"), 0);
    EXPECT_EQ(std::count(other->log.begin(), other->log.end(), "child end"), 0);
    // Delayed calls are tied to the component's life, not its activity, as in the engines the
    // game was designed on: a panel hidden for a moment still gets its call.
    other->invoke(0.1f, [other] { other->log.push_back("call"); });
    other->gameObject()->SetActive(false);
    stepSeconds(0.2f, 0.02f);
    EXPECT_EQ(std::count(other->log.begin(), other->log.end(), "call"), 1);
    EXPECT_EQ(other->StartCoroutine(other->waitScaled(0.1f)), 0u);
    EXPECT_TRUE(Debug::contains("routine not started"));
}

TEST_F(Scheduler, StopCoroutineById) {
    RoutineId id = host->StartCoroutine(host->waitScaled(0.1f));
    host->StartCoroutine(host->waitReal(0.1f));
    host->StopCoroutine(id);
    stepSeconds(0.3f, 0.02f);
    EXPECT_EQ(count("scaled"), 0);
    EXPECT_EQ(count("real"), 1);
}

namespace {
// Routines that end by switching their own object off or stopping themselves, as menus do.
class SelfStopper : public Behaviour {
public:
    int after = 0;
    Routine hideLater() {
        co_await WaitForSeconds(0.1f);
        gameObject()->SetActive(false);
        ++after;  // still inside the routine that was just stopped
        co_await WaitForSeconds(0.1f);
        ++after;
    }
    Routine stopAll() {
        co_await NextFrame();
        StopAllCoroutines();
        ++after;
        co_await NextFrame();
        ++after;
    }
    Routine hideAtOnce() {
        gameObject()->SetActive(false);
        ++after;
        co_await NextFrame();
        ++after;
    }
};
}  // namespace

TEST_F(Scheduler, ARoutineThatStopsItselfFinishesItsStepSafely) {
    auto* a = GameObject::Create("a")->AddComponent<SelfStopper>();
    auto* b = GameObject::Create("b")->AddComponent<SelfStopper>();
    auto* c = GameObject::Create("c")->AddComponent<SelfStopper>();
    a->StartCoroutine(a->hideLater());
    b->StartCoroutine(b->stopAll());
    c->StartCoroutine(c->hideAtOnce());
    stepSeconds(0.5f, 0.02f);
    EXPECT_EQ(a->after, 1);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(b->after, 1);
    EXPECT_EQ(c->after, 1);
}

namespace {
class Crowd : public Behaviour {
public:
    int finished = 0;
    // Frames of two sizes: a big local array lands in a larger block class.
    Routine small(float s) {
        co_await WaitForSeconds(s);
        ++finished;
    }
    Routine big(float s) {
        volatile char scratch[700];
        scratch[0] = 1;
        co_await WaitForSeconds(s);
        scratch[699] = scratch[0];
        ++finished;
    }
};
}  // namespace

// Routine frames and done flags come from kept blocks: more at once than were made up front
// still run, and every frame goes back when its routine ends.
TEST_F(Scheduler, ManyRoutinesAtOnceRunAndGiveTheirFramesBack) {
    auto* crowd = GameObject::Create("crowd")->AddComponent<Crowd>();
    const size_t freeBefore = SmallPool::freeBlocks(1024);
    for (int i = 0; i < 150; ++i) {
        crowd->StartCoroutine(crowd->small(0.01f * static_cast<float>(i % 7 + 1)));
        crowd->StartCoroutine(crowd->big(0.01f * static_cast<float>(i % 5 + 1)));
    }
    stepSeconds(0.5f, 0.02f);
    EXPECT_EQ(crowd->finished, 300);
    EXPECT_GE(SmallPool::freeBlocks(1024), freeBefore);
}

// Delayed-call names are kept in a block of fixed room; names past it still cancel and report
// by name, each apart from the others.
TEST_F(Scheduler, DelayedCallNamesPastTheKeptRoomStillCancelByName) {
    int ran = 0;
    for (int i = 0; i < 700; ++i) host->invoke(1.0f, [&ran] { ++ran; }, "call-" + std::to_string(i));
    for (const char* name : {"call-3", "call-650", "call-699"}) {
        EXPECT_TRUE(host->isInvoking(name)) << name;
        host->cancelInvoke(name);
        EXPECT_FALSE(host->isInvoking(name)) << name;
    }
    EXPECT_TRUE(host->isInvoking("call-651"));
    stepSeconds(1.1f, 0.02f);
    EXPECT_EQ(ran, 697);
}
