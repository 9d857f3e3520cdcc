#pragma once
// RunnerVehicleDataScriptable: one form's authored data. The race reads it and never changes it.

#include <algorithm>
#include <vector>

#include "game/race/RunnerGroundType.h"
#include "game/race/RunnerMoveSpeedInfo.h"
#include "game/race/RunnerVehicleType.h"

struct RunnerVehicleDataScriptable {
    // A new asset is all zero and empty; the zero form value is Spiderman's.
    RunnerVehicleType TypeIs = RunnerVehicleType{0};
    std::vector<RunnerGroundType> BestFor;     // fast effect and sound, tutorial hints stop, the AI prefers it
    std::vector<RunnerGroundType> canNotPass;  // consulted only by the AI's random choice
    RunnerMoveSpeedInfo MoveSpeed;
    // The fall rate: a falling racer's vertical speed drops by DropFallSpeed x step² each physics step; a
    // gliding racer sinks at DropFallSpeed.
    float DropFallSpeed = 0;
    float iconHeight = 0;  // the player's marker height above the racer while this form is active

    // Whether this form is best on `ground`. An empty list is best nowhere.
    bool IsBestFor(RunnerGroundType ground) const {
        return std::find(BestFor.begin(), BestFor.end(), ground) != BestFor.end();
    }
    // Whether this form can cross `ground`. An empty list crosses everything.
    bool CanCross(RunnerGroundType ground) const {
        return std::find(canNotPass.begin(), canNotPass.end(), ground) == canNotPass.end();
    }
};
