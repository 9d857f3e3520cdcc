#pragma once
// RunnerAiManager: spawns the AI racers of a race from one template at the authored spawn points, each
// with its own think delay for the race's difficulty, and starts them when the race starts. The spawn
// entries are shuffled on creation so that every entry leaves its authored place.

#include <vector>

#include "game/race/AiLevel.h"
#include "game/race/RunnerAi.h"
#include "game/race/RunnerVehicleType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"

class RunnerAiManager : public Behaviour {
public:
    struct RunnerAiData {
        // Think delays per difficulty, in seconds of real time.
        struct AiLevelSetting {
            float easy = 0;
            float medium = 0;
            float hard = 0;
        };
        Ref<Transform> spawnPoint;
        AiLevelSetting thinkDelay;
    };

    static Ref<RunnerAiManager> instance;
    Template aiPrefab;                    // builds an AI racer with its RunnerAi on the root
    std::vector<RunnerAiData> aiRunners;  // at least two: the progress display tracks the first two
    std::vector<Ref<RunnerAi>> activeAiList;

    // Creates one racer per entry, in entry order, and returns their runners' transforms in that order.
    std::vector<Ref<Transform>> SpawnAi(AiLevel aiLevel, const std::vector<RunnerVehicleType>& animalTypesInLevel);
    void StartAiRun();

protected:
    void Awake() override;

private:
    void ShuffleAiIndexes();
};
