#pragma once
// EnemyController: an enemy standing by the track. Its attack volume makes a passing racer's current form
// attack (or only a Flash racer's, for the Flash-only enemies); its death volume kills it, and its model
// disappears three seconds later. Only racers count: the player's racer carries the
// RunnerControllerManager, an AI racer its RunnerAi, on the object of the entering collider.

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

class RunnerVehicleData;

class EnemyController : public Behaviour {
public:
    Ref<GameObject> gfx;  // the model
    Ref<Collider> death_trigger;
    Ref<Animator> animator;  // trigger "Death"

    EnemyController();

    void EnemyDeathAnimation(Collider& other);
    void PlayerAttackAnimation(Collider& other);
    void Flash_PlayerAttackAnimation(Collider& other);
    void DisableGfx();

private:
    // The current form of the racer that `other` belongs to; none for any other collider.
    static RunnerVehicleData* RacerForm(const Collider& other, bool& isRacer);
};
