#pragma once
// RotateAround: spins its object about one of its own axes, `speed` degrees per second, after every
// per-frame update. With no axis (the default) nothing turns.

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace Brenlow::ToolKit {

enum class Axis { x = 0, y = 1, z = 2 };

class RotateAround : public Behaviour {
public:
    Axis axis = static_cast<Axis>(-1);
    float speed = 100;

    glm::vec3 GetAxis() const;

protected:
    void LateUpdate() override;
};

}  // namespace Brenlow::ToolKit
