#pragma once
// AutoDisablerOrDestroyer: every time it is enabled, DelayToCheck seconds later its object is destroyed
// (IsToDestroy) or deactivated.

#include "platform/engine/Component.h"

class AutoDisablerOrDestroyer : public Behaviour {
public:
    bool IsToDestroy = false;
    float DelayToCheck = 1;

    AutoDisablerOrDestroyer();

    void AutoCheckProcess();

protected:
    void OnEnable() override;
};
