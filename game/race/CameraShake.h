#pragma once
// CameraShake: the race camera's shake while a speed boost runs. The shake moves the camera's local
// position about where it is and repeats until stopped; stopping completes it, so the camera ends back
// at its place.

#include "platform/engine/Component.h"

class CameraShake : public Behaviour {
public:
    float speedBoostShake = 0.1f;  // the shake strength

    void ShakeOnSpeedBoost();
    // Stops every tween of the camera's transform, completing each one.
    void Stop();
};
