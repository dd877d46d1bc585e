// Promotion video decoding headless: a clip made with the same FFmpeg libraries is played by the
// game's VideoPlayer into its texture, a frame of the loop per picture, from Play to its last
// frame. Reports decoded pictures per second of wall time (the sound track, when asked for, is
// decoded once at Play and counted in the time).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/core/core.h"
#include "platform/video/video_player.h"
#include "support/make_clip.h"

namespace {
constexpr int kFps = 30;
constexpr int kPictures = 150;  // five seconds

// One clip per size, made once per run in the temporary folder.
std::string clipOf(int width, int height) {
    static std::map<std::pair<int, int>, std::string> made;
    auto& path = made[{width, height}];
    if (path.empty()) {
        const auto p = std::filesystem::temp_directory_path() /
                       ("courtvale-bench-" + std::to_string(width) + "x" + std::to_string(height) + ".mp4");
        if (makeClip(p.string(), kPictures, kFps, true, width, height)) path = p.string();
    }
    return path;
}

void BM_PromotionVideo(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const bool sound = state.range(2) != 0;
    const std::string clip = clipOf(width, height);
    if (clip.empty()) {
        state.SkipWithError("the clip could not be made");
        return;
    }
    Debug::setEcho(false);
    int64_t pictures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::get().reset();
        auto* player = GameObject::Create("VideoPlayerGO")->AddComponent<VideoPlayer>();
        player->url = clip;
        player->playSound = sound;
        state.ResumeTiming();
        if (!player->Play()) {
            state.SkipWithError("the clip does not play");
            return;
        }
        // A little past the clip's length in frames, so a stuck decoder cannot hang the run.
        for (int i = 0; i < kPictures * 2 && !player->reachedEnd(); ++i) Engine::get().step(1.0f / kFps);
        if (!player->reachedEnd()) {
            state.SkipWithError("the clip did not reach its end");
            return;
        }
        pictures += player->framesDecoded();
    }
    state.counters["pictures_per_s"] = benchmark::Counter(static_cast<double>(pictures), benchmark::Counter::kIsRate);
    state.counters["pictures"] = static_cast<double>(pictures) / static_cast<double>(state.iterations());
    Engine::get().reset();
}
BENCHMARK(BM_PromotionVideo)
    ->ArgNames({"w", "h", "sound"})
    ->Args({320, 180, 0})
    ->Args({640, 360, 0})
    ->Args({640, 360, 1})
    ->Args({1280, 720, 0})
    ->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
