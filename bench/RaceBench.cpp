// A full race (the player and three hard AI racers) on the longest authored level, headless.
//   BM_FullRaceOnLongestLevel   wall time per race; the "speedup" counter is simulated game seconds per
//                               wall second (target: 1,000 or more)
//   BM_RaceFrame                game logic and physics of one frame; p50/p99 counters in microseconds
//                               (target: p99 under 250 us)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/BenchContent.h"
#include "bench/Percentile.h"
#include "game/race/RaceSimulator.h"
#include "game/race/RunnerControllerManager.h"
#include "game/race/RunnerGroundTriggerChecker.h"
#include "platform/engine/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "scenes/LevelSimulation.h"

namespace {

// Both benchmarks race on the longest level with the options built here, but drive it differently.
// BM_FullRaceOnLongestLevel hands whole races to LevelSimulation::Run and adds up wall and
// simulated time. BM_RaceFrame builds the scene in an engine of its own, makes the player's
// vehicle choices in its loop and times single engine steps. Levels count from 1 and the track
// list from 0, hence the level - 1 in each look-up.
LevelSimulation::Options RaceOptions(int level) {
    LevelSimulation::Options o;
    o.level = level;
    o.difficulty = AiLevel::hard;
    o.race.policy = RaceSimulator::PlayerPolicy::Oracle;
    o.race.lookAhead = 0;  // as the level checker plays
    o.startingCash = BenchContent().race.StartingCash;
    // Emptied first so that the think delays are those of the content alone; the loop then pushes
    // one position and one delay per spawn, in the same order.
    o.scene.aiRacers.clear();
    for (const auto& spawn : BenchContent().race.ai) {
        o.scene.aiSpawns.push_back(spawn.position);
        o.scene.aiRacers.push_back(spawn.thinkDelay);
    }
    o.scene.playerStart = BenchContent().race.playerStart;
    return o;
}

void BM_FullRaceOnLongestLevel(benchmark::State& state) {
    const int level = LongestLevel();
    const auto& c = BenchContent();
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        RaceSimulator::Result r = LevelSimulation::Run(c.forms, c.Mission(level),
                                                       c.tracks[static_cast<size_t>(level - 1)], RaceOptions(level));
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += r.duration;
        benchmark::DoNotOptimize(r.playerPosition);
    }
    // A ratio of totals: five races of 60 simulated seconds taking 0.05 s each give 300 / 0.25 =
    // 1,200.
    state.counters["speedup"] = simulated / wall;
    state.counters["race_s"] = simulated / static_cast<double>(state.iterations());
    state.SetLabel("level " + std::to_string(level) + ", " +
                   std::to_string(static_cast<int>(c.tracks[static_cast<size_t>(level - 1)].Length())) + " m");
}
BENCHMARK(BM_FullRaceOnLongestLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RaceFrame(benchmark::State& state) {
    const int level = LongestLevel();
    const auto& c = BenchContent();
    auto store = PreferenceStore::InMemory();
    // Made current before the engine exists and cleared only after the inner scope has destroyed
    // it, so the store covers the engine's whole lifetime.
    PreferenceStore::SetCurrent(store.get());
    std::vector<double> frames;
    {
        Engine engine;
        LevelSimulation::Build(c.forms, c.Mission(level), c.tracks[static_cast<size_t>(level - 1)], RaceOptions(level));
        auto spans = LevelSimulation::GroundSpans(c.tracks[static_cast<size_t>(level - 1)]);
        engine.Step();
        RunnerControllerManager::Instance->StartRunner();
        for (auto _ : state) {
            auto race = RunnerControllerManager::Instance;
            if (race->isRaceOver) {
                state.SkipWithError("the race ended before the benchmark did");
                // SkipWithError does not leave a range-for loop by itself.
                break;
            }
            if (race->currentRunner && race->runner->canMove) {
                auto* probe = race->runner->GetComponentInChildren<RunnerGroundTriggerChecker>();
                float z = (probe ? probe->transform() : race->runner->transform()).position().z;
                // Chosen before the clock starts, so the oracle's cost stays out of the
                // percentiles, though the benchmark's own time per iteration includes it. The
                // vehicle is set up again only when the choice changes.
                RunnerVehicleType wanted = RaceSimulator::OracleChoice(*race, z, spans, 0.0f);
                if (wanted != race->currentRunner->TypeIs()) race->SetupVehicle(wanted, false);
            }
            auto t0 = std::chrono::steady_clock::now();
            engine.Step(1.0f / 60.0f);
            frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    PreferenceStore::SetCurrent(nullptr);
    // Without samples Percentile would give 0, which would read as a measurement. With 1,800
    // samples p99 is the sorted entry at index 1,782, and the maximum's index of 1,800 is clamped
    // to 1,799.
    if (!frames.empty()) {
        state.counters["p50_us"] = Percentile(frames, 0.5);
        state.counters["p99_us"] = Percentile(frames, 0.99);
        state.counters["max_us"] = Percentile(frames, 1.0);
    }
}
// 1,800 frames = 30 s of a race.
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond)->Iterations(1800);

}  // namespace
