#pragma once
// RunnerMoveSpeedInfo: a form's twelve speeds, in world units per second.

#include "game/race/RunnerGroundType.h"

struct RunnerMoveSpeedInfo {
    float Road = 0;
    float UpwardsSlope = 0;
    float DownwardsSlope = 0;
    float Water = 0;
    float Sand = 0;
    float Snow = 0;
    float BridgeTree = 0;
    float RockClimbWall = 0;  // forward speed of the forms that do not climb; the climber's upward speed
    float LogToGoUnder = 0;
    float WoodBlocksToBreak = 0;
    float HeliBridge = 0;  // never a forward speed: the flyer's upward speed
    float Glider = 0;      // the glider's forward speed while it glides

    // The forward speed of a racer that runs or swims on `ground`. A helicopter bridge and any value that
    // is no ground kind read the road speed.
    float ForwardSpeed(RunnerGroundType ground) const {
        switch (ground) {
            case RunnerGroundType::Road:
                return Road;
            case RunnerGroundType::Water:
                return Water;
            case RunnerGroundType::RockClimbWall:
                return RockClimbWall;
            case RunnerGroundType::Sand:
                return Sand;
            case RunnerGroundType::UpwardsSlope:
                return UpwardsSlope;
            case RunnerGroundType::BridgeTree:
                return BridgeTree;
            case RunnerGroundType::WoodBlocksToBreak:
                return WoodBlocksToBreak;
            case RunnerGroundType::HeliBridge:
                return Road;
            case RunnerGroundType::Snow:
                return Snow;
            case RunnerGroundType::LogToGoUnder:
                return LogToGoUnder;
            case RunnerGroundType::DownwardsSlope:
                return DownwardsSlope;
        }
        return Road;
    }
};
