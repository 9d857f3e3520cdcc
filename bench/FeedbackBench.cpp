// The main thread's cost of sound, in the whole game: frames of a race on the longest level (the three
// scenes, the race and the screens, headless on the manual clock), played by pressing the form buttons
// the mission's best form asks for.
//   BM_RaceFrameWithSound   SDL2_mixer open on SDL's dummy driver (mixing on SDL's audio thread, as on a
//                           sound card), the race music playing, the form buttons' pops and one more
//                           effect every 20 frames
//   BM_RaceFrameSilent      the same frames with no sound device, no music and no extra effects
// Counters: mean_us, p50_us and p99_us of one frame (target: with sound no more than 0.05 ms above silent).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <numeric>
#include <vector>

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

void RaceFrames(benchmark::State& state, bool sound) {
    const int level = LongestLevel();
    auto store = PreferenceStore::InMemory();
    store->SetInt(GameDataHandler::ini_system_values, 1);
    store->SetInt(GameDataHandler::LevelNumber, level);
    store->SetInt("DisplayLevelNumber", level);
    PreferenceStore::SetCurrent(store.get());
    std::unique_ptr<SdlMixerOutput> output;
    if (sound) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        output = std::make_unique<SdlMixerOutput>();
    }
    std::vector<double> frames;
    {
        Engine engine;
        engine.Service<AudioSystem>().SetOutput(output.get());
        RegisterGameScenes(engine, Content());
        engine.LoadScene(static_cast<int>(Scenes::Splash));
        engine.RunUntil([] { return UIManager::Instance && UIManager::Instance->mainMenuPanel->activeInHierarchy(); },
                        30);
        engine.Service<EventSystem>().Press(*engine.FindObject("UI Canvas/MainMenu/PlayButton"));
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
                        engine.Service<EventSystem>().Press(button->Button->gameObject());
            }
            if (sound && ++frame % 20 == 0) AudioManager::Instance->PlaySfx(chime);
            auto t0 = std::chrono::steady_clock::now();
            engine.Step(1.0f / 60.0f);
            frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
        state.counters["voices"] = static_cast<double>(engine.Service<AudioSystem>().voices().size());
        engine.Service<AudioSystem>().SetOutput(nullptr);
    }
    output.reset();
    PreferenceStore::SetCurrent(nullptr);
    if (frames.empty()) return;
    state.counters["mean_us"] = std::accumulate(frames.begin(), frames.end(), 0.0) / static_cast<double>(frames.size());
    std::sort(frames.begin(), frames.end());
    state.counters["p50_us"] = frames[frames.size() / 2];
    state.counters["p99_us"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
}

void BM_RaceFrameWithSound(benchmark::State& state) { RaceFrames(state, true); }
void BM_RaceFrameSilent(benchmark::State& state) { RaceFrames(state, false); }
// 1,800 frames = 30 s of a race; each run boots the game anew.
BENCHMARK(BM_RaceFrameSilent)->Unit(benchmark::kMicrosecond)->Iterations(1800)->Repetitions(3);
BENCHMARK(BM_RaceFrameWithSound)->Unit(benchmark::kMicrosecond)->Iterations(1800)->Repetitions(3);

}  // namespace
