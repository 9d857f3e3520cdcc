// The game as a process, in an offscreen window (SDL's offscreen driver on Mesa):
//   BM_StartToFirstFrame   from starting the process to its first rendered frame on screen (content
//                          loaded, scenes built, one frame drawn and presented: the first line the game
//                          prints after it), and to its exit right after that frame ("exit_ms"), on a
//                          first launch
//   BM_StartToFirstFrameAgain
//                          the same for a returning player (the data folder of an earlier launch)
//   BM_MemoryWhilePlaying  peak resident memory of the game playing ten seconds of a race with
//                          rendering (target: under 150 MB)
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
#include <string>
#include <vector>

namespace {

struct Run {
    double seconds = 0;       // to the exit
    double firstLine = 0;     // to the first line of output (0: none)
    long maxRssKb = 0;
    int status = -1;
};

// Runs a program in the offscreen video driver, notes when its first line of output arrives, drops the
// rest, and waits for it.
Run RunProcess(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return {};
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    Run r;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        if (r.firstLine == 0 && std::memchr(buffer, '\n', static_cast<size_t>(n)))
            r.firstLine = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    close(out[0]);
    rusage usage{};
    wait4(pid, &r.status, 0, &usage);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.maxRssKb = usage.ru_maxrss;
    return r;
}

std::filesystem::path DataFolder() {
    return std::filesystem::temp_directory_path() / ("tarnwick-bench-" + std::to_string(getpid()));
}

// Runs the game with a script in DataFolder(), fresh (a first launch) unless `again`, where the folder is
// kept from the run before, and waits for it.
Run RunGame(const std::string& script, bool again = false) {
    const std::filesystem::path dir = DataFolder();
    if (!again) std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "script.txt") << script;
    Run r = RunProcess({TARNWICK_GAME_BINARY, "--data-dir", dir.string(), "--script", (dir / "script.txt").string()});
    if (!again) std::filesystem::remove_all(dir);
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
    Measure(
        state, [] { return RunGame("advance 1f\nprint level\n"); }, "the game did not exit cleanly", true);
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A returning player's start: the data folder kept from a first launch made before the timed runs.
void BM_StartToFirstFrameAgain(benchmark::State& state) {
    std::filesystem::remove_all(DataFolder());
    RunGame("advance 1f\n", true);
    Measure(
        state, [] { return RunGame("advance 1f\nprint level\n", true); }, "the game did not exit cleanly", true);
    std::filesystem::remove_all(DataFolder());
}
BENCHMARK(BM_StartToFirstFrameAgain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MemoryWhilePlaying(benchmark::State& state) {
    Measure(
        state,
        [] {
            return RunGame(
                "set pref:UserEngagementKit.DailyRewards_NextRewardTime string 2099-01-01 00:00:00\n"
                "until menu-shown within 20s\n"
                "press UI Canvas/MainMenu/PlayButton\n"
                "advance 10s\n");
        },
        "the game did not play its script");
}
BENCHMARK(BM_MemoryWhilePlaying)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareStartToFirstPresent(benchmark::State& state) {
    Measure(
        state,
        [] {
            return RunProcess({BARE_WINDOW_BINARY, "0"});
        },
        "the bare window did not open", true);
}
BENCHMARK(BM_BareStartToFirstPresent)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BareDrawingStartToFirstPresent(benchmark::State& state) {
    Measure(
        state, [] { return RunProcess({BARE_WINDOW_BINARY, "0", "draw"}); }, "the bare window did not open", true);
}
BENCHMARK(BM_BareDrawingStartToFirstPresent)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BareWithLibrariesDrawingStartToFirstPresent(benchmark::State& state) {
    Measure(
        state, [] { return RunProcess({BARE_WINDOW_WITH_LIBRARIES_BINARY, "0", "draw"}); },
        "the bare window did not open", true);
}
BENCHMARK(BM_BareWithLibrariesDrawingStartToFirstPresent)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_BareMemoryWhilePresenting(benchmark::State& state) {
    Measure(
        state,
        [] {
            return RunProcess({BARE_WINDOW_BINARY, "10"});
        },
        "the bare window did not open");
}
BENCHMARK(BM_BareMemoryWhilePresenting)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareWithLibrariesMemoryWhileDrawing(benchmark::State& state) {
    Measure(
        state, [] { return RunProcess({BARE_WINDOW_WITH_LIBRARIES_BINARY, "10", "draw"}); },
        "the bare window did not open");
}
BENCHMARK(BM_BareWithLibrariesMemoryWhileDrawing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
