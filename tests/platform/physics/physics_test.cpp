// Physics through components: bodies, contact and trigger events, ray casts, layers, safety in callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/bullet_heap.h"
#include "platform/physics/physics.h"
#include "support/scene_fixture.h"

namespace {

constexpr float kStep = 0.02f;  // one fixed step per frame

struct Rec {
    std::string kind;   // "enter", "stay", "exit", "tenter", "tstay", "texit"
    std::string other;  // the other object's name
    std::vector<ContactPoint> contacts;  // pointers inside are not read after the callback
    std::string otherRigidbodyObject;
    int frame;
};

// Records every physics event its object receives; optional hooks act inside the callback.
class Probe : public Behaviour {
public:
    std::vector<Rec> log;
    std::function<void(const Collision&)> onEnter;
    std::function<void(Collider&)> onTriggerEnter;

    void OnCollisionEnter(const Collision& c) override {
        add("enter", c);
        if (onEnter) onEnter(c);
    }
    void OnCollisionStay(const Collision& c) override { add("stay", c); }
    void OnCollisionExit(const Collision& c) override { add("exit", c); }
    void OnTriggerEnter(Collider& c) override {
        log.push_back({"tenter", c.gameObject()->name, {}, "", Time::frameCount});
        if (onTriggerEnter) onTriggerEnter(c);
    }
    void OnTriggerStay(Collider& c) override { log.push_back({"tstay", c.gameObject()->name, {}, "", Time::frameCount}); }
    void OnTriggerExit(Collider& c) override { log.push_back({"texit", c.gameObject()->name, {}, "", Time::frameCount}); }

    int count(const std::string& kind, const std::string& other = "") const {
        int n = 0;
        for (auto& r : log)
            if (r.kind == kind && (other.empty() || r.other == other)) ++n;
        return n;
    }
    const Rec* first(const std::string& kind) const {
        for (auto& r : log)
            if (r.kind == kind) return &r;
        return nullptr;
    }

private:
    void add(const char* kind, const Collision& c) {
        EXPECT_EQ(c.collider->gameObject(), c.gameObject);
        for (auto& p : c.contacts) EXPECT_EQ(p.otherCollider, c.collider);
        log.push_back({kind, c.gameObject->name, c.contacts, c.rigidbody ? c.rigidbody->gameObject()->name : "",
                       Time::frameCount});
    }
};

class PhysicsTest : public SceneFixture {
protected:
    GameObject* box(const std::string& name, Vector3 pos, Vector3 size, bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->transform().setPosition(pos);
        auto* b = go->AddComponent<BoxCollider>();
        b->setSize(size);
        b->setIsTrigger(trigger);
        return go;
    }
    GameObject* floor() { return box("Plane", {0, -0.5f, 0}, {40, 1, 40}); }
    GameObject* ball(Vector3 pos, float radius = 0.25f, float bounce = 0.6f) {
        GameObject* go = GameObject::Create("Ball");
        go->tag = "Ball";
        go->transform().setPosition(pos);
        auto* s = go->AddComponent<SphereCollider>();
        s->setRadius(radius);
        s->setBounciness(bounce);
        go->AddComponent<Rigidbody>();
        return go;
    }
    GameObject* player(const std::string& name, Vector3 pos, float radius = 0.5f, float height = 2.0f) {
        GameObject* go = GameObject::Create(name);
        go->transform().setPosition(pos);
        auto* c = go->AddComponent<CapsuleCollider>();
        c->setRadius(radius);
        c->setHeight(height);
        go->AddComponent<Rigidbody>()->setIsKinematic(true);
        return go;
    }
    void frames(int n) { step(n, kStep); }
};

TEST_F(PhysicsTest, BallDroppedOnFloorBouncesAndComesToRest) {
    floor();
    GameObject* b = ball({0, 3, 0});
    auto* rb = b->GetComponent<Rigidbody>();
    auto* probe = b->AddComponent<Probe>();

    float lowest = 10.0f, highestAfterBounce = 0.0f;
    bool bounced = false;
    for (int i = 0; i < 400; ++i) {
        frames(1);
        float y = b->transform().position().y;
        lowest = std::min(lowest, y);
        if (rb->velocity().y > 0.5f) bounced = true;
        if (bounced) highestAfterBounce = std::max(highestAfterBounce, y);
    }
    EXPECT_TRUE(bounced);
    // Restitution is the average of ball (0.6) and floor (0): 0.3 of a 2.75 fall gives 0.25 + 0.25.
    EXPECT_NEAR(highestAfterBounce, 0.5f, 0.06f);
    EXPECT_GT(lowest, 0.15f);             // never sinks through
    EXPECT_GE(probe->count("enter", "Plane"), 2);
    EXPECT_EQ(probe->count("enter", "Plane"), probe->count("exit", "Plane") + 1);  // touching at the end
    EXPECT_NEAR(b->transform().position().y, 0.25f, 0.02f);
    EXPECT_LT(Vec3::magnitude(rb->velocity()), 0.05f);
    const Rec* e = probe->first("enter");
    ASSERT_TRUE(e && !e->contacts.empty());
    EXPECT_NEAR(e->contacts[0].normal.y, 1.0f, 1e-3f);  // the floor pushes the ball up
}

TEST_F(PhysicsTest, BallHittingBoxReportsContactPointsAndNormalsToBothSides) {
    Physics::setGravity({0, 0, 0});
    GameObject* wall = box("Wall", {2.5f, 0, 0}, {1, 4, 4});  // face at x = 2
    auto* wallProbe = wall->AddComponent<Probe>();
    GameObject* b = ball({0, 0, 0}, 0.5f, 0.0f);
    auto* ballProbe = b->AddComponent<Probe>();
    b->GetComponent<Rigidbody>()->setVelocity({5, 0, 0});
    frames(40);

    ASSERT_EQ(ballProbe->count("enter"), 1);
    ASSERT_EQ(wallProbe->count("enter"), 1);
    const Rec& be = *ballProbe->first("enter");
    const Rec& we = *wallProbe->first("enter");
    EXPECT_EQ(be.other, "Wall");
    EXPECT_EQ(be.otherRigidbodyObject, "");
    EXPECT_EQ(we.other, "Ball");
    EXPECT_EQ(we.otherRigidbodyObject, "Ball");
    EXPECT_EQ(be.frame, we.frame);
    ASSERT_FALSE(be.contacts.empty());
    ASSERT_FALSE(we.contacts.empty());
    for (auto& p : be.contacts) {
        EXPECT_NEAR(p.normal.x, -1.0f, 1e-3f);  // away from the wall, towards the ball
        EXPECT_NEAR(p.point.x, 2.0f, 0.02f);    // on the wall's face
        EXPECT_NEAR(p.point.y, 0.0f, 0.02f);
        EXPECT_LE(p.separation, 0.005f);
    }
    EXPECT_NEAR(we.contacts[0].normal.x, 1.0f, 1e-3f);
    EXPECT_NEAR(we.contacts[0].point.x, b->transform().position().x + 0.5f, 0.05f);  // on the ball
    // The ball stopped at the wall (no bounce) and did not pass it.
    EXPECT_NEAR(b->transform().position().x, 1.5f, 0.03f);
}

TEST_F(PhysicsTest, KinematicCapsuleMovedThroughTriggerRaisesEnterThenExitOnce) {
    GameObject* area = box("Area", {5, 1, 0}, {2, 2, 2}, true);
    auto* areaProbe = area->AddComponent<Probe>();
    GameObject* p = player("Player", {0, 1, 0});
    auto* playerProbe = p->AddComponent<Probe>();
    for (int i = 0; i < 100; ++i) {
        p->transform().setPosition({0.1f * i, 1, 0});
        frames(1);
    }
    for (Probe* pr : {areaProbe, playerProbe}) {
        EXPECT_EQ(pr->count("tenter"), 1);
        EXPECT_EQ(pr->count("texit"), 1);
        EXPECT_GT(pr->count("tstay"), 5);
        EXPECT_EQ(pr->count("enter"), 0);  // a trigger never raises collision events
        ASSERT_TRUE(pr->first("tenter") && pr->first("texit"));
        EXPECT_LT(pr->first("tenter")->frame, pr->first("texit")->frame);
    }
    EXPECT_EQ(areaProbe->first("tenter")->other, "Player");
    EXPECT_EQ(playerProbe->first("tenter")->other, "Area");

    // Walking back through it is a new visit: enter and exit again, not a stay.
    for (int i = 100; i >= 0; --i) {
        p->transform().setPosition({0.1f * i, 1, 0});
        frames(1);
    }
    for (Probe* pr : {areaProbe, playerProbe}) {
        EXPECT_EQ(pr->count("tenter"), 2);
        EXPECT_EQ(pr->count("texit"), 2);
    }
}

TEST_F(PhysicsTest, ATurnedTriggerBoxMeetsWhatIsInsideItNotTheCornersOfItsBounds) {
    // A 2 x 2 x 2 box turned 45 degrees about the vertical: its world bounds reach 1.41 along x and z.
    GameObject* area = box("Area", {0, 1, 0}, {2, 2, 2}, true);
    area->transform().setRotation(Quat::euler({0, 45, 0}));
    auto* probe = area->AddComponent<Probe>();
    struct Spot {
        Vector3 at;
        bool inside;
    };
    const Spot spots[] = {
        {{0.9f, 1, 0}, true},     // well inside the turned box
        {{0, 1, 1.3f}, true},     // just inside its corner on z
        {{1.2f, 1, 1.2f}, false},  // inside the bounds, outside the box
        {{1.6f, 1, 0}, false},    // past the corner on x
        {{0, 3.2f, 0}, false},    // above it
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(std::to_string(s.at.x) + " " + std::to_string(s.at.y) + " " + std::to_string(s.at.z));
        probe->log.clear();
        GameObject* b = ball(s.at, 0.05f);
        b->GetComponent<Rigidbody>()->setIsKinematic(true);
        frames(2);
        EXPECT_EQ(probe->count("tenter", "Ball"), s.inside ? 1 : 0);
        b->transform().setPosition({10, 1, 0});
        frames(2);
        EXPECT_EQ(probe->count("texit", "Ball"), s.inside ? 1 : 0);
        Destroy(b);
        frames(1);
    }
}

TEST_F(PhysicsTest, AColliderMovedByCodeIsWhereItsTransformSaysThroughItsParentToo) {
    GameObject* wall = box("Wall", {0, 0, 3}, {2, 2, 0.5f});
    GameObject* holder = GameObject::Create("Holder");
    GameObject* child = box("Child", {0, 0, 0}, {2, 2, 0.5f});
    child->transform().SetParent(holder, false);
    child->transform().setLocalPosition({5, 0, 3});
    frames(2);
    auto hitAt = [](float x) {
        RaycastHit hit;
        return Physics::Raycast({x, 0, 0}, Vec3::forward, hit, 50.0f) ? hit.point.z : -1.0f;
    };
    EXPECT_NEAR(hitAt(0), 2.75f, 1e-3f);
    EXPECT_NEAR(hitAt(5), 2.75f, 1e-3f);
    wall->transform().setPosition({0, 0, 8});         // a collider without a body, moved
    holder->transform().setPosition({0, 0, 10});      // only the parent moves
    frames(1);
    EXPECT_NEAR(hitAt(0), 7.75f, 1e-3f);
    EXPECT_NEAR(hitAt(5), 12.75f, 1e-3f);
    holder->transform().setLocalScale({1, 1, 2});     // a grown parent grows the child's box
    frames(1);
    EXPECT_NEAR(hitAt(5), 15.5f, 1e-3f);  // centre at 10 + 2 x 3, half depth 0.5
}

TEST_F(PhysicsTest, KinematicPlayersOfDifferentObjectsTouchWithEnterAndExit) {
    GameObject* a = player("A", {0, 1, 0});
    GameObject* b = player("B", {3, 1, 0});
    auto* pa = a->AddComponent<Probe>();
    auto* pb = b->AddComponent<Probe>();
    for (int i = 0; i <= 25; ++i) {  // A walks to x = 2.5: capsules overlap by 0.5
        a->transform().setPosition({0.1f * i, 1, 0});
        frames(1);
    }
    ASSERT_EQ(pa->count("enter", "B"), 1);
    ASSERT_EQ(pb->count("enter", "A"), 1);
    EXPECT_EQ(pa->count("exit"), 0);
    const Rec& ea = *pa->first("enter");
    ASSERT_FALSE(ea.contacts.empty());
    EXPECT_LT(ea.contacts[0].normal.x, -0.9f);  // pushes A back the way it came
    EXPECT_GT(pb->first("enter")->contacts[0].normal.x, 0.9f);
    // Neither was moved by the other: kinematic bodies only report.
    EXPECT_FLOAT_EQ(b->transform().position().x, 3.0f);

    a->transform().setPosition({0, 1, 0});
    frames(2);
    EXPECT_EQ(pa->count("exit", "B"), 1);
    EXPECT_EQ(pb->count("exit", "A"), 1);
}

TEST_F(PhysicsTest, RaycastAllReturnsEveryHitNearestFirstAndRaycastTheNearest) {
    box("Near", {0, 0, 3}, {1, 1, 1});
    box("Mid", {0, 0, 6}, {1, 1, 1});
    GameObject* hidden = box("Hidden", {0, 0, 4.5f}, {1, 1, 1});
    hidden->layer = Layers::IgnoreRaycast;
    box("Volume", {0, 0, 9}, {1, 1, 1}, true);
    box("Disabled", {0, 0, 7.5f}, {1, 1, 1})->GetComponent<BoxCollider>()->setEnabled(false);
    box("Touch", {0, 0, 8}, {1, 1, 0.2f})->layer = Layers::UI;
    GameObject* rim = GameObject::Create("Rim");  // a one-quad mesh facing the ray at z = 12
    rim->transform().setPosition({0, 0, 12});
    ASSERT_TRUE(rim->AddComponent<MeshCollider>()->setMesh({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}},
                                                            {0, 1, 2, 0, 2, 3}));
    GameObject* b = ball({0, 0, 15}, 0.5f);
    b->GetComponent<Rigidbody>()->setUseGravity(false);

    auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.collider->gameObject()->name);
        return out;
    };
    auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 2}, 100.0f);
    EXPECT_EQ(names(all), (std::vector<std::string>{"Near", "Mid", "Volume", "Rim", "Ball"}));
    ASSERT_EQ(all.size(), 5u);
    const float expected[] = {2.5f, 5.5f, 8.5f, 12.0f, 14.5f};
    for (size_t i = 0; i < all.size(); ++i) EXPECT_NEAR(all[i].distance, expected[i], 1e-3f) << i;
    EXPECT_NEAR(all[0].normal.z, -1.0f, 1e-4f);
    EXPECT_NEAR(all[0].point.z, 2.5f, 1e-3f);
    EXPECT_EQ(all[4].rigidbody, b->GetComponent<Rigidbody>());
    EXPECT_EQ(all[4].transform, &b->transform());

    struct Case {
        const char* what;
        Vector3 origin;
        float maxDistance;
        uint32_t mask;
        QueryTriggerInteraction triggers;
        std::vector<std::string> hits;
    };
    const Case cases[] = {
        {"short ray", {0, 0, 0}, 6.0f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide, {"Near", "Mid"}},
        {"triggers skipped", {0, 0, 0}, 13.0f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore,
         {"Near", "Mid", "Rim"}},
        {"all layers", {0, 0, 0}, 6.0f, Physics::AllLayers, QueryTriggerInteraction::Collide, {"Near", "Hidden", "Mid"}},
        {"only layer 2", {0, 0, 0}, 100.0f, Layers::bit(Layers::IgnoreRaycast), QueryTriggerInteraction::Collide,
         {"Hidden"}},
        {"starts inside Near", {0, 0, 3}, 4.0f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide, {"Mid"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(Physics::RaycastAll(c.origin, {0, 0, 1}, c.maxDistance, c.mask, c.triggers)), c.hits) << c.what;

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 3}, {0, 0, 1}, hit));  // from inside Near: the next one
    EXPECT_EQ(hit.collider->gameObject()->name, "Mid");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));  // no direction, no hit
}

// What leaving the world mid-contact does to the pair's exit, and that nothing dangles after.
TEST_F(PhysicsTest, FloorLeavingMidContactEndsThePairSafely) {
    enum class How { DisableCollider, DeactivateObject, DestroyObject };
    struct Case {
        const char* what;
        How how;
        int ballExits;
        int floorExits;
    };
    const Case cases[] = {
        {"collider disabled", How::DisableCollider, 1, 1},
        {"object deactivated", How::DeactivateObject, 1, 0},  // an inactive object hears nothing
        {"object destroyed", How::DestroyObject, 1, 0},       // the ball still hears that the floor went
    };
    for (const Case& c : cases) {
        SetUp();
        GameObject* fl = floor();
        auto* floorProbe = fl->AddComponent<Probe>();
        GameObject* b = ball({0, 0.25f, 0}, 0.25f, 0.0f);
        auto* ballProbe = b->AddComponent<Probe>();
        frames(10);
        ASSERT_EQ(ballProbe->count("enter", "Plane"), 1) << c.what;
        ASSERT_EQ(ballProbe->count("exit"), 0) << c.what;
        Handle<GameObject> floorHandle(fl);
        if (c.how == How::DisableCollider) fl->GetComponent<BoxCollider>()->setEnabled(false);
        if (c.how == How::DeactivateObject) fl->SetActive(false);
        if (c.how == How::DestroyObject) Destroy(fl);
        frames(30);
        EXPECT_EQ(ballProbe->count("exit", "Plane"), c.ballExits) << c.what;
        if (floorHandle) {
            EXPECT_EQ(floorProbe->count("exit", "Ball"), c.floorExits) << c.what;
        }
        EXPECT_EQ(ballProbe->count("enter"), 1) << c.what;
        EXPECT_LT(b->transform().position().y, -0.5f) << c.what;  // nothing holds it up any more
        TearDown();
    }
}

TEST_F(PhysicsTest, DestroyingOneSideOfAPairTellsTheOtherSideOnce) {
    enum class Gone { Player, Area, PlayerCollider, Both, SceneUnload };
    struct Case {
        const char* what;
        Gone gone;
        int areaExits, playerExits;
    };
    const Case cases[] = {
        {"player destroyed", Gone::Player, 1, 0},
        {"area destroyed", Gone::Area, 0, 1},
        {"only the player's collider destroyed", Gone::PlayerCollider, 1, 0},
        {"both destroyed together", Gone::Both, 0, 0},
        {"scene torn down", Gone::SceneUnload, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        GameObject* area = box("Area", {0, 1, 0}, {4, 4, 4}, true);
        auto* areaProbe = area->AddComponent<Probe>();
        GameObject* p = player("Player", {0, 1, 0});
        auto* playerProbe = p->AddComponent<Probe>();
        frames(3);
        ASSERT_EQ(areaProbe->count("tenter", "Player"), 1) << c.what;
        Handle<Probe> areaAlive(areaProbe), playerAlive(playerProbe);
        switch (c.gone) {
            case Gone::Player: Destroy(p); break;
            case Gone::Area: Destroy(area); break;
            case Gone::PlayerCollider: Destroy(p->GetComponent<CapsuleCollider>()); break;
            case Gone::Both: Destroy(p); Destroy(area); break;
            case Gone::SceneUnload: Engine::get().destroySceneObjects(); break;
        }
        frames(5);
        if (areaAlive) {
            EXPECT_EQ(areaProbe->count("texit", "Player"), c.areaExits) << c.what;
            EXPECT_EQ(areaProbe->count("tenter"), 1) << c.what;
        }
        if (playerAlive) {
            EXPECT_EQ(playerProbe->count("texit", "Area"), c.playerExits) << c.what;
        }
        TearDown();
    }
}

TEST_F(PhysicsTest, CallbacksMayDestroyMoveAndChangeBodies) {
    floor();
    // The ball destroys itself on its first contact; the floor's own probe still hears the enter.
    GameObject* b1 = ball({-3, 1, 0});
    b1->name = "Doomed";
    Handle<GameObject> h1(b1);
    b1->AddComponent<Probe>()->onEnter = [b1](const Collision&) { Destroy(b1); };
    // This one turns kinematic and jumps up on contact: it must stay there, not fall again.
    GameObject* b2 = ball({3, 1, 0});
    b2->name = "Jumper";
    b2->AddComponent<Probe>()->onEnter = [b2](const Collision&) {
        b2->GetComponent<Rigidbody>()->setIsKinematic(true);
        b2->transform().setPosition({3, 5, 0});
    };
    // A trigger that destroys whatever enters it.
    GameObject* pit = box("Pit", {0, 0.5f, 5}, {2, 1, 2}, true);
    pit->AddComponent<Probe>()->onTriggerEnter = [](Collider& other) { Destroy(other.gameObject()); };
    GameObject* b3 = ball({0, 3, 5});
    b3->name = "Eaten";
    Handle<GameObject> h3(b3);
    frames(100);
    EXPECT_FALSE(h1);
    EXPECT_FALSE(h3);
    EXPECT_NEAR(b2->transform().position().y, 5.0f, 1e-4f);
    EXPECT_EQ(b2->GetComponent<Probe>()->count("enter"), 1);
    EXPECT_EQ(b2->GetComponent<Probe>()->count("exit"), 1);
}

TEST_F(PhysicsTest, CapsuleSetHeightChangesTheLiveShape) {
    GameObject* p = player("P", {0, 0, 0}, 0.5f, 2.0f);
    auto* cap = p->GetComponent<CapsuleCollider>();
    GameObject* shelf = box("Shelf", {0, 2.3f, 3}, {1, 1, 1}, true);  // its bottom at y = 1.8
    auto* shelfProbe = shelf->AddComponent<Probe>();
    p->transform().setPosition({0, 0, 3});
    frames(2);
    EXPECT_EQ(shelfProbe->count("tenter"), 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 3}, Vec3::down, hit, 20.0f, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);

    cap->setHeight(4.86f);
    ASSERT_TRUE(Physics::Raycast({0, 10, 3}, Vec3::down, hit, 20.0f, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.point.y, 2.43f, 1e-3f);
    EXPECT_NEAR(cap->bounds().size.y, 4.86f, 1e-4f);
    frames(2);
    EXPECT_EQ(shelfProbe->count("tenter", "P"), 1);  // the taller capsule reaches the shelf
    EXPECT_EQ(shelfProbe->count("texit"), 0);
    cap->setDirection(0);  // lying along x: it drops out of the shelf again
    frames(2);
    EXPECT_EQ(shelfProbe->count("texit", "P"), 1);
}

TEST_F(PhysicsTest, ChildColliderBelongsToTheParentsRigidbody) {
    Physics::setGravity({0, 0, 0});
    GameObject* p = player("Player", {0, 1, 0});
    auto* playerProbe = p->AddComponent<Probe>();
    GameObject* arm = GameObject::Create("Bip001 L Forearm", p);
    arm->transform().setLocalPosition({0, 0.5f, 0.8f});
    arm->AddComponent<BoxCollider>()->setSize({0.3f, 0.1f, 0.6f});  // overlaps the body: never reported
    auto* armProbe = arm->AddComponent<Probe>();
    GameObject* b = ball({0, 1.5f, 4}, 0.2f, 0.0f);
    b->GetComponent<Rigidbody>()->setVelocity({0, 0, -4});
    auto* ballProbe = b->AddComponent<Probe>();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1.5f, 3}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Bip001 L Forearm");
    EXPECT_EQ(hit.rigidbody, p->GetComponent<Rigidbody>());
    EXPECT_EQ(hit.transform, &p->transform());
    EXPECT_NEAR(hit.distance, 1.9f, 1e-3f);

    frames(50);
    ASSERT_GE(ballProbe->count("enter", "Bip001 L Forearm"), 1);
    EXPECT_EQ(ballProbe->first("enter")->otherRigidbodyObject, "Player");
    // Both the bone and the body's object hear it; the body never meets its own arm.
    EXPECT_GE(armProbe->count("enter", "Ball"), 1);
    EXPECT_GE(playerProbe->count("enter", "Ball"), armProbe->count("enter", "Ball"));
    EXPECT_EQ(playerProbe->count("enter", "Bip001 L Forearm"), 0);
    EXPECT_EQ(armProbe->count("enter", "Player"), 0);
    // The kinematic player stopped the ball and was not moved by it.
    EXPECT_GT(b->transform().position().z, 1.0f);
    EXPECT_FLOAT_EQ(p->transform().position().z, 0.0f);
}

TEST_F(PhysicsTest, KinematicBallKeepsItsPlaceAndTakesItsVelocityWhenReleased) {
    GameObject* b = ball({0, 2, 0});
    auto* rb = b->GetComponent<Rigidbody>();
    rb->setIsKinematic(true);
    frames(20);
    EXPECT_FLOAT_EQ(b->transform().position().y, 2.0f);
    rb->setVelocity({3, 0, 0});
    rb->setIsKinematic(false);
    frames(1);
    EXPECT_NEAR(b->transform().position().x, 3 * kStep, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-4f);
    // Placed by code while dynamic: it goes there and keeps falling from there.
    b->transform().setPosition({10, 8, 0});
    frames(1);
    EXPECT_NEAR(b->transform().position().x, 10 + 3 * kStep, 1e-3f);
    EXPECT_LT(b->transform().position().y, 8.0f);
    EXPECT_GT(b->transform().position().y, 7.9f);
}

// Each switch takes the body out of Bullet and puts it back (a new broadphase proxy and tree
// nodes, a new body and shape): the blocks given back are the ones taken next.
TEST_F(PhysicsTest, ABallCaughtAndThrownAgainReusesBulletsBlocks) {
    floor();
    player("P", {2, 1, 0});
    GameObject* b = ball({0, 2, 0});
    auto* rb = b->GetComponent<Rigidbody>();
    auto freeNow = [] {
        std::vector<size_t> n;
        for (size_t size : {48, 100, 200, 400, 800, 1500, 3000}) n.push_back(BulletHeap::freeBlocks(size));
        return n;
    };
    auto cycle = [&] {
        rb->setIsKinematic(true);
        frames(2);
        rb->setIsKinematic(false);
        rb->setVelocity({1, 2, 0});
        frames(2);
    };
    cycle();
    const auto before = freeNow();
    for (int i = 0; i < 50; ++i) cycle();
    EXPECT_EQ(freeNow(), before);
    // Bullet's blocks are these: another body takes some.
    ball({3, 2, 0});
    frames(1);
    const auto taken = freeNow();
    size_t was = 0, now = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        was += before[i];
        now += taken[i];
    }
    EXPECT_LT(now, was);
}

TEST_F(PhysicsTest, LayerTableAndUiLayerKeepObjectsApart) {
    struct Case {
        const char* what;
        int floorLayer;
        bool ignore89;
        bool ballRests;
    };
    const Case cases[] = {
        {"default layers meet", 9, false, true},
        {"ignored pair of layers", 9, true, false},
        {"ui colliders are not in the world", Layers::UI, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        GameObject* fl = floor();
        fl->layer = c.floorLayer;
        GameObject* b = ball({0, 1, 0}, 0.25f, 0.0f);
        b->layer = 8;
        if (c.ignore89) Physics::IgnoreLayerCollision(8, 9);
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(9, 8), c.ignore89) << c.what;
        frames(60);
        EXPECT_EQ(b->transform().position().y > 0.2f, c.ballRests) << c.what;
        TearDown();
    }
    // A reset restores the table.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
    Physics::IgnoreLayerCollision(40, 1);
    EXPECT_TRUE(Debug::contains("layers must be 0..31"));
}

TEST_F(PhysicsTest, BadMeshIsRejectedAndKeepsTheOldOne) {
    GameObject* go = GameObject::Create("Rim");
    auto* m = go->AddComponent<MeshCollider>();
    ASSERT_TRUE(m->setMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}));
    EXPECT_FALSE(m->setMesh({{0, 0, 0}}, {0, 1, 2}));
    EXPECT_FALSE(m->setMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1}));
    EXPECT_EQ(m->indices().size(), 3u);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0.2f, 1, 0.2f}, Vec3::down, hit));
}

// The same inputs give the same motion, also after a reset of the world.
TEST_F(PhysicsTest, SameInputsGiveTheSameMotion) {
    auto run = [this] {
        SetUp();
        floor();
        box("Wall", {6, 2, 0}, {1, 4, 12});
        std::vector<GameObject*> ps;
        for (int i = 0; i < 4; ++i) ps.push_back(player("P" + std::to_string(i), {-3.0f + 2 * i, 1, 1.0f}));
        GameObject* b = ball({0, 3, 0.5f});
        b->GetComponent<Rigidbody>()->setVelocity({4, 2, 0.3f});
        for (int f = 0; f < 150; ++f) {
            for (size_t i = 0; i < ps.size(); ++i)
                ps[i]->transform().setPosition({-3.0f + 2 * i, 1, 1.0f - 0.01f * f});
            frames(1);
        }
        Vector3 p = b->transform().position();
        TearDown();
        return p;
    };
    const Vector3 a = run();
    EXPECT_TRUE(Physics::RaycastAll({0, 5, 0}, Vec3::down, 10.0f).empty());  // the reset left nothing behind
    const Vector3 b = run();
    EXPECT_EQ(a, b);
}

}  // namespace

// The solver turns a fast ball back a little short of a wall it meets; each throw still touches
// it once, on both sides, however far the ball started from it and however fast it came.
TEST_F(PhysicsTest, ABallThrownAtAWallTouchesItOnceAtAnySpeed) {
    Physics::setGravity({0, 0, 0});
    for (float speed = 2.0f; speed < 15.0f; speed += 0.5f)
        for (float start = 0.0f; start < 0.2f; start += 0.013f) {
            SCOPED_TRACE("speed " + std::to_string(speed) + " from " + std::to_string(start));
            GameObject* wall = box("Wall", {2.06f, 3, 0}, {0.12f, 1.1f, 1.8f});  // face at x = 2
            auto* wallProbe = wall->AddComponent<Probe>();
            GameObject* b = ball({start, 3, 0}, 0.3f, 0.2f);
            auto* ballProbe = b->AddComponent<Probe>();
            b->GetComponent<Rigidbody>()->setVelocity({speed, 0, 0.3f});
            frames(60);
            EXPECT_EQ(ballProbe->count("enter", "Wall"), 1);
            EXPECT_EQ(wallProbe->count("enter", "Ball"), 1);
            if (const Rec* e = ballProbe->first("enter"); e && !e->contacts.empty()) {
                EXPECT_NEAR(e->contacts[0].normal.x, -1.0f, 1e-3f);  // the wall pushes the ball back
            }
            EXPECT_LT(b->transform().position().x, 1.71f);  // never into the wall
            Destroy(wall);
            Destroy(b);
            frames(1);
        }
}

namespace {
// Listens to one hook only: events pass over the components that have none.
class TriggerStayCounter : public Behaviour {
public:
    int stays = 0;
    void OnTriggerStay(Collider&) override { ++stays; }
};
class InheritedStayCounter : public TriggerStayCounter {};

class TriggerEnterCounter : public Behaviour {
public:
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

// Runs `act` once, on the first collision stay it hears.
class OnFirstStay : public Behaviour {
public:
    std::function<void()> act;
    void OnCollisionStay(const Collision&) override {
        if (auto fn = std::exchange(act, nullptr)) fn();
    }
};
}  // namespace

TEST_F(PhysicsTest, ComponentsAddedWhileAPairTouchesHearItsEvents) {
    GameObject* area = box("Area", {0, 1, 0}, {4, 4, 4}, true);
    GameObject* p = player("Player", {0, 1, 0});
    // Added in the enter callback of the area's side: the player's side of that same event comes later.
    TriggerEnterCounter* lateEnter = nullptr;
    area->AddComponent<Probe>()->onTriggerEnter = [&](Collider& other) {
        lateEnter = other.gameObject()->AddComponent<TriggerEnterCounter>();
    };
    frames(3);
    ASSERT_NE(lateEnter, nullptr);
    EXPECT_EQ(lateEnter->enters, 1);
    // Added mid-match, one overriding the hook and one inheriting it: a stay every step from then on.
    auto* own = area->AddComponent<TriggerStayCounter>();
    auto* inherited = p->AddComponent<InheritedStayCounter>();
    frames(4);
    EXPECT_EQ(own->stays, 4);
    EXPECT_EQ(inherited->stays, 4);
    EXPECT_EQ(lateEnter->enters, 1);
}

TEST_F(PhysicsTest, AColliderSwitchedOffByAnEarlierCallbackHearsTheRestOfItsStep) {
    // Floor, A and B all overlap; the pairs' events come in order (floor, A), (floor, B), (A, B).
    GameObject* fl = floor();
    GameObject* a = player("A", {0, 0.5f, 0});
    GameObject* b = player("B", {0.8f, 0.5f, 0});
    auto* pa = a->AddComponent<Probe>();
    auto* pb = b->AddComponent<Probe>();
    frames(2);
    ASSERT_EQ(pb->count("enter", "A"), 1);
    ASSERT_EQ(pb->count("enter", "Plane"), 1);
    int stayFrame = -1;
    fl->AddComponent<OnFirstStay>()->act = [b, &stayFrame] {
        stayFrame = Time::frameCount;
        b->GetComponent<CapsuleCollider>()->setEnabled(false);
    };
    frames(1);
    ASSERT_GE(stayFrame, 0);
    // B heard both of its stays of that step, with their contacts, and A heard B's.
    for (const char* other : {"Plane", "A"}) {
        const Rec* r = nullptr;
        for (auto& rec : pb->log)
            if (rec.kind == "stay" && rec.other == other && rec.frame == stayFrame) r = &rec;
        ASSERT_NE(r, nullptr) << other;
        EXPECT_FALSE(r->contacts.empty()) << other;
    }
    const Rec* fromB = nullptr;
    for (auto& rec : pa->log)
        if (rec.kind == "stay" && rec.other == "B" && rec.frame == stayFrame) fromB = &rec;
    ASSERT_NE(fromB, nullptr);
    EXPECT_FALSE(fromB->contacts.empty());
    // Then both of B's pairs end, once each.
    frames(2);
    EXPECT_EQ(pb->count("exit", "Plane"), 1);
    EXPECT_EQ(pb->count("exit", "A"), 1);
    EXPECT_EQ(pa->count("exit", "B"), 1);
}

TEST_F(PhysicsTest, AttachedRigidbodyFollowsTheHierarchy) {
    GameObject* holder = GameObject::Create("Holder");
    GameObject* other = GameObject::Create("Other");
    auto* otherBody = other->AddComponent<Rigidbody>();
    GameObject* arm = GameObject::Create("Arm", holder);
    auto* box = arm->AddComponent<BoxCollider>();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    auto* holderBody = holder->AddComponent<Rigidbody>();
    holderBody->setIsKinematic(true);
    EXPECT_EQ(box->attachedRigidbody(), holderBody);
    arm->transform().SetParent(other);
    EXPECT_EQ(box->attachedRigidbody(), otherBody);
    Destroy(otherBody);
    frames(1);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    auto* own = arm->AddComponent<Rigidbody>();
    EXPECT_EQ(box->attachedRigidbody(), own);
    arm->transform().SetParent(holder);
    EXPECT_EQ(box->attachedRigidbody(), own);  // the nearest one
}
