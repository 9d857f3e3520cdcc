/*
 * Aiming in the late update takes in movement the target made during Update.
 */
#include "essentials/LookTowardsScript.h"
#include "platform/engine/GameObject.h"

void LookTowardsScript::LateUpdate() {
    if (ObjectPosToLookAt) transform().LookAt(ObjectPosToLookAt->position());
}
