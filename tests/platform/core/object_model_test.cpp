// Cached world values, component lookup by class, and the per-hook lists the frame walks.
#include <string>
#include <vector>

#include "support/scene_fixture.h"

namespace {
// The first test changes a small hierarchy step by step and compares each object's world values
// with a matrix composed afresh from the local ones, so a cached value left stale shows up. The
// second looks components up by class among subclasses, a class with two bases and destroyed
// components. The third has components append their name and hook to a shared list, then checks
// which hooks one frame reaches and in what order.
class ObjectModel : public SceneFixture {};

// The world matrix as the hierarchy defines it, composed afresh.
Matrix4 composed(const Transform& t) {
    Matrix4 m = t.localMatrix();
    // Each parent's matrix goes on the left, so for c under b under a the result is a * b * c and
    // a point passes through its own local matrix first.
    for (const Transform* p = t.parent(); p; p = p->parent()) m = p->localMatrix() * m;
    return m;
}

void expectNear(const Vector3& a, const Vector3& b) {
    // The tolerance is needed because the two ways of reaching a world value round differently.
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(ObjectModel, WorldValuesFollowEveryChangeAboveThem) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a);
    GameObject* c = GameObject::Create("c", b);
    GameObject* d = GameObject::Create("d");
    b->transform().setLocalPosition({1, 0, 0});
    c->transform().setLocalPosition({0, 2, 0});
    d->transform().setLocalPosition({0, 0, 5});

    struct Change {
        const char* what;
        // A plain function pointer accepts only lambdas without captures, so the objects come in
        // as arguments.
        void (*apply)(GameObject* a, GameObject* b, GameObject* c, GameObject* d);
    };
    // The changes build on one another, so their order matters. Moving the other root, for
    // instance, affects b and c only because the step before put b under d.
    const Change changes[] = {
        // Under a holder left at rest the world is the local pose itself.
        {"parent placed in world under a resting grandparent", [](GameObject*, GameObject* b, GameObject*, GameObject*) {
             b->transform().setPosition({2, 0, 1});
             b->transform().setRotation(Quat::euler({0, 45, 0}));
         }},
        {"grandparent moves", [](GameObject* a, GameObject*, GameObject*, GameObject*) { a->transform().setLocalPosition({3, 0, 0}); }},
        {"grandparent turns", [](GameObject* a, GameObject*, GameObject*, GameObject*) { a->transform().setLocalEulerAngles({0, 90, 0}); }},
        {"grandparent grows", [](GameObject* a, GameObject*, GameObject*, GameObject*) { a->transform().setLocalScale({2, 2, 2}); }},
        {"grandparent back at rest", [](GameObject* a, GameObject*, GameObject*, GameObject*) {
             a->transform().setLocalPosition({0, 0, 0});
             a->transform().setLocalRotation(Quat::identity);
             a->transform().setLocalScale({1, 1, 1});
         }},
        {"parent turned in world", [](GameObject*, GameObject* b, GameObject*, GameObject*) { b->transform().setRotation(Quat::euler({30, 0, 0})); }},
        {"parent placed in world", [](GameObject*, GameObject* b, GameObject*, GameObject*) { b->transform().setPosition({-1, 1, -1}); }},
        {"parent moves to another root", [](GameObject*, GameObject* b, GameObject*, GameObject* d) { b->transform().SetParent(d, false); }},
        {"the other root moves", [](GameObject*, GameObject*, GameObject*, GameObject* d) { d->transform().Translate({0, 0, 1}); }},
        {"itself rotated about a point", [](GameObject*, GameObject*, GameObject* c, GameObject*) { c->transform().RotateAround(Vec3::zero, Vec3::up, 45); }},
        {"itself kept in place under a new parent", [](GameObject* a, GameObject*, GameObject* c, GameObject*) { c->transform().SetParent(a, true); }},
    };
    for (const Change& ch : changes) {
        SCOPED_TRACE(ch.what);
        // Reading first matters: with nothing cached, a change that failed to mark the old values
        // stale would still pass.
        const Vector3 before = c->transform().position();  // fills the caches
        (void)b->transform().rotation();
        // The label doubles as a flag. Rewording "kept in place" in the table would silently turn
        // off the position check at the end of the loop.
        const bool keepsPlace = std::string(ch.what).find("kept in place") != std::string::npos;
        ch.apply(a, b, c, d);
        for (GameObject* o : {a, b, c, d}) {
            const Matrix4 want = composed(o->transform());
            // Column 3 of the matrix holds the translation, which is the world position.
            expectNear(o->transform().position(), Vector3(want[3]));
            expectNear(o->transform().TransformPoint({1, 1, 1}), Vector3(want * Vector4(1, 1, 1, 1)));
            // With w = 0 the translation drops out and only the turned and scaled z axis is left.
            // Dividing by the z scale gives unit length again: at scale 2 the axis is 2 long, and
            // 2 / 2 = 1.
            expectNear(o->transform().forward(), Vector3(want * Vector4(0, 0, 1, 0)) / o->transform().lossyScale().z);
        }
        if (keepsPlace) expectNear(c->transform().position(), before);
    }
}

// A base that overrides Update, its subclass, one that only has LateUpdate, one with a second base.
std::vector<std::string> g_calls;
class Mover : public Behaviour {
public:
    void Update() override { g_calls.push_back(name() + ":Update"); }
};
class FastMover : public Mover {};
class Watcher : public Behaviour {
public:
    void LateUpdate() override { g_calls.push_back(name() + ":LateUpdate"); }
};
class Stepper : public Behaviour {
public:
    void FixedUpdate() override { g_calls.push_back(name() + ":FixedUpdate"); }
};
// The virtual destructor makes this a second polymorphic base, so NamedWatcher tests lookup and
// hooks on a class with multiple inheritance.
struct Named {
    virtual ~Named() = default;
};
class NamedWatcher : public Watcher, public Named {};

TEST_F(ObjectModel, LookupByClassFindsTheClassAndItsSubclassesOnly) {
    GameObject* go = GameObject::Create("x");
    auto* w = go->AddComponent<Watcher>();
    auto* fast = go->AddComponent<FastMover>();
    auto* nw = go->AddComponent<NamedWatcher>();
    auto* m = go->AddComponent<Mover>();
    EXPECT_EQ(go->GetComponent<Mover>(), fast) << "the first component that is a Mover";
    EXPECT_EQ(go->GetComponent<FastMover>(), fast);
    EXPECT_EQ(go->GetComponent<Watcher>(), w);
    EXPECT_EQ(go->GetComponent<NamedWatcher>(), nw);
    EXPECT_EQ(go->GetComponent<Stepper>(), nullptr);
    EXPECT_EQ(go->GetComponents<Mover>(), (std::vector<Mover*>{fast, m}));
    EXPECT_EQ(go->GetComponents<Watcher>(), (std::vector<Watcher*>{w, nw}));
    EXPECT_EQ(FindObjectOfType<FastMover>(), fast);
    // No step follows, so the lookups below must skip the component as soon as its destruction is
    // requested, before the frame removes it.
    Destroy(fast);
    EXPECT_EQ(go->GetComponent<Mover>(), m) << "a destroyed component is not found";
    GameObject* child = GameObject::Create("child", go);
    auto* deep = child->AddComponent<FastMover>();
    // The search starts at go itself, which held a FastMover too, but that one is marked for
    // destruction and only the child's is returned.
    EXPECT_EQ(go->GetComponentsInChildren<FastMover>(), (std::vector<FastMover*>{deep}));
}

TEST_F(ObjectModel, EachHookReachesTheClassesThatOverrideItInCreationOrder) {
    g_calls.clear();
    GameObject::Create("m")->AddComponent<Mover>();
    GameObject::Create("w")->AddComponent<NamedWatcher>();
    GameObject::Create("f")->AddComponent<FastMover>();
    GameObject::Create("s")->AddComponent<Stepper>();
    step(1, 0.02f);
    // The phase of the frame comes first and creation order second. Stepper is created last yet
    // runs first, because fixed steps precede updates, and w falls behind f because LateUpdate
    // follows every Update. FastMover is reached through the Update it inherits.
    const std::vector<std::string> want = {"s:FixedUpdate", "m:Update", "f:Update", "w:LateUpdate"};
    EXPECT_EQ(g_calls, want);
}
}  // namespace
