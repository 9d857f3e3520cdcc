/*
 * Runs an on/off button pair over the stored vibration flag. Start settles the flag, loads it into
 * CanVibrate and wires the clicks. Each click then updates field, store and vibration manager
 * together, and redraws the pair.
 */
#include "essentials/VibrationSettings.h"

#include "essentials/VibrationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/store/PreferenceStore.h"

VibrationSettings::VibrationSettings() {
    Operation("OnBtnClick", [this] { OnBtnClick(); });
    Operation("OffBtnClick", [this] { OffBtnClick(); });
}

void VibrationSettings::Start() {
    // The default -1 tells a key that was never stored from a stored 0, so an earlier choice of
    // off survives.
    if (PreferenceStore::current().GetInt(VibrationManager::CanVibrateKey, -1) == -1) SetCanVibrationValue(true);
    CanVibrate = GetCanVibrationValue();
    SetBtnValue();
    // The listeners capture a Ref and test it, so a click that arrives after this component is
    // destroyed does nothing.
    auto self = Ref<VibrationSettings>(this);
    OnBtn->onClick.AddListener([self] {
        if (self) self->OnBtnClick();
    });
    OffBtn->onClick.AddListener([self] {
        if (self) self->OffBtnClick();
    });
}

void VibrationSettings::SetCanVibrationValue(bool Value) {
    CanVibrate = Value;
    PreferenceStore::current().SetInt(VibrationManager::CanVibrateKey, Value ? 1 : 0);
    if (VibrationManager::instance) VibrationManager::instance->SetHapticValue(CanVibrate);
}

bool VibrationSettings::GetCanVibrationValue() const {
    return PreferenceStore::current().GetInt(VibrationManager::CanVibrateKey, 0) != 0;
}

// Draws from the CanVibrate field, not the store, so the field must be set first.
void VibrationSettings::SetBtnValue() {
    OnBtn->SetInteractable(!CanVibrate);
    OffBtn->SetInteractable(CanVibrate);
    if (!ShouldTurnOffObject) return;
    OnBtn->gameObject().SetActive(!CanVibrate);
    OffBtn->gameObject().SetActive(CanVibrate);
}

void VibrationSettings::OnBtnClick() {
    SetCanVibrationValue(true);
    SetBtnValue();
}

void VibrationSettings::OffBtnClick() {
    SetCanVibrationValue(false);
    SetBtnValue();
}
