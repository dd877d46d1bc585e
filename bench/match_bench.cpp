// One seeded full match at the default length, headless, with the autopilot: speed, frame cost, allocations, memory.
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <vector>

#include "app/game_setup.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "competitions/versus/versus_setup.h"
#include "content/content.h"
#include "match/autopilot/autopilot.h"
#include "game_state/controller_script.h"
#include "match/state/in_game_state.h"
#include "match/replay/replay_recorder.h"
#include "match/panels/summary_menu_manager.h"
#include "platform/core/core.h"
#include "platform/storage/player_prefs.h"
#include "physics_floor.h"

// Every heap allocation of the process passes through here; only frames of open play are counted.
namespace {
std::atomic<long> g_allocs{0};
std::atomic<bool> g_counting{false};

// COURTVALE_ALLOC_TRACE=1 keeps the call stacks of counted allocations (fixed storage, so the
// tracer itself never allocates) and prints them at exit: the way to find what a frame allocates.
constexpr int kTraceDepth = 12;
constexpr int kTraceMax = 32768;
struct TraceEntry {
    void* frames[kTraceDepth];
    int depth;
};
TraceEntry g_trace[kTraceMax];
std::atomic<int> g_traceCount{0};
bool g_tracing = false;
thread_local bool t_inTrace = false;

void traceAllocation() {
    if (!g_tracing || t_inTrace) return;
    const int i = g_traceCount.fetch_add(1, std::memory_order_relaxed);
    if (i >= kTraceMax) return;
    t_inTrace = true;
    g_trace[i].depth = backtrace(g_trace[i].frames, kTraceDepth);
    t_inTrace = false;
}

void printTraces() {
    const int n = std::min(g_traceCount.load(), kTraceMax);
    std::fprintf(stderr, "allocation stacks kept: %d (of %d counted)\n", n, g_traceCount.load());
    for (int i = 0; i < n; ++i) {
        std::fprintf(stderr, "--- stack %d\n", i);
        backtrace_symbols_fd(g_trace[i].frames, g_trace[i].depth, 2);
    }
}
}  // namespace

// The replacements pair malloc with free on purpose; the compiler cannot see that they match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_allocs.fetch_add(1, std::memory_order_relaxed);
        traceAllocation();
    }
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_allocs.fetch_add(1, std::memory_order_relaxed);
        traceAllocation();
    }
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop


namespace {
using GS = InGameState::GameState;
// The allocation count of each full match, printed plainly after the table.
char g_summary[2][160];
int g_summaries = 0;
double g_frameMeanUs = 0.0;  // BM_FullMatch/1's, for the ratio to the floor
using Clock = std::chrono::steady_clock;

void BM_FullMatch(benchmark::State& state) {
    char tmpl[] = "/tmp/courtvale-bench-XXXXXX";
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("no temporary data folder");
        return;
    }
    RunOptions run;
    run.dataDir = tmpl;
    run.seed = 1;
    run.seedGiven = true;
    run.headless = true;  // as the simulator runs

    for (auto _ : state) {
        prepareWorld(run);
        PlayerPrefs::DeleteAll();
        // Argument: the replay service on (the default, the recorder runs every frame) or off.
        ControllerScript::ReplayCastOnOff(static_cast<int>(state.range(0)));
        Debug::setEcho(false);
        content::registerContent();
        // Four rounds against a twelve-team region's last entry, as the versus screen sets them.
        if (!VersusSetup::setUpQuickMatch("Germany")) {
            state.SkipWithError("the match could not be set up");
            return;
        }
        const int rounds = SummaryMenuManager::roundsInMatch();
        SceneManager::LoadSceneNow(SceneManager::buildIndexOf("Basket_Match"));
        Autopilot::attach();
        InGameState* game = GameObject::FindWithTag("MainCamera")->GetComponent<InGameState>();

        std::vector<double> frameUs;
        frameUs.reserve(80000);
        long openFrames = 0, openAllocs = 0, framesWithAllocs = 0;
        const float dt = 1.0f / 60.0f;
        const auto t0 = Clock::now();
        for (long i = 0; i < 400000; ++i) {
            // The first frame runs every Start of the new scene: that is building it, not playing.
            const bool open = i > 0 && game->state == GS::PLAYING && Time::timeScale == 1.0f;
            const long before = g_allocs.load();
            const int tracesBefore = g_traceCount.load();
            g_counting = open;
            const auto f0 = Clock::now();
            Engine::get().step(dt);
            const auto f1 = Clock::now();
            g_counting = false;
            // The debug log keeps its lines; a long match would measure the log, not the game.
            Debug::clear();
            frameUs.push_back(std::chrono::duration<double, std::micro>(f1 - f0).count());
            // A frame that ended open play (a basket, a ball out, a round end) is not open play.
            if (open && game->state == GS::PLAYING && Time::timeScale == 1.0f) {
                const long n = g_allocs.load() - before;
                ++openFrames;
                openAllocs += n;
                if (n > 0) ++framesWithAllocs;
            } else {
                g_traceCount = std::min(tracesBefore, kTraceMax);  // keep only the frames counted
            }
            if (GameConstants::CURRENT_ROUND_NUMBER > rounds && Time::timeScale > 0.0f) break;
        }
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        const double simSeconds = Time::time;

        std::vector<double> sorted = frameUs;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0.0;
        for (double v : frameUs) sum += v;
        state.SetIterationTime(wall);
        state.counters["frames"] = static_cast<double>(frameUs.size());
        state.counters["sim_s"] = simSeconds;
        state.counters["wall_s"] = wall;
        state.counters["sim_per_wall"] = simSeconds / wall;
        state.counters["frame_mean_us"] = sum / static_cast<double>(frameUs.size());
        if (state.range(0) == 1) g_frameMeanUs = sum / static_cast<double>(frameUs.size());
        state.counters["frame_p99_us"] = sorted[static_cast<size_t>(0.99 * static_cast<double>(sorted.size() - 1))];
        state.counters["open_frames"] = static_cast<double>(openFrames);
        state.counters["allocs_per_open_frame"] = openFrames ? static_cast<double>(openAllocs) / openFrames : 0.0;
        state.counters["open_frames_allocating"] = static_cast<double>(framesWithAllocs);
        std::snprintf(g_summary[g_summaries++ % 2], sizeof g_summary[0],
                      "open play, replay %s: %ld heap allocations in %ld frames (%ld frames allocate)",
                      state.range(0) ? "on" : "off", openAllocs, openFrames, framesWithAllocs);
        state.counters["score_home"] = game->score_local;
        state.counters["score_away"] = game->score_visiting;
        Engine::get().reset();
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    state.counters["peak_rss_MiB"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
    PlayerPrefs::close();
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
}
BENCHMARK(BM_FullMatch)->Arg(1)->Arg(0)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor: the same match's physics world alone (see physics_floor.h), with its bodies moved along
// the paths they took in the match. Its time per step is what the match frame is held against.
double g_floorUs = 0.0;
char g_floorSummary[200];

void BM_PhysicsFloor(benchmark::State& state) {
    char tmpl[] = "/tmp/courtvale-bench-XXXXXX";
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("no temporary data folder");
        return;
    }
    RunOptions run;
    run.dataDir = tmpl;
    run.seed = 1;
    run.seedGiven = true;
    run.headless = true;
    for (auto _ : state) {
        // The match as BM_FullMatch/1 plays it, recorded.
        prepareWorld(run);
        PlayerPrefs::DeleteAll();
        ControllerScript::ReplayCastOnOff(1);
        Debug::setEcho(false);
        content::registerContent();
        if (!VersusSetup::setUpQuickMatch("Germany")) {
            state.SkipWithError("the match could not be set up");
            return;
        }
        const int rounds = SummaryMenuManager::roundsInMatch();
        SceneManager::LoadSceneNow(SceneManager::buildIndexOf("Basket_Match"));
        Autopilot::attach();
        const float dt = 1.0f / 60.0f;
        Engine::get().step(dt);  // the scene's Starts: the world as the match has set it up
        Debug::clear();
        floor_bench::Recording rec;
        rec.capture();
        floor_bench::recordWhile(rec, [&] {
            for (long i = 0; i < 400000; ++i) {
                Engine::get().step(dt);
                Debug::clear();
                if (GameConstants::CURRENT_ROUND_NUMBER > rounds && Time::timeScale > 0.0f) break;
            }
        });
        Engine::get().reset();
        for (auto& h : rec.alive) h = nullptr;

        // The copy, stepped alone.
        floor_bench::Floor floor;
        floor.build(rec);
        floor.start(rec);
        PhysicsWorld& world = PhysicsWorld::get();
        const float fdt = Time::fixedDeltaTime;
        double total = 0.0;
        for (uint32_t s = 0; s < rec.steps; ++s) {
            const auto t0 = Clock::now();
            floor.applyChanges(rec, s);
            world.fixedStep(fdt);
            total += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            floor.check(rec, s);
        }
        g_floorUs = total / rec.steps;
        state.SetIterationTime(total * 1e-6);
        state.counters["steps"] = rec.steps;
        state.counters["step_us"] = g_floorUs;
        state.counters["objects"] = static_cast<double>(rec.source.size());
        state.counters["colliders"] = static_cast<double>(rec.colliders.size());
        state.counters["bullet_objects"] = static_cast<double>(world.bulletObjectCount());
        state.counters["changes"] =
            static_cast<double>(rec.objChanges.size() + rec.colChanges.size() + rec.rbChanges.size() +
                                rec.motionChanges.size() + rec.layerChanges.size());
        state.counters["corrections"] = static_cast<double>(floor.corrections);
        state.counters["other_bodies_steps"] = static_cast<double>(floor.otherBodies);
        std::snprintf(g_floorSummary, sizeof g_floorSummary,
                      "physics floor: %.3f us per step over %u steps (%ld moves of a body under physics made "
                      "by the floor, %ld steps with other bodies)",
                      g_floorUs, rec.steps, floor.corrections, floor.otherBodies);
        Engine::get().reset();
    }
    PlayerPrefs::close();
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
}
BENCHMARK(BM_PhysicsFloor)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The recorder alone: its per-frame sample (called as the frame calls it) and whole frames of a replay.
void BM_ReplayRecorder(benchmark::State& state) {
    char tmpl[] = "/tmp/courtvale-bench-XXXXXX";
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("no temporary data folder");
        return;
    }
    RunOptions run;
    run.dataDir = tmpl;
    run.seed = 1;
    run.seedGiven = true;
    for (auto _ : state) {
        prepareWorld(run);
        PlayerPrefs::DeleteAll();
        Debug::setEcho(false);
        content::registerContent();
        if (!VersusSetup::setUpQuickMatch("Germany")) {
            state.SkipWithError("the match could not be set up");
            return;
        }
        SceneManager::LoadSceneNow(SceneManager::buildIndexOf("Basket_Match"));
        Autopilot::attach();
        const float dt = 1.0f / 60.0f;
        for (int i = 0; i < 600; ++i) Engine::get().step(dt);
        ReplayRecorder* rec = ReplayRecorder::instance();
        if (!rec || !rec->isRecording()) {
            state.SkipWithError("the recorder is not recording");
            return;
        }
        // Samples straight through the frame's call, past the ring's wrap.
        const int samples = 4 * rec->capacity();
        Time::deltaTime = dt;
        const long before = g_allocs.load();
        g_counting = true;
        const auto t0 = Clock::now();
        for (int i = 0; i < samples; ++i) rec->LateUpdate();
        const auto t1 = Clock::now();
        g_counting = false;
        const long recordAllocs = g_allocs.load() - before;

        // A replay of what was just recorded, frame by frame through the engine.
        rec->markBasket();
        for (int i = 0; i < 60; ++i) Engine::get().step(dt);
        long replayFrames = 0, replayAllocs = 0;
        if (rec->play()) {
            Engine::get().step(dt);
            while (rec->isPlaying() && replayFrames < 2000) {
                const long b = g_allocs.load();
                g_counting = true;
                Engine::get().step(dt);
                g_counting = false;
                Debug::clear();
                replayAllocs += g_allocs.load() - b;
                ++replayFrames;
            }
        }
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        state.counters["tracks"] = rec->trackCount();
        state.counters["ring_samples"] = rec->capacity();
        state.counters["ring_MiB"] = static_cast<double>(rec->capacity()) * rec->trackCount() *
                                     sizeof(ReplayRecorder::Pose) / (1024.0 * 1024.0);
        state.counters["sample_us"] = std::chrono::duration<double, std::micro>(t1 - t0).count() / samples;
        state.counters["allocs_per_sample"] = static_cast<double>(recordAllocs) / samples;
        state.counters["replay_frames"] = static_cast<double>(replayFrames);
        state.counters["allocs_per_replay_frame"] = replayFrames ? static_cast<double>(replayAllocs) / replayFrames : 0.0;
        Engine::get().reset();
    }
    PlayerPrefs::close();
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
}
BENCHMARK(BM_ReplayRecorder)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    if (const char* t = std::getenv("COURTVALE_ALLOC_TRACE"); t && *t && *t != '0') {
        void* warm[1];
        backtrace(warm, 1);  // loads the unwinder before anything is counted
        g_tracing = true;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int i = 0; i < std::min(g_summaries, 2); ++i) std::printf("%s\n", g_summary[i]);
    // Bullet's allocator takes its blocks from operator new (platform/physics/bullet_heap.cpp).
    std::printf("(heap allocations: operator new, which also serves Bullet's allocator)\n");
    if (g_floorUs > 0.0) {
        std::printf("%s\n", g_floorSummary);
        if (g_frameMeanUs > 0.0)
            std::printf("match frame (replay on) %.3f us = %.2fx the floor\n", g_frameMeanUs, g_frameMeanUs / g_floorUs);
    }
    if (g_tracing) printTraces();
    return 0;
}
