#pragma once
// RunnerAiGroundReceiver: an AI racer's brain as its probe sees it. The probe reports grounds to it and
// raises raceFinished when it reaches the finish line.

#include "game/race/RunnerGroundReceiver.h"

class RunnerAiGroundReceiver : public RunnerGroundReceiver {
public:
    bool raceFinished = false;  // set by the probe at the finish line; the brain stops deciding then
};
