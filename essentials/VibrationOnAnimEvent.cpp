/*
 * Registers DoVibration under its name as an operation; without a vibration manager the call does
 * nothing.
 */
#include "essentials/VibrationOnAnimEvent.h"

#include "essentials/VibrationManager.h"

VibrationOnAnimEvent::VibrationOnAnimEvent() {
    Operation("DoVibration", [this] { DoVibration(); });
}

void VibrationOnAnimEvent::DoVibration() {
    if (VibrationManager::instance) VibrationManager::instance->VibrateOnAnimEventCall(VibrationType);
}
