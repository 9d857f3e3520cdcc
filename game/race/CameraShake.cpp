/*
 * Each ShakeOnSpeedBoost starts an endless tween on the transform, so a later Stop has to end it.
 */
#include "game/race/CameraShake.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

void CameraShake::ShakeOnSpeedBoost() {
    Tweens::ShakePosition(transform(), 1, speedBoostShake, 10, 90, false, false).SetLoops(-1);
}

void CameraShake::Stop() { Tweens::Kill(transform(), true); }
