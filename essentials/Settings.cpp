/*
 * Turns button clicks into changes of the sound, music and vibration state, then redraws the pair
 * concerned by reading that state back instead of trusting the click. Sound and music go through
 * the audio manager, while vibration is written to the preference store. Enabling the panel
 * refreshes all three pairs, so changes made elsewhere show at the next opening.
 */
#include "essentials/Settings.h"

#include "essentials/AudioManager.h"
#include "essentials/VibrationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/store/PreferenceStore.h"

Settings::Settings() {
    Operation("OnClickSoundOnBtn", [this] { OnClickSoundOnBtn(); });
    Operation("OnClickSoundOffBtn", [this] { OnClickSoundOffBtn(); });
    Operation("OnClickMusicOnBtn", [this] { OnClickMusicOnBtn(); });
    Operation("OnClickMusicOffBtn", [this] { OnClickMusicOffBtn(); });
    Operation("OnClickVibrationOnBtn", [this] { OnClickVibrationOnBtn(); });
    Operation("OnClickVibrationOffBtn", [this] { OnClickVibrationOffBtn(); });
    Operation("OnClickCloseBtn", [this] { OnClickCloseBtn(); });
}

void Settings::OnEnable() {
    UpdateSoundBtnUI();
    UpdateMusicBtnUI();
    UpdateVibrationBtnUI();
}

void Settings::OnClickSoundOnBtn() {
    if (AudioManager::Instance) AudioManager::Instance->SetSfxVolume(1);
    UpdateSoundBtnUI();
}
void Settings::OnClickSoundOffBtn() {
    // With no audio manager the click changes nothing, and the pair is redrawn as on.
    if (AudioManager::Instance) AudioManager::Instance->SetSfxVolume(0);
    UpdateSoundBtnUI();
}
void Settings::OnClickMusicOnBtn() {
    if (AudioManager::Instance) AudioManager::Instance->SetBgmVolume(1);
    UpdateMusicBtnUI();
}
void Settings::OnClickMusicOffBtn() {
    if (AudioManager::Instance) AudioManager::Instance->SetBgmVolume(0);
    UpdateMusicBtnUI();
}
void Settings::OnClickVibrationOnBtn() {
    SetCanVibrate(true);
    UpdateVibrationBtnUI();
}
void Settings::OnClickVibrationOffBtn() {
    SetCanVibrate(false);
    UpdateVibrationBtnUI();
}

void Settings::OnClickCloseBtn() { gameObject().SetActive(false); }

bool Settings::CanVibrate() const { return PreferenceStore::current().GetInt(VibrationManager::CanVibrateKey, 1) != 0; }

// Writes the stored flag only. A running vibration manager learns of it in UpdateVibrationBtnUI,
// which the click handlers therefore call straight afterwards.
void Settings::SetCanVibrate(bool value) {
    PreferenceStore::current().SetInt(VibrationManager::CanVibrateKey, value ? 1 : 0);
}

void Settings::UpdatePair(const Ref<Button>& onBtn, const Ref<Button>& offBtn, bool on) {
    offBtn->SetInteractable(on);
    onBtn->SetInteractable(!on);
    // Without hideGFX the active flags are left alone, so only the interactable state tells the
    // two buttons apart.
    if (!hideGFX) return;
    offBtn->gameObject().SetActive(on);
    onBtn->gameObject().SetActive(!on);
}

// Without an audio manager the channel reads as on, which is where a first launch starts.
void Settings::UpdateSoundBtnUI() {
    UpdatePair(soundOnBtn, soundOffBtn, !AudioManager::Instance || AudioManager::Instance->IsSfxOn());
}

void Settings::UpdateMusicBtnUI() {
    UpdatePair(musicOnBtn, musicOffBtn, !AudioManager::Instance || AudioManager::Instance->IsBgmOn());
}

// More than a redraw: it also pushes the stored flag into the vibration manager, on every enable
// as well as after a click.
void Settings::UpdateVibrationBtnUI() {
    const bool on = CanVibrate();
    UpdatePair(vibrationOnBtn, vibrationOffBtn, on);
    if (VibrationManager::instance) VibrationManager::instance->SetHapticValue(on);
}
