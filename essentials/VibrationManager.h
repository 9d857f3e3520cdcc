#pragma once
// VibrationManager: fires the game's haptic pulses and holds the global switch, applied to the haptics
// library. It takes the `instance` slot when that is empty and survives scene loads. The pulses do not
// test CanVibrate themselves: the library's switch, set by SetHapticValue, decides whether one is felt.
//
// Before its first frame: a first launch stores "_$CanVibrate" = 1; then the stored value (non-zero is
// on) is applied with SetHapticValue.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/haptics/HapticFeedback.h"

class VibrationManager : public Behaviour {
public:
    static Ref<VibrationManager> instance;
    static inline const std::string CanVibrateKey = "_$CanVibrate";

    bool CanVibrate = false;

    void SetHapticValue(bool Value);

    void VibrateOnShifterChange();      // SoftImpact: the player's form changed
    void VibrateOnBreakingObstacles();  // Success: a wood-block barrier removed
    void VibrateOnKeyPickup();          // Success: a key picked
    void VibrateOnMultiplier();         // HeavyImpact: a multiplier value shown
    void VibrateUpgradeBtn();           // Failure: an upgrade bought
    void VibrateOnMeterTap();           // MediumImpact
    void VibrateOnEndJump();            // MediumImpact
    void VibrateOnEndJumpSkid();        // MediumImpact
    void VibrateOnPushBack();           // MediumImpact
    void VibrateOnFireWorks();          // LightImpact
    void VibrateOnTank();               // MediumImpact
    void VibrateOnBallonPop();          // Warning
    void VibrateBonusCoin();            // Failure
    void VibrateOnAnimEventCall(HapticFeedback type);

protected:
    void Awake() override;
    void Start() override;
};
