#pragma once
// RunnerPlayerGroundReceiver: the player's race controller as the probes see it. The player's probe
// reports grounds and the finish to it; every AI probe counts its own arrival at the finish on it.

#include "game/race/RunnerGroundReceiver.h"

class RunnerPlayerGroundReceiver : public RunnerGroundReceiver {
public:
    // The running level's player race controller. The controller takes this slot on creation when it is
    // empty or its holder is gone, together with its own Instance slot.
    static Ref<RunnerPlayerGroundReceiver> PlayerController;

    // The player's probe has reached the finish line (called once per race).
    virtual void ActivateFinishCase() = 0;
    // An AI racer has reached the finish line: one more ahead of the player, unless the player is through.
    virtual void AddAiFinishValue() = 0;
};
