/*
 * Plays one race from start to finish and leaves the caller's preference store as the current one
 * afterwards. Run puts a store in memory in place, starts an engine, lets Build create the
 * managers and the scene in it, and hands over to RaceSimulator. Build can also be called alone,
 * but it needs a running engine and writes to whichever store is current.
 */
#include "scenes/LevelSimulation.h"

#include <memory>

#include "game/flow/GameDataHandler.h"
#include "game/flow/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "scenes/SceneWiring.h"

namespace {

// Makes a store current for as long as it lives, and puts the previous one back.
class CurrentStore {
public:
    // Does not own the store, which must outlive this object. A null previous_ records that no
    // store was current, and the destructor puts that state back too, even when an exception ends
    // the run.
    explicit CurrentStore(PreferenceStore& store)
        : previous_(PreferenceStore::HasCurrent() ? &PreferenceStore::current() : nullptr) {
        PreferenceStore::SetCurrent(&store);
    }
    ~CurrentStore() { PreferenceStore::SetCurrent(previous_); }
    CurrentStore(const CurrentStore&) = delete;
    CurrentStore& operator=(const CurrentStore&) = delete;

private:
    PreferenceStore* previous_;
};

}  // namespace

// Lays the patches end to end from z = 0: lengths 10, 5 and 20 give the spans 0 to 10, 10 to 15
// and 15 to 35.
std::vector<RaceSimulator::GroundSpan> LevelSimulation::GroundSpans(const TrackDefinition& track) {
    std::vector<RaceSimulator::GroundSpan> spans;
    float z = 0;
    for (const TrackDefinition::Patch& patch : track.patches) {
        spans.push_back({z, z + patch.length, patch.ground});
        z += patch.length;
    }
    return spans;
}

// The numbers must match the way the race controller picks its difficulty, so the two change
// together.
int LevelSimulation::DisplayLevelFor(AiLevel difficulty) {
    switch (difficulty) {
        case AiLevel::easy:
            return 1;
        case AiLevel::medium:
            return 4;
        case AiLevel::hard:
            return 7;
    }
    return 1;
}

RaceSceneBuilder::Built LevelSimulation::Build(const ContentLoader::Forms& forms, const MissionDataScriptable& mission,
                                               const TrackDefinition& track, const Options& options) {
    PreferenceStore& store = PreferenceStore::current();
    // Written before the GameDataHandler is added, so anything it reads on starting belongs to
    // this run.
    store.SetInt(GameDataHandler::ini_system_values, 1);
    store.SetInt(GameDataHandler::LevelNumber, options.level);
    store.SetInt(GameDataHandler::CashValue, options.startingCash);

    GameObject& managers = GameObject::Create("Managers");
    auto& data = managers.AddComponent<GameDataHandler>();
    data.SetDisplayLevelNumber(DisplayLevelFor(options.difficulty));
    auto& game = managers.AddComponent<GameManager>();
    game.AllAnimals = forms;
    // The game gets its own copy, so the caller's mission need not outlive the scene.
    game.CurrentMission = std::make_shared<MissionDataScriptable>(mission);

    RaceSceneBuilder::Options scene = options.scene;
    // options.level wins over a level set in options.scene.
    scene.level = options.level;
    // Taken after the managers are made and just before the scene, so the check starts from the
    // scene's objects.
    const uint64_t first = SceneWiring::NextObject();
    RaceSceneBuilder::Built built = RaceSceneBuilder::Build(forms, track, scene);
    SceneWiring::Check("level check " + track.name, first);
    return built;
}

RaceSimulator::Result LevelSimulation::Run(const ContentLoader::Forms& forms, const MissionDataScriptable& mission,
                                           const TrackDefinition& track, const Options& options) {
    // The order of these locals matters: they are destroyed in reverse, so the engine goes first,
    // then the previous store returns, and only then is the store in memory freed.
    std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
    CurrentStore current(*store);
    EngineOptions engineOptions;
    engineOptions.randomSeed = options.randomSeed;
    Engine engine(engineOptions);
    Build(forms, mission, track, options);
    RaceSimulator::Options race = options.race;
    // A track set by the caller is kept; only an empty one is filled in.
    if (race.track.empty()) race.track = GroundSpans(track);
    return RaceSimulator::Run(engine, race);
}
