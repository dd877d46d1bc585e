// Cost of a frame of skeletal clips (a court of players cross-fading) and of many running tweens.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation.h"
#include "platform/core/core.h"
#include "platform/tween/tween.h"

namespace {

// Times one engine frame under two loads: rigs blending between shared rotation clips, and objects
// that each run two endless tweens. Both benchmarks reset the engine, build a scene, take one
// untimed step, then time one step per iteration and reset again, so no run inherits another's
// objects.
constexpr int kBones = 20;
constexpr int kClips = 15;
constexpr int kKeys = 6;

std::vector<std::shared_ptr<AnimationClip>> makeClips() {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (int c = 0; c < kClips; ++c) {
        auto clip = std::make_shared<AnimationClip>("clip" + std::to_string(c), 1.0f, WrapMode::Loop);
        for (int b = 0; b < kBones; ++b)
            for (int k = 0; k < kKeys; ++k)
                clip->addRotationKey("bone" + std::to_string(b), k / float(kKeys - 1),
                                     Quat::euler(float(10 * k + b), float(c), 0.0f));
        clip->addEvent(0.5f, "_Event");
        clips.push_back(clip);
    }
    return clips;
}

// `players` rigs of kBones chained bones; every player cross-fades between two clips every 30 frames.
void BM_AnimationFrame(benchmark::State& state) {
    const int players = static_cast<int>(state.range(0));
    Debug::setEcho(false);
    Engine::get().reset();
    auto clips = makeClips();
    std::vector<Animation*> anims;
    for (int p = 0; p < players; ++p) {
        GameObject* root = GameObject::Create("Player");
        GameObject* parent = root;
        // Each bone becomes the parent of the next, and the names match those the clips' keys were
        // added under.
        for (int b = 0; b < kBones; ++b) parent = GameObject::Create("bone" + std::to_string(b), parent);
        auto* a = root->AddComponent<Animation>();
        for (auto& c : clips) a->AddClip(c);
        a->addEventHandler("_Event", a, [](const AnimationEvent&) {});
        a->Play("clip0");
        anims.push_back(a);
    }
    Engine::get().step(1.0f / 60.0f);
    int frame = 0;
    for (auto _ : state) {
        // At frame 30 the index is 1 + i, so player 0 fades to clip1 and player 14 wraps round to
        // clip0; at frame 60 each target moves on by one. A 0.3 s fade is 18 of the 30 frames.
        if (++frame % 30 == 0)
            for (size_t i = 0; i < anims.size(); ++i) anims[i]->CrossFade("clip" + std::to_string((frame / 30 + i) % kClips), 0.3f);
        Engine::get().step(1.0f / 60.0f);
    }
    // An inverted rate is time divided by count: 1000 iterations of 10 players in 0.5 s read as 50
    // microseconds.
    state.counters["per_player"] = benchmark::Counter(static_cast<double>(state.iterations()) * players,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::get().reset();
}
BENCHMARK(BM_AnimationFrame)->Arg(10)->Arg(16)->Arg(100)->Unit(benchmark::kMicrosecond);

// `n` objects, each with a looping ping-pong scale tween and a move tween.
void BM_TweenFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Debug::setEcho(false);
    Engine::get().reset();
    TweenParams pulse;
    pulse.duration = 0.6f;
    pulse.easing = "easeOutBounce";
    pulse.loop = LoopType::PingPong;
    pulse.ignoreTimeScale = true;
    // Copied before the loop and easing change, so slide shares the duration and ignoreTimeScale.
    TweenParams slide = pulse;
    slide.loop = LoopType::Loop;
    slide.easing = "linear";
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("Button");
        Tween::scaleTo(go, {1.2f, 1.2f, 1.2f}, pulse);
        Tween::moveFrom(go, {30, 0, 0}, slide);
    }
    Engine::get().step(1.0f / 60.0f);
    for (auto _ : state) Engine::get().step(1.0f / 60.0f);
    state.counters["per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * n * 2,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::get().reset();
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
