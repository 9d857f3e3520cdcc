#pragma once
// DroneSelectionButton: one drone of the drone panel. A locked drone offers its unlock button (a
// rewarded video "Drone_{0}_Unlock", or at once for a free drone); an unlocked one can be selected.
// Unlocking always selects it; an unlock by video also plays its sound and pulse.
//
// Stored: "IsLocked_Drone{0}" with the index, 1 while locked (default 0 for a free drone, else 1).

#include <functional>
#include <string>

#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class DroneSelectionButton : public Behaviour {
public:
    // Set by the scene.
    std::function<void(Ref<DroneSelectionButton>)> OnSelect;
    int index = 0;  // its place among the panel's buttons and in the race's drone list
    bool unlockForFree = false;
    Ref<::Button> selectBtn;
    Ref<::Button> unlockWithAdBtn;
    Ref<Text> selectionText;  // "SELECTED" or "SELECT"
    Ref<Text> titleText;      // "DRONE {0}" with index + 1
    AuthoredReferences Authored() const override {
        return {{"selectBtn", selectBtn},
                {"unlockWithAdBtn", unlockWithAdBtn},
                {"selectionText", selectionText},
                {"titleText", titleText},
                {"unlockPulse", unlockPulse}};
    }
    bool isSelected = false;
    // The moment of an unlock by video, as other rewards have: the row's "Unlocked" clip (a pulse), and
    // its sound when the game has sound.
    Ref<ClipPlayer> unlockPulse;
    Ref<AudioSource> unlockSound;

    std::string Key() const;
    bool IsLocked() const;
    void SetIsLocked(bool value);

    void Select();
    void DeSelect();
    void UpdateUI();
    void OnClickUnlockWithAdBtn();
    void UnlockWithAdBtn_Progress();

protected:
    void Awake() override;
};
