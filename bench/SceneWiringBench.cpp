// What checking the scenes' wiring costs, next to the level load it is part of. The game is booted to its
// menu on the longest level (the splash's managers, Gameplay and UI live):
//   BM_WiringCheck   one check of every live object's authored references, as a load checks its scene
//   BM_LevelLoad     a level load as the game makes one (Gameplay single, UI additive), its checks included
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchContent.h"
#include "game/flow/GameDataHandler.h"
#include "game/flow/Scenes.h"
#include "game/ui/UIManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Queries.h"
#include "platform/store/PreferenceStore.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneWiring.h"

namespace {

struct Game {
    std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
    std::unique_ptr<Engine> engine;

    Game() {
        PreferenceStore::SetCurrent(store.get());
        store->SetInt(GameDataHandler::ini_system_values, 1);  // not a first launch
        store->SetInt(GameDataHandler::LevelNumber, LongestLevel());
        engine = std::make_unique<Engine>();
        RegisterGameScenes(*engine, BenchContent());
        engine->LoadScene(static_cast<int>(Scenes::Splash));
    }
    ~Game() {
        engine.reset();
        PreferenceStore::SetCurrent(nullptr);
    }
    bool Menu() {
        return engine->RunUntil([] { return Queries::Holds("menu-shown"); }, 30);
    }
};

void BM_WiringCheck(benchmark::State& state) {
    Game game;
    if (!game.Menu()) return state.SkipWithError("the menu did not show");
    for (auto _ : state) SceneWiring::Check("bench", 0);
    state.counters["objects"] = static_cast<double>(game.engine->Objects().size());
}
BENCHMARK(BM_WiringCheck)->Unit(benchmark::kMicrosecond);

void BM_LevelLoad(benchmark::State& state) {
    Game game;
    if (!game.Menu()) return state.SkipWithError("the menu did not show");
    for (auto _ : state) {
        game.engine->LoadScene(static_cast<int>(Scenes::Gameplay));
        game.engine->LoadScene(static_cast<int>(Scenes::UI), LoadSceneMode::Additive);
        game.engine->Step();
    }
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMillisecond);

}  // namespace
