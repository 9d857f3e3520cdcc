/*
 * Turns the colliders around a racer into one ground kind per frame and tells the racer's
 * controller only when that kind changes. LateUpdate first deals with the finish line, then maps
 * the remaining tags and hands over wood blocks, and last compares the result with
 * CheckGroundPatchIs, the kind last delivered. Receiver() picks who hears about it.
 */
#include "game/race/RunnerGroundTriggerChecker.h"

#include "game/race/RoadBlockRemoveScript.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

Ref<RunnerPlayerGroundReceiver> RunnerPlayerGroundReceiver::PlayerController;

RunnerGroundReceiver* RunnerGroundTriggerChecker::Receiver() const {
    if (RunnerAiGroundReceiver* ai = runnerAiScript.get()) return ai;
    return RunnerPlayerGroundReceiver::PlayerController.get();
}

void RunnerGroundTriggerChecker::LateUpdate() {
    GroundPatchFound = false;
    RunnerAiGroundReceiver* ai = runnerAiScript.get();
    Physics::OverlapSphere(transform().position(), GroundPatchDistance, GroundPatchCheckLayers, patches_);
    for (Collider* patch : patches_) {
        // An object already marked for destruction no longer counts as ground, finish or barrier.
        if (!patch || patch->gameObject().IsDestroyMarked()) continue;
        if (patch->CompareTag(FinishTag)) {
            if (ai) {
                // Counted once per AI racer, and only while the player is still racing.
                if (!ai->raceFinished) {
                    if (auto* player = RunnerPlayerGroundReceiver::PlayerController.get()) player->AddAiFinishValue();
                    ai->raceFinished = true;
                }
            } else {
                if (FinishReached) continue;
                FinishReached = true;
                if (auto* player = RunnerPlayerGroundReceiver::PlayerController.get()) player->ActivateFinishCase();
            }
        }
        if (FinishReached) continue;
        GroundPatchFound = true;
        // With several patches in reach the last one in the list wins: Sand followed by Water
        // reports Water. Wood blocks are still handed over below, whichever kind wins.
        GroundPatchIs = RunnerGroundTypeFromTag(patch->tag());
        if (GroundPatchIs == RunnerGroundType::WoodBlocksToBreak) {
            if (auto* roadBlock = patch->gameObject().GetComponent<RoadBlockRemoveScript>())
                if (RunnerGroundReceiver* receiver = Receiver()) receiver->TryDestroyRoadBlock(roadBlock);
        }
    }
    if (FinishReached) return;
    // Leaving a Water patch for bare track finds nothing, so Road is reported once as the change.
    if (!GroundPatchFound) GroundPatchIs = RunnerGroundType::Road;
    if (GroundPatchIs == CheckGroundPatchIs) return;
    // A change seen while no controller listens stays pending until one does, so a controller created
    // after its probe still learns the ground its racer stands on.
    RunnerGroundReceiver* receiver = Receiver();
    if (!receiver) return;
    CheckGroundPatchIs = GroundPatchIs;
    receiver->ChangeGroundType(GroundPatchIs);
}
