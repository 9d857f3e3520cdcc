#pragma once
// SpiritAnimal: keeps a showcase model lively on a menu screen. Every 2 to 5 seconds it starts one of four
// idle effects at random: hover and spin, a random tilt, a squash, a pulse. An effect may still run when
// the next one starts; their tweens then act on the same transform together.

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class SpiritAnimal : public Behaviour {
public:
    float hoverDistance = 1;  // how far the model rises, in local units
    float hoverDuration = 1;  // seconds of one rise
    glm::vec3 referencePosition{0};

    Routine PlayAnimations();
    Routine HoverUpAndSpin();
    Routine RotateRandomly();
    Routine ScaleUpDown();
    Routine PulseEffect();

protected:
    void Start() override;
};
