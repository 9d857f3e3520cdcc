#include "game/flow/MissionDataManager.h"

#include <limits>

#include "game/flow/GameDataHandler.h"
#include "platform/engine/GameObject.h"

Ref<MissionDataManager> MissionDataManager::instance;

void MissionDataManager::Awake() {
    if (!instance) instance = this;
    GameObject::DontDestroyOnLoad(gameObject());
}

void MissionDataManager::SetCurrentLevel() {
    if (!GameDataHandler::instance) return;
    // A level number below 1 (nothing loaded yet) has no mission either; the lowest one stays in range.
    const int level = GameDataHandler::instance->GetCurrentLevel();
    CurrentMissionIs = level > std::numeric_limits<int>::min() ? level - 1 : level;
    if (CurrentMissionIs >= 0 && CurrentMissionIs < static_cast<int>(AllMissionsSet.size()))
        CurrentMissionSet = AllMissionsSet[static_cast<size_t>(CurrentMissionIs)];
}
