// The game in a window on SDL's offscreen driver, where vsync has no effect, standing on the main menu:
//   BM_MenuFrameRate/vsync:1/width:540   as the game opens its window (vsync asked for): frames per
//                              second and CPU-seconds per second over 10 s (target: the display's refresh
//                              rate, 60 Hz when unknown, not more)
//   BM_MenuFrameRate/vsync:0/width:540   the same window without vsync: as fast as frames can be drawn,
//                              what the game did before it paced itself
//   .../width:180              the same in a window a third as wide (cheap frames on the software
//                              renderer, so the cap is what holds the rate)
//   BM_SplashAndMenuNextToBare/width:540   paced as the game paces itself: CPU-seconds per second of the
//                              splash (its first 5 s) and of 10 s on the main menu, next to the floor in
//                              the same run, the bare window drawing one triangle paced alike
//                              (bench/BareGlWindow.h), and the ratios (targets: the splash at most 2 x,
//                              the menu at most 4 x the bare window)
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <memory>

#include "bench/BareGlWindow.h"
#include "bench/BenchContent.h"
#include "game/ui/UIManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Window.h"
#include "platform/store/PreferenceStore.h"
#include "scenes/GameScenes.h"

namespace {

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

bool MenuShown() {
    auto ui = UIManager::Instance;
    return ui && ui->mainMenuPanel && ui->mainMenuPanel->activeInHierarchy();
}

void BM_MenuFrameRate(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    auto store = PreferenceStore::InMemory();
    PreferenceStore::SetCurrent(store.get());
    {
        Engine engine({.manualClock = false});
        std::unique_ptr<Window> window;
        try {
            window = std::make_unique<Window>(engine, WindowOptions{.title = "Tarnwick",
                                                                    .width = static_cast<int>(state.range(1)),
                                                                    .height = static_cast<int>(state.range(1)) * 16 / 9,
                                                                    .vsync = state.range(0) != 0,
                                                                    .videoDriver = "offscreen"});
        } catch (const WindowError& e) {
            state.SkipWithError(e.what());
        }
        if (window) {
            RegisterGameScenes(engine, BenchContent());
            engine.LoadScene(0);
            const auto bootEnd = Clock::now() + std::chrono::seconds(30);
            while (!MenuShown() && Clock::now() < bootEnd && window->PumpEvents()) engine.Frame();
            if (!MenuShown()) state.SkipWithError("the main menu did not appear within 30 s");
            for (auto _ : state) {
                const auto t0 = Clock::now();
                const double cpu0 = CpuSeconds();
                long frames = 0;
                while (Clock::now() - t0 < std::chrono::seconds(10) && window->PumpEvents()) {
                    engine.Frame();
                    ++frames;
                }
                const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
                state.counters["fps"] = static_cast<double>(frames) / wall;
                state.counters["cpu_s_per_s"] = (CpuSeconds() - cpu0) / wall;
                state.counters["paced"] = window->pacing() ? 1 : 0;
                state.SetIterationTime(wall);
            }
        }
    }
    PreferenceStore::SetCurrent(nullptr);
}
// CPU-seconds per second of `frame` run for `seconds` (or until `until` holds).
template <class Frame>
double CpuPerSecond(Frame frame, double seconds, bool (*until)() = nullptr) {
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    const double cpu0 = CpuSeconds();
    while (Clock::now() - t0 < std::chrono::duration<double>(seconds) && !(until && until())) frame();
    return (CpuSeconds() - cpu0) / std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_SplashAndMenuNextToBare(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto store = PreferenceStore::InMemory();
        PreferenceStore::SetCurrent(store.get());
        double splash = 0, menu = 0;
        {
            Engine engine({.manualClock = false});
            std::unique_ptr<Window> window;
            try {
                window = std::make_unique<Window>(engine, WindowOptions{.title = "Tarnwick",
                                                                        .width = width,
                                                                        .height = width * 16 / 9,
                                                                        .vsync = true,
                                                                        .videoDriver = "offscreen"});
            } catch (const WindowError& e) {
                state.SkipWithError(e.what());
            }
            if (window) {
                RegisterGameScenes(engine, BenchContent());
                engine.LoadScene(0);
                auto frame = [&] {
                    window->PumpEvents();
                    engine.Frame();
                };
                splash = CpuPerSecond(frame, 5, MenuShown);
                const auto bootEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                while (!MenuShown() && std::chrono::steady_clock::now() < bootEnd) frame();
                if (!MenuShown()) state.SkipWithError("the main menu did not appear within 30 s");
                menu = CpuPerSecond(frame, 10);
            }
        }
        PreferenceStore::SetCurrent(nullptr);
        BareGlWindow bare(width, width * 16 / 9);
        const double floor = CpuPerSecond([&] { bare.Frame(true); }, 10);
        state.counters["splash_cpu_s_per_s"] = splash;
        state.counters["menu_cpu_s_per_s"] = menu;
        state.counters["bare_cpu_s_per_s"] = floor;
        state.counters["splash_over_bare"] = floor > 0 ? splash / floor : 0;
        state.counters["menu_over_bare"] = floor > 0 ? menu / floor : 0;
    }
}
BENCHMARK(BM_SplashAndMenuNextToBare)->ArgName("width")->Arg(540)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK(BM_MenuFrameRate)
    ->ArgNames({"vsync", "width"})
    ->ArgsProduct({{1, 0}, {540, 180}})
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
