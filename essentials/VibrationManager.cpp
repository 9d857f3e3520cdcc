/*
 * Maps game events to fixed haptic pulse types and mirrors the stored vibration switch into the
 * haptics library. Start reads the preference and applies it through SetHapticValue; the event
 * methods then just send their type through Pulse.
 */
#include "essentials/VibrationManager.h"

#include "platform/engine/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/store/PreferenceStore.h"

Ref<VibrationManager> VibrationManager::instance;

namespace {

void Pulse(HapticFeedback type) { Haptics::current().Fire(type); }

}  // namespace

void VibrationManager::Awake() {
    if (!instance) instance = this;
    GameObject::DontDestroyOnLoad(gameObject());
}

void VibrationManager::Start() {
    PreferenceStore& store = PreferenceStore::current();
    // The default -1 marks a missing key. A stored 0 comes back as 0, so a player's choice of off
    // is kept and not replaced by 1.
    if (store.GetInt(CanVibrateKey, -1) == -1) store.SetInt(CanVibrateKey, 1);
    SetHapticValue(store.GetInt(CanVibrateKey, 0) != 0);
}

// Changes the field and the library's switch but stores nothing: a caller that wants the choice to
// last must write CanVibrateKey itself.
void VibrationManager::SetHapticValue(bool Value) {
    CanVibrate = Value;
    Haptics::current().active = Value;
}

void VibrationManager::VibrateOnShifterChange() { Pulse(HapticFeedback::SoftImpact); }
void VibrationManager::VibrateOnBreakingObstacles() { Pulse(HapticFeedback::Success); }
void VibrationManager::VibrateOnKeyPickup() { Pulse(HapticFeedback::Success); }
void VibrationManager::VibrateOnMultiplier() { Pulse(HapticFeedback::HeavyImpact); }
void VibrationManager::VibrateUpgradeBtn() { Pulse(HapticFeedback::Failure); }
void VibrationManager::VibrateOnMeterTap() { Pulse(HapticFeedback::MediumImpact); }
void VibrationManager::VibrateOnEndJump() { Pulse(HapticFeedback::MediumImpact); }
void VibrationManager::VibrateOnEndJumpSkid() { Pulse(HapticFeedback::MediumImpact); }
void VibrationManager::VibrateOnPushBack() { Pulse(HapticFeedback::MediumImpact); }
void VibrationManager::VibrateOnFireWorks() { Pulse(HapticFeedback::LightImpact); }
void VibrationManager::VibrateOnTank() { Pulse(HapticFeedback::MediumImpact); }
void VibrationManager::VibrateOnBallonPop() { Pulse(HapticFeedback::Warning); }
void VibrationManager::VibrateBonusCoin() { Pulse(HapticFeedback::Failure); }
void VibrationManager::VibrateOnAnimEventCall(HapticFeedback type) { Pulse(type); }
