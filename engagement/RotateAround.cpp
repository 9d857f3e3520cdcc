/*
 * Each late update turns the object by speed times the frame time, in degrees, about the unit
 * vector that GetAxis derives from the axis field.
 */
#include "engagement/RotateAround.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Brenlow::ToolKit {

glm::vec3 RotateAround::GetAxis() const {
    switch (axis) {
        case Axis::x:
            return {1, 0, 0};
        case Axis::y:
            return {0, 1, 0};
        case Axis::z:
            return {0, 0, 1};
    }
    // A value outside the enum, such as the default -1, ends here; LateUpdate takes the zero
    // vector as no rotation.
    return glm::vec3(0);
}

void RotateAround::LateUpdate() {
    const glm::vec3 around = GetAxis();
    if (around == glm::vec3(0)) return;
    Transform& t = transform();
    t.SetLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(speed * Time::deltaTime()), around));
}

}  // namespace Brenlow::ToolKit
