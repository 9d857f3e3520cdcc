// Start-up to the main menu, as people run the game (an offscreen window on the real clock), with every
// outside service answering at once (content/sdk/profiles/instant.json):
//   BM_StartToFirstFrame   the process to its first rendered frame (the floor every start pays)
//   BM_StartToMenu         the process to the main menu: the splash's 1 s delay, then the plug-in
//                          sequence's 1 s pause, two polls of the plug-ins' state (with the splash's
//                          loading display each applies its result a second after it was taken: the
//                          first, taken as the plug-ins start, finds them busy; the second finds them
//                          done) and the 1 s app-open delay
// The counter `over_minimum` is BM_StartToMenu's time less the first frame and less those 5 s:
// what start-up adds beyond the waits it is meant to have (target: under 0.2 s).
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kMinimum = 1.0 + 1.0 + 2 * 1.0 + 1.0;

double RunGame(const std::string& script) {
    auto dir = std::filesystem::temp_directory_path() / ("tarnwick-startup-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "script.txt") << script;
    std::vector<std::string> args = {TARNWICK_GAME_BINARY, "--data-dir",    dir.string(), "--script",
                                     (dir / "script.txt").string(), "--sdk-profile", "instant"};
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
    int status = -1;
    waitpid(pid, &status, 0);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::filesystem::remove_all(dir);
    return status == 0 ? seconds : -1;
}

double firstFrame = 0;

void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        double s = RunGame("advance 1f\n");
        if (s < 0) return state.SkipWithError("the game failed");
        firstFrame = s;
        state.SetIterationTime(s);
    }
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StartToMenu(benchmark::State& state) {
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        double s = RunGame("until menu-shown within 30s\n");
        if (s < 0) return state.SkipWithError("the menu did not show");
        total += s;
        ++n;
        state.SetIterationTime(s);
    }
    state.counters["over_minimum_s"] = total / n - firstFrame - kMinimum;
}
BENCHMARK(BM_StartToMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
