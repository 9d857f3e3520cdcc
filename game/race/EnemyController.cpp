/*
 * Passes each entering collider through IsRacer, which rejects everything but racers and hands
 * back the racer's current form. The attack handlers make that form attack, while the death
 * handler plays the death and schedules DisableGfx by its registered name.
 */
#include "game/race/EnemyController.h"

#include "game/race/RunnerAi.h"
#include "game/race/RunnerControllerManager.h"

EnemyController::EnemyController() {
    Operation("DisableGfx", [this] { DisableGfx(); });
}

bool EnemyController::IsRacer(const Collider& other, RunnerVehicleData** form) {
    const GameObject& racer = other.gameObject();
    RunnerVehicleData* current = nullptr;
    if (auto* player = racer.GetComponent<RunnerControllerManager>()) {
        current = player->currentRunner.get();
    } else if (auto* ai = racer.GetComponent<RunnerAi>()) {
        current = ai->currentRunner.get();
    } else {
        return false;
    }
    // A racer may have no current form yet, so a true result does not promise a form; callers that
    // use it check both.
    if (form) *form = current;
    return true;
}

void EnemyController::EnemyDeathAnimation(Collider& other) {
    if (!IsRacer(other)) return;
    if (sfx) sfx->Play();
    death_trigger->SetEnabled(false);
    animator->SetTrigger("Death");
    Invoke("DisableGfx", 3);
}

void EnemyController::PlayerAttackAnimation(Collider& other) {
    RunnerVehicleData* form = nullptr;
    if (IsRacer(other, &form) && form) form->Attacking();
}

void EnemyController::Flash_PlayerAttackAnimation(Collider& other) {
    RunnerVehicleData* form = nullptr;
    if (IsRacer(other, &form) && form && form->TypeIs() == RunnerVehicleType::Flash) form->Attacking();
}

void EnemyController::DisableGfx() { gfx->SetActive(false); }
