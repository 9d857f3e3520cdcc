// The rendered frame of a real race: the whole game in a window on SDL's offscreen driver (Mesa's
// llvmpipe), every scene and system, the autoplayer racing the longest level, at 540 x 960 and at
// 1080 x 1920, each next to the floor of the same size in the same run (bench/BareGlWindow.h: a bare
// SDL2 + OpenGL ES 3 window that clears, draws one triangle and presents).
//   BM_RaceInWindow   for each size: one frame drawn, presented and waited for (glFinish), unpaced,
//                     p50/p99 in milliseconds over 300 frames, the bare window's the same; then 5 s paced
//                     as the game paces itself (60 Hz): frames per second and CPU-seconds per second,
//                     the bare window's paced alike, and the ratios (targets: 60 fps held, the CPU at
//                     1080 x 1920 at most 1.6 x the CPU at 540 x 960)
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <vector>

#include "app/Autoplay.h"
#include "bench/BareGlWindow.h"
#include "bench/BenchContent.h"
#include "bench/Percentile.h"
#include "engagement/DailyRewards.h"
#include "game/flow/GameDataHandler.h"
#include "game/race/RunnerControllerManager.h"
#include "platform/device/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Window.h"
#include "platform/store/PreferenceStore.h"
#include "scenes/GameScenes.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

double Millis(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

struct Figures {
    double p50 = 0, p99 = 0;    // unpaced frame, ms
    double fps = 0, cpu = 0;    // paced: frames and CPU-seconds per second
};

bool Racing() {
    auto race = RunnerControllerManager::Instance;
    return race && race->runner && race->runner->canMove && !race->FinishedRace;
}

// `frame` runs one frame (drawn, presented, finished); unpaced over `frames` frames, then paced for `seconds`.
template <class Frame, class SetPaced>
Figures Measure(Frame frame, SetPaced setPaced, int frames, double seconds, bool (*going)()) {
    Figures f;
    std::vector<double> times;
    setPaced(false);
    for (int i = 0; i < frames && going(); ++i) {
        auto t0 = Clock::now();
        frame();
        times.push_back(Millis(t0, Clock::now()));
    }
    f.p50 = Percentile(times, 0.5);
    f.p99 = Percentile(times, 0.99);
    setPaced(true);
    const auto t0 = Clock::now();
    const double cpu0 = CpuSeconds();
    long count = 0;
    while (Clock::now() - t0 < std::chrono::duration<double>(seconds) && going()) {
        frame();
        ++count;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    f.fps = static_cast<double>(count) / wall;
    f.cpu = (CpuSeconds() - cpu0) / wall;
    return f;
}

// The game in a window of that width (9:16), racing the longest level, its 3D view at `scale` (0: as the
// content sets it); empty figures when it cannot.
Figures Race(int width, float scale, std::string& error) {
    auto store = PreferenceStore::InMemory();
    PreferenceStore::SetCurrent(store.get());
    store->SetInt(GameDataHandler::ini_system_values, 1);
    store->SetInt(GameDataHandler::LevelNumber, LongestLevel());
    store->SetInt("DisplayLevelNumber", LongestLevel());
    store->SetString(DailyRewards::NextRewardTimeKey,
                     DeviceClock::Format(DeviceClock::current().Now() + std::chrono::hours(12)));
    Figures f;
    {
        Engine engine({.manualClock = false});
        std::unique_ptr<Window> window;
        try {
            window = std::make_unique<Window>(engine, WindowOptions{.title = "Tarnwick",
                                                                    .width = width,
                                                                    .height = width * 16 / 9,
                                                                    .vsync = false,
                                                                    .videoDriver = "offscreen"});
        } catch (const WindowError& e) {
            error = e.what();
        }
        if (window) {
            RegisterGameScenes(engine, BenchContent());
            engine.LoadScene(0);
            Autoplay autoplay(engine, BenchContent());
            auto frame = [&] {
                window->PumpEvents();
                engine.Frame();
                window->Finish();
                autoplay.AfterFrame();
            };
            const auto bootEnd = Clock::now() + std::chrono::seconds(40);
            while (!Racing() && Clock::now() < bootEnd) frame();
            for (int i = 0; i < 30 && Racing(); ++i) frame();  // glyphs and programs warm
            if (!Racing()) {
                error = "the game did not reach a race within 40 s";
            } else {
                if (scale > 0 && Camera::main()) {  // that scale on every screen, without the content's budget
                    Camera::main()->renderScale = scale;
                    Camera::main()->renderPixels = 0;
                }
                f = Measure(frame, [&](bool paced) { window->SetVsync(paced); }, 300, 5, Racing);
                if (!Racing()) error = "the race ended before the benchmark did";
            }
        }
    }
    PreferenceStore::SetCurrent(nullptr);
    return f;
}

Figures Bare(int width) {
    BareGlWindow bare(width, width * 16 / 9);
    bool paced = false;
    for (int i = 0; i < 30; ++i) bare.Frame(false);
    return Measure([&] { bare.Frame(paced); }, [&](bool on) { paced = on; }, 300, 5, [] { return true; });
}

void BM_RaceInWindow(benchmark::State& state) {
    for (auto _ : state) {
        for (int width : {540, 1080}) {
            std::string error;
            const Figures game = Race(width, static_cast<float>(state.range(0)) / 100, error);
            if (!error.empty()) {
                state.SkipWithError(error.c_str());
                return;
            }
            const Figures bare = Bare(width);
            const std::string w = std::to_string(width);
            state.counters["p50_ms_" + w] = game.p50;
            state.counters["p99_ms_" + w] = game.p99;
            state.counters["bare_p50_ms_" + w] = bare.p50;
            state.counters["bare_p99_ms_" + w] = bare.p99;
            state.counters["fps_" + w] = game.fps;
            state.counters["cpu_s_per_s_" + w] = game.cpu;
            state.counters["bare_cpu_s_per_s_" + w] = bare.cpu;
            state.counters["cpu_over_bare_" + w] = bare.cpu > 0 ? game.cpu / bare.cpu : 0;
            // The processor time of one paced frame (every thread of the process, llvmpipe's included):
            // what a loaded machine does not change, when it cannot hold the rate.
            state.counters["cpu_ms_per_frame_" + w] = game.fps > 0 ? game.cpu / game.fps * 1000 : 0;
            state.counters["bare_cpu_ms_per_frame_" + w] = bare.fps > 0 ? bare.cpu / bare.fps * 1000 : 0;
        }
    }
    const double small = state.counters["cpu_s_per_s_540"], large = state.counters["cpu_s_per_s_1080"];
    state.counters["cpu_1080_over_540"] = small > 0 ? large / small : 0;
    const double smallFrame = state.counters["cpu_ms_per_frame_540"], largeFrame = state.counters["cpu_ms_per_frame_1080"];
    state.counters["cpu_per_frame_1080_over_540"] = smallFrame > 0 ? largeFrame / smallFrame : 0;
    state.SetLabel("level " + std::to_string(LongestLevel()));
}
// scale_pct 0: the content's render scale and pixel budget; 100, 75, 50: that scale on both screens, for choosing it.
BENCHMARK(BM_RaceInWindow)->ArgName("scale_pct")->Arg(0)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_RaceInWindow)->ArgName("scale_pct")->Arg(100)->Arg(75)->Arg(50)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
