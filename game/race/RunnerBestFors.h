#pragma once
// RunnerBestFors: a form paired with the grounds it is best for.

#include <vector>

#include "game/race/RunnerGroundType.h"
#include "game/race/RunnerVehicleType.h"

struct RunnerBestFors {
    RunnerVehicleType VehicleTypeIs = RunnerVehicleType::_Miles;
    std::vector<RunnerGroundType> GroundBestFor;
};
