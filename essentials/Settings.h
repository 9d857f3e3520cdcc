#pragma once
// Settings: the settings panel, an on/off button pair each for sound effects, music and vibration. Sound
// and music are the audio manager's channels ("on" is volume exactly 1, "off" volume 0); vibration is
// "_$CanVibrate" (read with default 1). The panel always offers the one action that changes a state: the
// off button is interactable while the state is on, the on button while it is off, and with hideGFX the
// other button is hidden too. All three states are read again every time the panel is enabled.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"

class Settings : public Behaviour {
public:
    Ref<Button> soundOnBtn, soundOffBtn;
    Ref<Button> musicOnBtn, musicOffBtn;
    Ref<Button> vibrationOnBtn, vibrationOffBtn;
    AuthoredReferences Authored() const override {
        return {{"soundOnBtn", soundOnBtn},   {"soundOffBtn", soundOffBtn},       {"musicOnBtn", musicOnBtn},
                {"musicOffBtn", musicOffBtn}, {"vibrationOnBtn", vibrationOnBtn}, {"vibrationOffBtn", vibrationOffBtn}};
    }
    bool hideGFX = false;

    Settings();

    void OnClickSoundOnBtn();
    void OnClickSoundOffBtn();
    void OnClickMusicOnBtn();
    void OnClickMusicOffBtn();
    void OnClickVibrationOnBtn();
    void OnClickVibrationOffBtn();
    void OnClickCloseBtn();

    bool CanVibrate() const;
    void SetCanVibrate(bool value);

    void UpdateSoundBtnUI();
    void UpdateMusicBtnUI();
    void UpdateVibrationBtnUI();

protected:
    void OnEnable() override;

private:
    void UpdatePair(const Ref<Button>& onBtn, const Ref<Button>& offBtn, bool on);
};
