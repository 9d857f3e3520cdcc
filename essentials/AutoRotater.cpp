/*
 * Each update multiplies the local rotation of the listed objects by a step built from Euler
 * angles, skipping entries whose object is gone.
 */
#include "essentials/AutoRotater.h"

#include "platform/engine/Time.h"

void AutoRotater::Update() {
    for (const AutoRotaterData& data : RotateObjcets) {
        if (!data.ObjectToSpin) continue;
        const glm::vec3 step = data.ScaledTime ? data.ObjectSpinSpeed * Time::timeScale() : data.ObjectSpinSpeed;
        Transform& t = data.ObjectToSpin->transform();
        t.SetLocalRotation(t.localRotation() * Transform::QuatFromEuler(step));
    }
}
