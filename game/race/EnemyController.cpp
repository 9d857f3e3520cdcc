#include "game/race/EnemyController.h"

#include "game/race/RunnerAi.h"
#include "game/race/RunnerControllerManager.h"

EnemyController::EnemyController() { Operation("DisableGfx", [this] { DisableGfx(); }); }

RunnerVehicleData* EnemyController::RacerForm(const Collider& other, bool& isRacer) {
    const GameObject& racer = other.gameObject();
    if (auto* player = racer.GetComponent<RunnerControllerManager>()) {
        isRacer = true;
        return player->currentRunner.get();
    }
    if (auto* ai = racer.GetComponent<RunnerAi>()) {
        isRacer = true;
        return ai->currentRunner.get();
    }
    isRacer = false;
    return nullptr;
}

void EnemyController::EnemyDeathAnimation(Collider& other) {
    bool isRacer = false;
    RacerForm(other, isRacer);
    if (!isRacer) return;
    // The death sound plays here, once sound sources are part of the platform.
    if (death_trigger) death_trigger->SetEnabled(false);
    if (animator) animator->SetTrigger("Death");
    Invoke("DisableGfx", 3);
}

void EnemyController::PlayerAttackAnimation(Collider& other) {
    bool isRacer = false;
    if (RunnerVehicleData* form = RacerForm(other, isRacer)) form->Attacking();
}

void EnemyController::Flash_PlayerAttackAnimation(Collider& other) {
    bool isRacer = false;
    RunnerVehicleData* form = RacerForm(other, isRacer);
    if (form && form->TypeIs() == RunnerVehicleType::Flash) form->Attacking();
}

void EnemyController::DisableGfx() {
    if (gfx) gfx->SetActive(false);
}
