// The whole game headless, in process, as `tarnwick --headless --autoplay` runs it: Splash, then UI and
// Gameplay loaded together, every system running (physics, tweens, UI layout, the null renderer), the
// autoplayer pressing the form buttons through the event system. The stored level is the longest one.
//   BM_GameRacingFrame   one frame of a race; p50/p99 in microseconds, next to the physics step of the same
//                        frames (PhysicsWorld::Step: Bullet plus its sync), the floor of a frame
//                        (targets: p50 at most 2 × the physics step's p50, p99 at most 80 us), and the
//                        UI's layout pass of the same frames
//   BM_GameFullRace      a full race from Play to the finish, through the real game, its store on disk
//                        (a fresh folder of its own); "speedup" is the race's game seconds per wall second
//                        (target: 1,500 or more), and "with_screens_speedup" the same race seconds per wall
//                        second of the race and the screens after it, up to the next race under way (the
//                        level-complete panel, the reward box, the menu, the scene loads)
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "app/Autoplay.h"
#include "bench/BenchContent.h"
#include "bench/Percentile.h"
#include "game/flow/GameDataHandler.h"
#include "game/race/RunnerControllerManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "scenes/GameScenes.h"

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// The game booted on its own store and engine, the physics step timed by two fixed-step systems that
// bracket the physics world's own (systems run in the order they were added).
struct Game {
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Autoplay> autoplay;
    std::vector<Registration> timers;  // the systems that time the physics step and the layout pass
    Clock::time_point stepBegin;
    std::vector<double> physicsSteps;  // microseconds, one entry per fixed step
    Clock::time_point layoutBegin;
    std::vector<double> layoutPasses;  // microseconds, the UI's layout pass of each frame

    // `onDisk`: the store in a fresh folder of its own, as the game keeps it; else in memory.
    explicit Game(bool onDisk = false) {
        if (onDisk) {
            folder = std::filesystem::temp_directory_path() / ("tarnwick-bench-" + std::to_string(getpid()) + "-store");
            std::filesystem::remove_all(folder);
            store = PreferenceStore::OpenFile(PreferenceStore::DefaultPath(folder.string()));
        } else {
            store = PreferenceStore::InMemory();
        }
        PreferenceStore::SetCurrent(store.get());
        store->SetInt(GameDataHandler::ini_system_values, 1);  // not a first launch
        store->SetInt(GameDataHandler::LevelNumber, LongestLevel());
        store->SetInt("DisplayLevelNumber", LongestLevel());
        engine = std::make_unique<Engine>(EngineOptions{.drawn = false});  // headless: nothing draws
        timers.push_back(engine->AddSystem(SystemPhase::FixedStep, [this] { stepBegin = Clock::now(); }));
        Physics::SetGravity(Physics::gravity());  // creates the physics world, and with it its step
        timers.push_back(engine->AddSystem(SystemPhase::FixedStep, [this] { physicsSteps.push_back(Micros(stepBegin, Clock::now())); }));
        timers.push_back(engine->AddSystem(SystemPhase::LateUpdate, [this] { layoutBegin = Clock::now(); }));
        EventSystem::current();  // creates the event system, and with it its layout pass
        timers.push_back(engine->AddSystem(SystemPhase::LateUpdate,
                          [this] { layoutPasses.push_back(Micros(layoutBegin, Clock::now())); }));
        RegisterGameScenes(*engine, BenchContent());
        engine->LoadScene(0);
        autoplay = std::make_unique<Autoplay>(*engine, BenchContent());
    }
    ~Game() {
        autoplay.reset();
        engine.reset();
        PreferenceStore::SetCurrent(nullptr);
        store.reset();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    static bool Racing() {
        auto race = RunnerControllerManager::Instance;
        return race && race->runner && race->runner->canMove && !race->FinishedRace;
    }
    static bool Finished() {
        auto race = RunnerControllerManager::Instance;
        return race && race->isRaceOver;
    }
    static bool NotRacing() { return !Racing(); }
    // Frames as the headless game runs them: one step of 1/60 s, then the autoplayer.
    void Frame() {
        engine->Step(1.0f / 60.0f);
        autoplay->AfterFrame();
    }
    bool FramesUntil(bool (*condition)(), double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !condition(); ++i) Frame();
        return condition();
    }
};

void BM_GameRacingFrame(benchmark::State& state) {
    Game game;
    if (!game.FramesUntil(Game::Racing, 60)) {
        state.SkipWithError("the game did not reach a race");
        return;
    }
    game.physicsSteps.clear();
    game.layoutPasses.clear();
    std::vector<double> frames;
    for (auto _ : state) {
        if (!Game::Racing()) {
            state.SkipWithError("the race ended before the benchmark did");
            break;
        }
        auto t0 = Clock::now();
        game.engine->Step(1.0f / 60.0f);
        frames.push_back(Micros(t0, Clock::now()));
        game.autoplay->AfterFrame();
    }
    state.counters["p50_us"] = Percentile(frames, 0.5);
    state.counters["p99_us"] = Percentile(frames, 0.99);
    state.counters["max_us"] = Percentile(frames, 1.0);
    state.counters["physics_p50_us"] = Percentile(game.physicsSteps, 0.5);
    state.counters["physics_p99_us"] = Percentile(game.physicsSteps, 0.99);
    state.counters["layout_p50_us"] = Percentile(game.layoutPasses, 0.5);
    state.SetLabel("level " + std::to_string(LongestLevel()));
}
// 1,800 frames = 30 s of a race.
BENCHMARK(BM_GameRacingFrame)->Unit(benchmark::kMicrosecond)->Iterations(1800);

void BM_GameFullRace(benchmark::State& state) {
    double simulated = 0, wall = 0, screens = 0, screenSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>(true);
        if (!game->FramesUntil(Game::Racing, 60)) {
            state.SkipWithError("the game did not reach a race");
            break;
        }
        const double start = game->engine->time();
        state.ResumeTiming();
        auto t0 = Clock::now();
        bool finished = game->FramesUntil(Game::Finished, 300);
        auto t1 = Clock::now();
        simulated += game->engine->time() - start;
        // The screens after it: until the race has stopped, then until the next one is under way.
        const double screensStart = game->engine->time();
        bool next = finished && game->FramesUntil(Game::NotRacing, 60) && game->FramesUntil(Game::Racing, 120);
        auto t2 = Clock::now();
        screenSeconds += game->engine->time() - screensStart;
        wall += std::chrono::duration<double>(t1 - t0).count();
        screens += std::chrono::duration<double>(t2 - t1).count();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
        if (!finished || !next) {
            state.SkipWithError(finished ? "the next race did not start within 180 s" : "the race did not finish within 300 s");
            break;
        }
    }
    if (wall > 0) {
        state.counters["speedup"] = simulated / wall;
        state.counters["with_screens_speedup"] = simulated / (wall + screens);
        state.counters["screens_ms"] = screens * 1000 / static_cast<double>(std::max<int64_t>(1, state.iterations()));
        state.counters["screens_game_s"] = screenSeconds / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    }
    state.counters["race_s"] = simulated / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.SetLabel("level " + std::to_string(LongestLevel()) + ", " +
                   std::to_string(static_cast<int>(BenchContent().Track(LongestLevel()).Length())) + " m");
}
BENCHMARK(BM_GameFullRace)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
