// The main thread's cost of sound, in the whole game: frames of a race on the longest level (the three
// scenes, the race and the screens, headless on the manual clock), played by pressing the form buttons
// the mission's best form asks for.
//   BM_RaceFrameWithSound   SDL2_mixer open on SDL's dummy driver (mixing on SDL's audio thread, as on a
//                           sound card), the race music playing, the form buttons' pops and one more
//                           effect every 20 frames
//   BM_RaceFrameSilent      the same frames with no sound device, no music and no extra effects
//   BM_RaceFrameMusicOnly   with sound, the music and the pops, without the extra effects
// Counters: mean_us, p50_us and p99_us of one frame's wall time, cpu_mean_us and cpu_p50_us of the main
// thread's processor time in it (target: with sound no more than 0.05 ms above silent); with sound also the time the
// frames spend in calls into the sound device (per frame, the longest call, how many).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <numeric>
#include <vector>

#include "bench/Percentile.h"
#include "engagement/DailyRewards.h"
#include "essentials/AudioManager.h"
#include "game/flow/GameDataHandler.h"
#include "game/flow/Scenes.h"
#include "game/race/RaceSimulator.h"
#include "game/race/RunnerControllerManager.h"
#include "game/race/RunnerGroundTriggerChecker.h"
#include "game/ui/UIManager.h"
#include "game/ui/VehicleButtonData.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlMixerOutput.h"
#include "platform/device/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelContent.h"
#include "scenes/LevelSimulation.h"

namespace {

const LevelContent& Content() {
    static const LevelContent content = LevelContent::Load();
    return content;
}

// The level whose track is longest, so the race outlasts the frames measured.
int LongestLevel() {
    const auto& tracks = Content().tracks;
    auto longest = std::max_element(tracks.begin(), tracks.end(),
                                    [](const auto& a, const auto& b) { return a.Length() < b.Length(); });
    return static_cast<int>(longest - tracks.begin()) + 1;
}

// The main thread's own processor time, which a busy machine's other work does not inflate.
double ThreadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Times every call the game makes into the sound device, on the main thread.
class TimedOutput final : public AudioOutput {
public:
    explicit TimedOutput(AudioOutput& inner) : inner_(inner) {}
    int Start(std::shared_ptr<const AudioClip> clip, bool loop, float gain) override {
        return Timed([&] { return inner_.Start(clip, loop, gain); });
    }
    void SetGain(int voice, float gain) override {
        Timed([&] { return (inner_.SetGain(voice, gain), 0); });
    }
    void Stop(int voice) override {
        Timed([&] { return (inner_.Stop(voice), 0); });
    }
    double total_us = 0, longest_us = 0;
    long calls = 0;

private:
    template <class F>
    int Timed(F&& f) {
        const auto t0 = std::chrono::steady_clock::now();
        const int r = f();
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        total_us += us;
        longest_us = std::max(longest_us, us);
        ++calls;
        return r;
    }
    AudioOutput& inner_;
};

void RaceFrames(benchmark::State& state, bool sound, bool effects = true) {
    const int level = LongestLevel();
    auto store = PreferenceStore::InMemory();
    store->SetInt(GameDataHandler::ini_system_values, 1);
    store->SetInt(GameDataHandler::LevelNumber, level);
    store->SetInt("DisplayLevelNumber", level);
    // Today's daily reward has been taken, so the calendar does not open over the menu.
    store->SetString(DailyRewards::NextRewardTimeKey,
                     DeviceClock::Format(DeviceClock::current().Now() + std::chrono::hours(12)));
    PreferenceStore::SetCurrent(store.get());
    std::unique_ptr<SdlMixerOutput> device;
    std::unique_ptr<TimedOutput> output;
    if (sound) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        device = std::make_unique<SdlMixerOutput>();
        output = std::make_unique<TimedOutput>(*device);
    }
    std::vector<double> frames, cpu;
    {
        Engine engine;
        AudioSystem::current().SetOutput(output.get());
        RegisterGameScenes(engine, Content());
        engine.LoadScene(static_cast<int>(Scenes::Splash));
        engine.RunUntil([] { return UIManager::Instance && UIManager::Instance->mainMenuPanel->activeInHierarchy(); },
                        30);
        EventSystem::current().Press(*engine.FindObject("UI Canvas/MainMenu/PlayButton"));
        if (!sound) AudioManager::Instance->StopBgMusic();
        const auto spans = LevelSimulation::GroundSpans(Content().tracks[static_cast<size_t>(level - 1)]);
        const auto chime = Content().audio.effects.key;
        long frame = 0;
        for (auto _ : state) {
            auto race = RunnerControllerManager::Instance;
            if (race->isRaceOver) {
                state.SkipWithError("the race ended before the benchmark did");
                break;
            }
            if (race->currentRunner && race->runner->canMove) {
                auto* probe = race->runner->GetComponentInChildren<RunnerGroundTriggerChecker>();
                float z = (probe ? probe->transform() : race->runner->transform()).position().z;
                RunnerVehicleType wanted = RaceSimulator::OracleChoice(*race, z, spans, 0.0f);
                for (const auto& button : race->animalOptionBtns)
                    if (wanted != race->currentRunner->TypeIs() && button->animalType == wanted)
                        EventSystem::current().Press(button->Button->gameObject());
            }
            if (sound && effects && ++frame % 20 == 0) AudioManager::Instance->PlaySfx(chime);
            const double c0 = ThreadCpuMicros();
            auto t0 = std::chrono::steady_clock::now();
            engine.Step(1.0f / 60.0f);
            frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
            cpu.push_back(ThreadCpuMicros() - c0);
        }
        state.counters["voices"] = static_cast<double>(AudioSystem::current().voices().size());
        AudioSystem::current().SetOutput(nullptr);
    }
    if (output && !frames.empty()) {
        state.counters["device_us_per_frame"] = output->total_us / static_cast<double>(frames.size());
        state.counters["device_call_max_us"] = output->longest_us;
        state.counters["device_calls"] = static_cast<double>(output->calls);
    }
    output.reset();
    device.reset();
    PreferenceStore::SetCurrent(nullptr);
    if (frames.empty()) return;
    state.counters["cpu_mean_us"] = std::accumulate(cpu.begin(), cpu.end(), 0.0) / static_cast<double>(cpu.size());
    state.counters["cpu_p50_us"] = Percentile(cpu, 0.5);
    state.counters["mean_us"] = std::accumulate(frames.begin(), frames.end(), 0.0) / static_cast<double>(frames.size());
    state.counters["p50_us"] = Percentile(frames, 0.5);
    state.counters["p99_us"] = Percentile(frames, 0.99);
}

void BM_RaceFrameWithSound(benchmark::State& state) { RaceFrames(state, true); }
void BM_RaceFrameSilent(benchmark::State& state) { RaceFrames(state, false); }
void BM_RaceFrameMusicOnly(benchmark::State& state) { RaceFrames(state, true, false); }
// 1,800 frames = 30 s of a race; each run boots the game anew.
BENCHMARK(BM_RaceFrameSilent)->Unit(benchmark::kMicrosecond)->Iterations(1800)->Repetitions(3);
BENCHMARK(BM_RaceFrameMusicOnly)->Unit(benchmark::kMicrosecond)->Iterations(1800)->Repetitions(3);
BENCHMARK(BM_RaceFrameWithSound)->Unit(benchmark::kMicrosecond)->Iterations(1800)->Repetitions(3);

}  // namespace
