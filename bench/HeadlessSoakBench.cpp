// The game played headless by its autoplayer for many races in one process, as `--headless --autoplay
// --levels N` runs it (on a fresh data folder), with its resident memory read after every race:
//   BM_HeadlessSoak   resident memory after race 50 and after the last race (MB), the highest seen, and
//                     the growth per race from race 50 on (kB/race, a least-squares slope): flat after
//                     warm-up means no per-race leak. TARNWICK_SOAK_RACES sets the number of races
//                     (default 1,500).
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

void BM_HeadlessSoak(benchmark::State& state) {
    const char* asked = std::getenv("TARNWICK_SOAK_RACES");
    const int races = asked ? std::max(60, std::atoi(asked)) : 1500;
    const auto data = std::filesystem::temp_directory_path() / ("tarnwick-soak-" + std::to_string(getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        std::vector<std::string> args = {TARNWICK_GAME_BINARY,  "--headless", "--autoplay", "--levels",
                                         std::to_string(races), "--data-dir", data.string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        // One sample per race line ("race N: ..."), taken as the line arrives.
        std::vector<long> rss;
        std::string pending;
        char buffer[4096];
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
            pending.append(buffer, static_cast<size_t>(n));
            for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
                if (pending.rfind("race ", 0) == 0) rss.push_back(ResidentKb(pid));
        }
        close(out[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::filesystem::remove_all(data);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || static_cast<int>(rss.size()) != races) {
            state.SkipWithError("the game did not play every race");
            return;
        }
        // Least-squares slope of memory over the races from 50 on.
        const size_t from = 49;
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        const double n = static_cast<double>(rss.size() - from);
        for (size_t i = from; i < rss.size(); ++i) {
            const double x = static_cast<double>(i), y = static_cast<double>(rss[i]);
            sx += x, sy += y, sxx += x * x, sxy += x * y;
        }
        long peak = 0;
        for (long v : rss) peak = std::max(peak, v);
        state.counters["races"] = races;
        state.counters["rss_race50_MB"] = static_cast<double>(rss[from]) / 1024;
        state.counters["rss_last_MB"] = static_cast<double>(rss.back()) / 1024;
        state.counters["rss_peak_MB"] = static_cast<double>(peak) / 1024;
        state.counters["growth_kB_per_race"] = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        state.counters["seconds"] = seconds;
    }
}
BENCHMARK(BM_HeadlessSoak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
