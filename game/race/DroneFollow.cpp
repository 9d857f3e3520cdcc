/*
 * Eases this object toward `target` every frame; the carried velocity keeps the motion continuous,
 * and `target` must be set.
 */
#include "game/race/DroneFollow.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Smoothing.h"
#include "platform/engine/Time.h"

void DroneFollow::Update() {
    transform().SetPosition(SmoothDamp(transform().position(), target->position(), currentVelocity, smoothTime,
                                       maxSpeed, Time::deltaTime()));
}
