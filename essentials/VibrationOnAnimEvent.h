#pragma once
// VibrationOnAnimEvent: lets a clip event ("DoVibration") fire a pulse of VibrationType.

#include "platform/engine/Component.h"
#include "platform/haptics/HapticFeedback.h"

class VibrationOnAnimEvent : public Behaviour {
public:
    HapticFeedback VibrationType = HapticFeedback::LightImpact;

    VibrationOnAnimEvent();

    void DoVibration();
};
