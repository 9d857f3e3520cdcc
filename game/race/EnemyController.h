#pragma once
// EnemyController: an enemy standing by the track. Its attack volume makes a passing racer's current form
// attack (or only a Flash racer's, for the Flash-only enemies); its death volume kills it, and its model
// disappears three seconds later. Only racers count: the player's racer carries the
// RunnerControllerManager, an AI racer its RunnerAi, on the object of the entering collider.

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

class RunnerVehicleData;

class EnemyController : public Behaviour {
public:
    Ref<GameObject> gfx;  // the model
    Ref<Collider> death_trigger;
    Ref<AudioSource> sfx;    // the death sound; none in a race without sound (the level checker)
    Ref<Animator> animator;  // trigger "Death"
    AuthoredReferences Authored() const override {
        return {{"gfx", gfx}, {"death_trigger", death_trigger}, {"animator", animator}};
    }

    EnemyController();

    void EnemyDeathAnimation(Collider& other);
    void PlayerAttackAnimation(Collider& other);
    void Flash_PlayerAttackAnimation(Collider& other);
    void DisableGfx();

private:
    // Whether `other` belongs to a racer; `form` gets that racer's current form.
    static bool IsRacer(const Collider& other, RunnerVehicleData** form = nullptr);
};
