#include "essentials/LookTowardsScript.h"

void LookTowardsScript::LateUpdate() {
    if (ObjectPosToLookAt) transform().LookAt(ObjectPosToLookAt->position());
}
