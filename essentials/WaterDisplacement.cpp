/*
 * Computes the offset from total time, not per-frame steps: speed 0.5 at 4 seconds gives 2.
 */
#include "essentials/WaterDisplacement.h"

#include "platform/engine/Time.h"

void WaterDisplacement::LateUpdate() {
    m_renderer->material.SetTextureOffset(propertyName, {static_cast<float>(Time::time()) * scrollSpeed, 0});
}
