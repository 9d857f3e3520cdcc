/*
 * Breaks a barrier in stages: Remove runs once, plays the effects and disables both colliders at
 * once, then two delayed operations throw the parts outward and hide them. Each stage has its own
 * delay, so partsDisableDelay must be the longer one for the burst to be seen.
 */
#include "game/race/RoadBlockRemoveScript.h"

#include "essentials/VibrationManager.h"
#include "platform/engine/GameObject.h"

RoadBlockRemoveScript::RoadBlockRemoveScript() {
    Operation("DestroyFXDelayed", [this] { DestroyFXDelayed(); });
    Operation("DisableParts", [this] { DisableParts(); });
}

void RoadBlockRemoveScript::Remove() {
    if (IsRemoved) return;
    IsRemoved = true;
    pfx->Play();
    if (sfx) sfx->Play();
    m_trigger->SetEnabled(false);
    m_collider->SetEnabled(false);
    Invoke("DestroyFXDelayed", destroyFXDelay);
    Invoke("DisableParts", partsDisableDelay);
    if (VibrationManager::instance) VibrationManager::instance->VibrateOnBreakingObstacles();
}

void RoadBlockRemoveScript::DestroyFXDelayed() {
    // Without an authored centre the burst comes from the barrier itself.
    const glm::vec3 centre = explosionPoint ? explosionPoint->position() : transform().position();
    for (const Ref<Rigidbody>& block : breakawayParts) {
        // Physics forces do not move a kinematic body, so each part is released before the
        // explosion force is applied.
        block->SetKinematic(false);
        if (auto* collider = block->GetComponent<Collider>()) collider->SetEnabled(true);
        block->AddExplosionForce(explosionForce, centre, explosionRadius, upwardModifier);
    }
}

void RoadBlockRemoveScript::DisableParts() {
    for (const Ref<Rigidbody>& block : breakawayParts) block->gameObject().SetActive(false);
}
