// Cost of one frame of the loop with N objects, each with one behaviour doing a little work.
#include <benchmark/benchmark.h>

#include "platform/core/core.h"

namespace {
class Spinner : public Behaviour {
public:
    float angle = 0.0f;
    void Update() override {
        angle += 90.0f * Time::deltaTime;
        transform().setLocalRotation(Quat::euler(0.0f, angle, 0.0f));
        transform().setLocalPosition(transform().localPosition() + Vec3::forward * (0.1f * Time::deltaTime));
    }
};

void BM_FrameLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Debug::setEcho(false);
    Engine::get().reset();
    for (int i = 0; i < n; ++i) GameObject::Create("spinner")->AddComponent<Spinner>();
    Engine::get().step(1.0f / 60.0f);  // Start runs in the first frame; keep it out of the figure
    for (auto _ : state) Engine::get().step(1.0f / 60.0f);
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::get().reset();
}
BENCHMARK(BM_FrameLoop)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
