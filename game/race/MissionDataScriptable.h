#pragma once
// MissionDataScriptable: the forms one level offers, in button order. Element i goes on form button i,
// and the AI racers choose from the same forms.

#include <vector>

#include "game/race/RunnerVehicleType.h"

struct MissionDataScriptable {
    std::vector<RunnerVehicleType> animalsToUse;
};
