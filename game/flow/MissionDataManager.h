#pragma once
// MissionDataManager: maps the current level to its mission. Element i of AllMissionsSet is the mission of
// level i + 1. Lives on a persistent object of the start-up scene; reached through `instance`.

#include <memory>
#include <vector>

#include "game/race/MissionDataScriptable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class MissionDataManager : public Behaviour {
public:
    static Ref<MissionDataManager> instance;
    std::vector<std::shared_ptr<MissionDataScriptable>> AllMissionsSet;  // set by the scene
    int CurrentMissionIs = -1;
    std::shared_ptr<MissionDataScriptable> CurrentMissionSet;

    // Takes the mission of the current level. A level without a mission keeps the previous one.
    void SetCurrentLevel();
    std::shared_ptr<MissionDataScriptable> GetCurrentLevelMissionData() const { return CurrentMissionSet; }

protected:
    void Awake() override;
};
