#pragma once
// AutoRotater: spins objects about their own axes, by a fixed number of degrees every frame. With
// ScaledTime the step is multiplied by the time scale (so a paused game stops the spin); it is never
// multiplied by the frame time.

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class AutoRotater : public Behaviour {
public:
    struct AutoRotaterData {
        Ref<GameObject> ObjectToSpin;
        glm::vec3 ObjectSpinSpeed{0};  // degrees per frame about x, y and z
        bool ScaledTime = false;
    };

    std::vector<AutoRotaterData> RotateObjcets;

protected:
    void Update() override;
};
