#pragma once
// DroneFollow: the companion drone that trails the player's racer. Each frame it moves toward its target
// with a critically damped smooth damp: roughly smoothTime to arrive, never faster than maxSpeed, with the
// smoothing velocity carried from frame to frame in currentVelocity.

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

class DroneFollow : public Behaviour {
public:
    float maxSpeed = 5;       // units per second
    float smoothTime = 0.7f;  // seconds
    Ref<Transform> target;
    AuthoredReferences Authored() const override { return {{"target", target}}; }
    glm::vec3 currentVelocity{0};

protected:
    void Update() override;
};
