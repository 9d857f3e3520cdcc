// The game as a process, in an offscreen window (SDL's offscreen driver on Mesa):
//   BM_StartToFirstFrame   from starting the process to its exit right after the first rendered frame
//                          (content loaded, scenes built, one frame drawn; target: under 300 ms)
//   BM_MemoryWhilePlaying  peak resident memory of the game playing ten seconds of a race with
//                          rendering (target: under 150 MB)
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Run {
    double seconds = 0;
    long maxRssKb = 0;
    int status = -1;
};

// Runs the game with a script in a fresh data folder and waits for it.
Run RunGame(const std::string& script, const std::vector<std::string>& extra = {}) {
    auto dir = std::filesystem::temp_directory_path() / ("tarnwick-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "script.txt") << script;
    std::vector<std::string> args = {TARNWICK_GAME_BINARY, "--data-dir", dir.string(), "--script",
                                     (dir / "script.txt").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::freopen("/dev/null", "w", stdout);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Run r;
    rusage usage{};
    wait4(pid, &r.status, 0, &usage);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.maxRssKb = usage.ru_maxrss;
    std::filesystem::remove_all(dir);
    return r;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Run r = RunGame("advance 1f\n");
        if (r.status != 0) {
            state.SkipWithError("the game did not exit cleanly");
            break;
        }
        state.SetIterationTime(r.seconds);
    }
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MemoryWhilePlaying(benchmark::State& state) {
    long peak = 0;
    for (auto _ : state) {
        Run r = RunGame(
            "until menu-shown within 20s\n"
            "press UI Canvas/MainMenu/PlayButton\n"
            "advance 10s\n");
        if (r.status != 0) {
            state.SkipWithError("the game did not play its script");
            break;
        }
        peak = std::max(peak, r.maxRssKb);
        state.SetIterationTime(r.seconds);
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_MemoryWhilePlaying)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
