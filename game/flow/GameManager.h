#pragma once
// GameManager: the persistent game-flow manager. It picks the mission of the current level, loads the
// gameplay scene with the menu scene on top (behind the loading overlay, except for the first load from
// the start-up scene), tracks the racers for the progress display, and holds the data of all hero forms.

#include <array>
#include <memory>
#include <vector>

#include "game/flow/Scenes.h"
#include "game/race/MissionDataScriptable.h"
#include "game/race/RunnerGroundType.h"
#include "game/race/RunnerVehicleDataScriptable.h"
#include "game/race/RunnerVehicleType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

class GameManager : public Behaviour {
public:
    static Ref<GameManager> instance;
    // Slot 0 is the player, slots 1 and 2 the first two AI racers.
    std::array<Ref<Transform>, 3> players;
    float TotalGroundLength = 0;
    bool IsInRunnerMode = false;  // while true, racer progress goes to the UI every frame
    std::vector<std::shared_ptr<RunnerVehicleDataScriptable>> AllAnimals;  // set by the scene
    Scenes NextSceneToLoad = Scenes::Splash;
    std::shared_ptr<MissionDataScriptable> CurrentMission;
    bool AddMainMenu = false;
    // Developer guard: a test build may only load TestSceneToLoad, and only the gameplay scene is valid.
    bool IsInTestMode = false;
    Scenes TestSceneToLoad = Scenes::Gameplay;

    GameManager();

    // The next level, from the result screens.
    void CheckNextInQue();
    void LoadNextScene_Mission(bool IsFromSplash);
    void LoadNewScene(bool Value, bool IsFromSplash);
    void LoadNewScene_delayed();
    // Registers the racers of the race being set up. AI racers past the first two race untracked.
    void RunnerPlayersSetup(Ref<Transform> endPos, Ref<Transform> playerPos,
                            const std::vector<Ref<Transform>>& aiRunners);
    // The grounds the first asset of that form is best for: the asset's own list. A form without an asset
    // gets an empty list, so it is never best anywhere.
    const std::vector<RunnerGroundType>& GetAnimalDataScriptablesBestFor(RunnerVehicleType animalTypeX) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
