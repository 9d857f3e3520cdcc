#include "game/flow/MissionDataManager.h"

#include "game/flow/GameDataHandler.h"
#include "platform/engine/GameObject.h"

Ref<MissionDataManager> MissionDataManager::instance;

void MissionDataManager::Awake() {
    if (!instance) instance = this;
    GameObject::DontDestroyOnLoad(gameObject());
}

void MissionDataManager::SetCurrentLevel() {
    if (!GameDataHandler::instance) return;
    CurrentMissionIs = GameDataHandler::instance->GetCurrentLevel() - 1;
    // A level number below 1 (nothing loaded yet, or a damaged store) has no mission either.
    if (CurrentMissionIs >= 0 && CurrentMissionIs < static_cast<int>(AllMissionsSet.size()))
        CurrentMissionSet = AllMissionsSet[static_cast<size_t>(CurrentMissionIs)];
}
