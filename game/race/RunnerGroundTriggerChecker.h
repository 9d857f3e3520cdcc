#pragma once
// RunnerGroundTriggerChecker: a racer's ground probe. Once per frame, after all per-frame updates, it
// reads which ground patch it touches (patches are colliders tagged with their kind's name) and reports
// each change of kind to its racer's controller: the AI brain in runnerAiScript, or the player's race
// controller when there is none. It also detects the finish line (tagged "Finish") and hands any
// wood-block barrier it touches to the controller.

#include <vector>

#include "game/race/RunnerAiGroundReceiver.h"
#include "game/race/RunnerGroundType.h"
#include "game/race/RunnerPlayerGroundReceiver.h"

class Collider;

class RunnerGroundTriggerChecker : public Behaviour {
public:
    float GroundPatchDistance = 0.1f;
    unsigned GroundPatchCheckLayers = 0;
    Ref<RunnerAiGroundReceiver> runnerAiScript;                    // none on the player's probe
    RunnerGroundType CheckGroundPatchIs = RunnerGroundType::Road;  // the kind last reported
    RunnerGroundType GroundPatchIs = RunnerGroundType::Road;       // the kind found this frame
    bool GroundPatchFound = false;
    bool FinishReached = false;  // the player's probe only: from here on it reports nothing

protected:
    void LateUpdate() override;

private:
    // The controller this probe reports to; empty while there is none (yet).
    RunnerGroundReceiver* Receiver() const;
    std::vector<Collider*> patches_;  // this frame's, kept from frame to frame
};
