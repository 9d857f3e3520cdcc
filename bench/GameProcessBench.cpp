// The game as a process, in an offscreen window (SDL's offscreen driver on Mesa). Every run has a data
// folder and a cache folder (XDG_CACHE_HOME: the game's program binaries, Mesa's shader cache) of its own,
// made fresh for it, never the user's:
//   BM_StartToFirstFrame/cold
//                          from starting the process to its first rendered frame on screen (content
//                          loaded, scenes built, one frame drawn and presented: the first line the game
//                          prints after it), and to its exit right after that frame ("exit_ms"), on a
//                          first launch with an empty cache folder (a new install)
//   BM_StartToFirstFrame/warm
//                          the same first launch with a cache folder that an earlier launch filled
//   BM_StartToFirstFrameAgain
//                          a returning player's start (the data and cache folders of an earlier launch)
//   BM_MemoryWhilePlaying/warm
//                          peak resident memory of the game playing ten seconds of a race on the
//                          longest level with rendering, on a first launch (cold: every shader is
//                          compiled) and on one whose cache folder an earlier launch filled (warm), next
//                          to the floor measured right after it, the bare window with the game's
//                          libraries drawing for as long ("over_bare"; target: 1.3)
//   BM_HeadlessAutoplay    `tarnwick --headless --autoplay --levels 29` end to end, its data folder on
//                          disk: "speedup" is the races' own times (as it prints them) per wall second,
//                          next to the floor, the same 29 races simulated alone in this process
//                          (LevelSimulation, as the level checker plays them: no screens, no store on
//                          disk, no analytics), and the ratio of the two (target: 1,000 x real time)
//   BM_BareStartToFirstPresent, BM_BareMemoryWhilePresenting
//                          the floor: the same for a bare SDL2 + OpenGL ES 3 window that clears and
//                          presents (bench/floor/BareWindow.cpp), which prints a line after its first
//                          present; targets: the game at most 1.3 × the bare start and 1.25 × its memory
//   BM_BareDrawingStartToFirstPresent, BM_BareWithLibrariesDrawingStartToFirstPresent,
//   BM_BareWithLibrariesMemoryWhileDrawing
//                          what the game cannot leave out: the bare window drawing one triangle before its
//                          first present (a software driver compiles its drawing code on the first draw),
//                          the same with the game's libraries loaded, and its peak memory over ten seconds
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "bench/BenchContent.h"
#include "scenes/LevelSimulation.h"

namespace {

struct Run {
    double seconds = 0;       // to the exit
    double firstLine = 0;     // to the first line of output (0: none)
    long maxRssKb = 0;
    int status = -1;
    std::string out;          // what it printed
};

// A folder of the benchmark's own under the system's temporary folder, emptied.
std::filesystem::path FreshFolder(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tarnwick-bench-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Runs a program in the offscreen video driver with `cache` as its cache folder, notes when its first line
// of output arrives, keeps the output, and waits for it.
Run RunProcess(std::vector<std::string> args, const std::filesystem::path& cache) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return {};
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    Run r;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        if (r.firstLine == 0 && std::memchr(buffer, '\n', static_cast<size_t>(n)))
            r.firstLine = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        r.out.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    rusage usage{};
    wait4(pid, &r.status, 0, &usage);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.maxRssKb = usage.ru_maxrss;
    return r;
}

// The cache folder of a run: empty (cold), or filled by one earlier launch of the same program (warm).
enum class Cache { Cold, Warm };

// Runs the game with a script on a data folder of its own: fresh (a first launch) unless `again`, where
// the folder of the run before is kept, as is its cache folder. A warm cache folder is filled by a launch
// that runs `primer` (by default one frame).
Run RunGame(const std::string& script, Cache cache = Cache::Cold, bool again = false,
            const std::string& primer = "advance 1f\n") {
    const std::filesystem::path data = again ? std::filesystem::temp_directory_path() /
                                                   ("tarnwick-bench-" + std::to_string(getpid()) + "-data")
                                             : FreshFolder("data");
    const std::filesystem::path caches = again ? data.parent_path() / (data.filename().string() + "-cache")
                                               : FreshFolder("cache");
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(caches);
    auto run = [&](const std::string& text, const std::filesystem::path& dir) {
        std::ofstream(caches / "script.txt") << text;
        return RunProcess({TARNWICK_GAME_BINARY, "--data-dir", dir.string(), "--script", (caches / "script.txt").string()},
                          caches);
    };
    if (!again && cache == Cache::Warm) {
        const std::filesystem::path primed = FreshFolder("primer");
        run(primer, primed);
        std::filesystem::remove_all(primed);
    }
    Run r = run(script, data);
    if (!again) {
        std::filesystem::remove_all(data);
        std::filesystem::remove_all(caches);
    }
    return r;
}

// A bare window's run, with a cold or warm cache folder of its own.
Run RunBare(std::vector<std::string> args, Cache cache = Cache::Cold) {
    const std::filesystem::path caches = FreshFolder("bare-cache");
    if (cache == Cache::Warm) RunProcess(args, caches);
    Run r = RunProcess(std::move(args), caches);
    std::filesystem::remove_all(caches);
    return r;
}

// Times each run of a process (to its first line of output where toFirstLine, else to its exit) and keeps
// its peak resident memory and its mean time to the exit.
void Measure(benchmark::State& state, const std::function<Run()>& run, const char* failure, bool toFirstLine = false) {
    long peak = 0;
    double exits = 0;
    for (auto _ : state) {
        Run r = run();
        if (r.status != 0 || (toFirstLine && r.firstLine == 0)) {
            state.SkipWithError(failure);
            break;
        }
        peak = std::max(peak, r.maxRssKb);
        exits += r.seconds;
        state.SetIterationTime(toFirstLine ? r.firstLine : r.seconds);
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
    if (state.iterations() > 0) state.counters["exit_ms"] = exits * 1000 / static_cast<double>(state.iterations());
}

void BM_StartToFirstFrame(benchmark::State& state) {
    const Cache cache = state.range(0) ? Cache::Warm : Cache::Cold;
    Measure(
        state, [cache] { return RunGame("advance 1f\nprint level\n", cache); }, "the game did not exit cleanly", true);
}
BENCHMARK(BM_StartToFirstFrame)->ArgName("warm")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A returning player's start: the data and cache folders kept from a first launch made before the timed runs.
void BM_StartToFirstFrameAgain(benchmark::State& state) {
    RunGame("advance 1f\n", Cache::Cold, true);
    Measure(
        state, [] { return RunGame("advance 1f\nprint level\n", Cache::Cold, true); }, "the game did not exit cleanly",
        true);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("tarnwick-bench-" + std::to_string(getpid()) + "-data");
    std::filesystem::remove_all(data);
    std::filesystem::remove_all(data.string() + "-cache");
}
BENCHMARK(BM_StartToFirstFrameAgain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MemoryWhilePlaying(benchmark::State& state) {
    const std::string level = std::to_string(LongestLevel());
    const Cache cache = state.range(0) ? Cache::Warm : Cache::Cold;
    const std::string script =
        "set pref:IniSystemsValues int 1\n"
        "set pref:_Level int " + level + "\n"
        "set pref:DisplayLevelNumber int " + level + "\n"
        "set pref:UserEngagementKit.DailyRewards_NextRewardTime string 2099-01-01 00:00:00\n"
        "until menu-shown within 20s\n"
        "press UI Canvas/MainMenu/PlayButton\n"
        "advance 10s\n"
        "print level\n";
    Measure(
        state, [&] { return RunGame(script, cache, false, script); },
        "the game did not play its script");
    state.SetLabel("level " + level);
    // The floor in the same run: the bare window with the game's libraries, drawing for as long.
    const Run floor = RunBare({BARE_WINDOW_WITH_LIBRARIES_BINARY, "10", "draw"});
    if (floor.status == 0 && floor.maxRssKb > 0 && state.iterations() > 0) {
        const double bare = static_cast<double>(floor.maxRssKb) / 1024.0;
        state.counters["bare_with_libraries_MB"] = bare;
        state.counters["over_bare"] = state.counters["peak_rss_MB"] / bare;
    }
}
BENCHMARK(BM_MemoryWhilePlaying)->ArgName("warm")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The races' own times as the game prints them ("time 28.02 s").
double RaceSeconds(const std::string& out, int& races) {
    static const std::regex kTime("time ([0-9.]+) s");
    double total = 0;
    races = 0;
    for (std::sregex_iterator it(out.begin(), out.end(), kTime), end; it != end; ++it, ++races)
        total += std::stod((*it)[1].str());
    return total;
}

void BM_HeadlessAutoplay(benchmark::State& state) {
    constexpr int kLevels = 29;
    double raced = 0, wall = 0, simulated = 0, simulationWall = 0;
    for (auto _ : state) {
        const std::filesystem::path data = FreshFolder("autoplay");
        Run r = RunProcess({TARNWICK_GAME_BINARY, "--headless", "--autoplay", "--levels", std::to_string(kLevels),
                            "--data-dir", (data / "data").string()},
                           data / "cache");
        std::filesystem::remove_all(data);
        int races = 0;
        const double seconds = RaceSeconds(r.out, races);
        if (r.status != 0 || races != kLevels) {
            state.SkipWithError("the headless run did not play every level");
            break;
        }
        raced += seconds;
        wall += r.seconds;
        state.SetIterationTime(r.seconds);
        // The floor, in the same iteration: the same levels' races alone.
        const auto& c = BenchContent();
        auto t0 = std::chrono::steady_clock::now();
        for (int level = 1; level <= kLevels; ++level) {
            LevelSimulation::Options o;
            o.level = level;
            o.difficulty = AiLevel::hard;
            o.race.policy = RaceSimulator::PlayerPolicy::Oracle;
            o.race.lookAhead = 0;
            o.startingCash = c.race.StartingCash;
            o.scene.aiRacers.clear();
            for (const auto& spawn : c.race.ai) {
                o.scene.aiSpawns.push_back(spawn.position);
                o.scene.aiRacers.push_back(spawn.thinkDelay);
            }
            o.scene.playerStart = c.race.playerStart;
            simulated += LevelSimulation::Run(c.forms, c.Mission(level), c.tracks[static_cast<size_t>(level - 1)], o).duration;
        }
        simulationWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    if (wall > 0 && simulationWall > 0) {
        state.counters["speedup"] = raced / wall;
        state.counters["races_alone_speedup"] = simulated / simulationWall;
        state.counters["over_races_alone"] = (raced / wall) / (simulated / simulationWall);
        state.counters["raced_s"] = raced / static_cast<double>(state.iterations());
    }
}
BENCHMARK(BM_HeadlessAutoplay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BareStartToFirstPresent(benchmark::State& state) {
    Measure(
        state, [] { return RunBare({BARE_WINDOW_BINARY, "0"}); }, "the bare window did not open", true);
}
BENCHMARK(BM_BareStartToFirstPresent)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BareDrawingStartToFirstPresent(benchmark::State& state) {
    const Cache cache = state.range(0) ? Cache::Warm : Cache::Cold;
    Measure(
        state, [cache] { return RunBare({BARE_WINDOW_BINARY, "0", "draw"}, cache); }, "the bare window did not open",
        true);
}
BENCHMARK(BM_BareDrawingStartToFirstPresent)->ArgName("warm")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BareWithLibrariesDrawingStartToFirstPresent(benchmark::State& state) {
    const Cache cache = state.range(0) ? Cache::Warm : Cache::Cold;
    Measure(
        state, [cache] { return RunBare({BARE_WINDOW_WITH_LIBRARIES_BINARY, "0", "draw"}, cache); },
        "the bare window did not open", true);
}
BENCHMARK(BM_BareWithLibrariesDrawingStartToFirstPresent)
    ->ArgName("warm")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_BareMemoryWhilePresenting(benchmark::State& state) {
    Measure(
        state, [] { return RunBare({BARE_WINDOW_BINARY, "10"}); }, "the bare window did not open");
}
BENCHMARK(BM_BareMemoryWhilePresenting)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareWithLibrariesMemoryWhileDrawing(benchmark::State& state) {
    Measure(
        state, [] { return RunBare({BARE_WINDOW_WITH_LIBRARIES_BINARY, "10", "draw"}); }, "the bare window did not open");
}
BENCHMARK(BM_BareWithLibrariesMemoryWhileDrawing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
