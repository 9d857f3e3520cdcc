/*
 * Creates the computer racers and releases them together. Awake shuffles the entries before
 * SpawnAi walks them, and activeAiList keeps the spawned racers for StartAiRun. A spawn point and
 * its delays move as one entry, so the shuffle changes which racers come first in the returned
 * list, not which delay belongs to which place.
 */
#include "game/race/RunnerAiManager.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

Ref<RunnerAiManager> RunnerAiManager::instance;

void RunnerAiManager::Awake() {
    if (!instance) instance = this;
    ShuffleAiIndexes();
}

void RunnerAiManager::ShuffleAiIndexes() {
    // Each entry swaps with one strictly below it, so none keeps its place (two entries always swap).
    Random random = Random::TimeSeeded();
    for (int i = static_cast<int>(aiRunners.size()) - 1; i >= 1; --i) {
        // For A, B, C with both draws 0, the first swap gives C, B, A and the second gives B, C,
        // A.
        int j = random.Range(0, i);
        std::swap(aiRunners[static_cast<size_t>(i)], aiRunners[static_cast<size_t>(j)]);
    }
}

std::vector<Ref<Transform>> RunnerAiManager::SpawnAi(AiLevel aiLevel,
                                                     const std::vector<RunnerVehicleType>& animalTypesInLevel) {
    std::vector<Ref<Transform>> spawned;
    spawned.reserve(aiRunners.size());
    for (const RunnerAiData& entry : aiRunners) {
        // An entry without a spawn point puts its racer at the world origin.
        const glm::vec3 at = entry.spawnPoint ? entry.spawnPoint->position() : glm::vec3(0);
        RunnerAi& ai = aiPrefab.Instantiate<RunnerAi>(at);
        float delay = entry.thinkDelay.easy;
        if (aiLevel == AiLevel::medium) delay = entry.thinkDelay.medium;
        if (aiLevel == AiLevel::hard) delay = entry.thinkDelay.hard;
        ai.SetupAi(delay, animalTypesInLevel);
        activeAiList.emplace_back(ai);
        spawned.push_back(Ref<Transform>(ai.runner->transform()));
    }
    return spawned;
}

void RunnerAiManager::StartAiRun() {
    for (const Ref<RunnerAi>& ai : activeAiList)
        if (ai) ai->StartAiRunner();
}
