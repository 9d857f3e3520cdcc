// Latency of the preference store: a durable write on disk (target under 2 ms), a race's three keys in one
// batch, and a read (target under 10 µs). The files live under the system's temporary folder; set TMPDIR to measure
// another disk.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/PreferenceStore.h"

namespace {

// A store file in a fresh folder, removed afterwards, holding `keys` values as a played game would.
class BenchStore {
public:
    explicit BenchStore(int keys) {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarnwick-store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
        path_ = (folder_ / "preferences.db").string();
        auto store = PreferenceStore::OpenFile(path_);
        for (int i = 0; i < keys; ++i) {
            store->SetInt("upgrade_" + std::to_string(i), i);
            store->SetString("_NextRewardTime_" + std::to_string(i), "2024-05-01 10:00:00");
        }
    }
    ~BenchStore() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::filesystem::path folder_;
    std::string path_;
};

constexpr int kKeys = 100;

void BM_DurableSetInt(benchmark::State& state) {
    BenchStore file(kKeys);
    auto store = PreferenceStore::OpenFile(file.path());
    int cash = 0;
    for (auto _ : state) store->SetInt("Cash_", cash++);
}
BENCHMARK(BM_DurableSetInt)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_DurableSetString(benchmark::State& state) {
    BenchStore file(kKeys);
    auto store = PreferenceStore::OpenFile(file.path());
    // A changed value each time: rewriting identical bytes commits nothing and would not be measured.
    std::vector<std::string> times;
    for (int second = 10; second < 60; ++second) times.push_back("2024-05-01 10:00:" + std::to_string(second));
    size_t next = 0;
    for (auto _ : state) store->SetString("Daily_NextRewardTime", times[next++ % times.size()]);
}
BENCHMARK(BM_DurableSetString)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A race's result: the pay, the shown level and the level, committed as one durable step.
void BM_DurableRaceBatch(benchmark::State& state) {
    BenchStore file(kKeys);
    auto store = PreferenceStore::OpenFile(file.path());
    int race = 0;
    for (auto _ : state) {
        auto batch = store->Begin();
        store->SetInt("Cash_", 500 * race);
        store->SetInt("DisplayLevelNumber", race + 1);
        store->SetInt("_Level", race % 30 + 1);
        batch.Commit();
        ++race;
    }
}
BENCHMARK(BM_DurableRaceBatch)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
    BenchStore file(kKeys);
    auto store = PreferenceStore::OpenFile(file.path());
    const std::string key = "upgrade_42";
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key));
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
    BenchStore file(kKeys);
    auto store = PreferenceStore::OpenFile(file.path());
    const std::string key = "_NextRewardTime_42";
    for (auto _ : state) benchmark::DoNotOptimize(store->GetString(key));
}
BENCHMARK(BM_GetString);

void BM_GetAbsentWithDefault(benchmark::State& state) {
    BenchStore file(kKeys);
    auto store = PreferenceStore::OpenFile(file.path());
    const std::string key = "@_RandomShowIndex_";
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key, -1));
}
BENCHMARK(BM_GetAbsentWithDefault);

// Opening checks the whole file before use; this is the cost at every launch.
void BM_Open(benchmark::State& state) {
    BenchStore file(kKeys);
    for (auto _ : state) benchmark::DoNotOptimize(PreferenceStore::OpenFile(file.path()));
}
BENCHMARK(BM_Open)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
