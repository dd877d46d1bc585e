// Time per fixed step of a match-like scene: a ball bouncing among ten moving kinematic players.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/core/core.h"
#include "platform/physics/physics.h"

namespace {

// Walks its player round a circle every fixed step, as the match moves players by position.
class Walker : public Behaviour {
public:
    float phase = 0.0f;
    float radius = 3.0f;
    void FixedUpdate() override {
        phase += Time::fixedDeltaTime * 0.8f;
        transform().setPosition({radius * std::cos(phase), 2.43f, radius * std::sin(phase)});
    }
    void OnCollisionEnter(const Collision&) override { ++contacts; }
    int contacts = 0;
};

// Throws the ball up again whenever it settles, so the step always has a moving body.
class Kicker : public Behaviour {
public:
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        if (Vec3::magnitude(rb->velocity()) < 0.3f) rb->setVelocity({Random::Range(-4.0f, 4.0f), 7, Random::Range(-4.0f, 4.0f)});
    }
};

void buildScene() {
    Engine::get().reset();
    Random::seed(7);
    auto box = [](const char* name, Vector3 pos, Vector3 size) {
        GameObject* go = GameObject::Create(name);
        go->transform().setPosition(pos);
        go->AddComponent<BoxCollider>()->setSize(size);
    };
    box("Plane", {0, -0.5f, 0}, {30, 1, 16});
    box("WallN", {0, 3, 8.5f}, {30, 6, 1});
    box("WallS", {0, 3, -8.5f}, {30, 6, 1});
    box("WallE", {15.5f, 3, 0}, {1, 6, 16});
    box("WallW", {-15.5f, 3, 0}, {1, 6, 16});
    for (int i = 0; i < 10; ++i) {
        GameObject* p = GameObject::Create("Player" + std::to_string(i));
        p->tag = i < 5 ? "PlayerTeam" : "OponentTeam";
        auto* c = p->AddComponent<CapsuleCollider>();
        c->setRadius(0.5f);
        c->setHeight(4.86f);
        p->AddComponent<Rigidbody>()->setIsKinematic(true);
        auto* w = p->AddComponent<Walker>();
        w->phase = 0.628f * i;
        w->radius = 2.0f + 0.5f * i;
    }
    GameObject* ball = GameObject::Create("Ball");
    ball->tag = "Ball";
    ball->transform().setPosition({0, 4, 0});
    auto* s = ball->AddComponent<SphereCollider>();
    s->setRadius(0.25f);
    s->setBounciness(0.7f);
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<Kicker>();
}

void BM_PhysicsFixedStep(benchmark::State& state) {
    Debug::setEcho(false);
    buildScene();
    for (int i = 0; i < 50; ++i) Engine::get().step(0.02f);  // settle into motion
    for (auto _ : state) Engine::get().step(0.02f);            // one frame = one fixed step
    state.SetItemsProcessed(state.iterations());
    Engine::get().reset();
}
BENCHMARK(BM_PhysicsFixedStep)->Unit(benchmark::kMicrosecond);

// The camera's see-through pass: every hit from the ball to the camera and on past it.
void BM_RaycastAll(benchmark::State& state) {
    Debug::setEcho(false);
    buildScene();
    for (int i = 0; i < 50; ++i) Engine::get().step(0.02f);
    size_t hits = 0;
    for (auto _ : state) {
        auto h = Physics::RaycastAll({0, 1, 0}, {0.3f, 0.4f, -1.0f}, 2000.0f);
        hits += h.size();
        benchmark::DoNotOptimize(h.data());
    }
    state.counters["hits/ray"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    Engine::get().reset();
}
BENCHMARK(BM_RaycastAll)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
