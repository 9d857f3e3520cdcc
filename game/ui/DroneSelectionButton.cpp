/*
 * One drone's entry in the panel, with its lock and its selection. The lock is read from the
 * preference store each time it is needed, while isSelected lives only in memory. Both unlock
 * paths, free or by rewarded video, clear the lock and then go through Select(), which tells the
 * panel through OnSelect.
 */
#include "game/ui/DroneSelectionButton.h"

#include "mediation/ads/CustomAdsScript.h"
#include "platform/store/PreferenceStore.h"

void DroneSelectionButton::Awake() {
    // The index counts from 0 and the title from 1: index 0 reads "DRONE 1".
    titleText->text = "DRONE " + std::to_string(index + 1);
    const Ref<DroneSelectionButton> self(this);
    selectBtn->onClick.AddListener([self] {
        if (self) self->Select();
    });
    unlockWithAdBtn->onClick.AddListener([self] {
        if (self) self->OnClickUnlockWithAdBtn();
    });
}

std::string DroneSelectionButton::Key() const { return "IsLocked_Drone" + std::to_string(index); }

bool DroneSelectionButton::IsLocked() const {
    // unlockForFree decides only while nothing is stored; a stored value overrides it.
    return PreferenceStore::current().GetInt(Key(), unlockForFree ? 0 : 1) != 0;
}

void DroneSelectionButton::SetIsLocked(bool value) { PreferenceStore::current().SetInt(Key(), value ? 1 : 0); }

void DroneSelectionButton::Select() {
    // Only an unlocked drone can be selected; its select button shows while it is locked too.
    if (IsLocked()) return;
    isSelected = true;
    UpdateUI();
    if (OnSelect) OnSelect(Ref<DroneSelectionButton>(this));
}

void DroneSelectionButton::DeSelect() {
    isSelected = false;
    UpdateUI();
}

void DroneSelectionButton::UpdateUI() {
    unlockWithAdBtn->gameObject().SetActive(IsLocked());
    selectionText->text = isSelected ? "SELECTED" : "SELECT";
    selectBtn->gameObject().SetActive(!isSelected);
}

void DroneSelectionButton::OnClickUnlockWithAdBtn() {
    if (unlockForFree) {
        SetIsLocked(false);
        Select();
        return;
    }
    // Without an ads instance the press does nothing and the drone stays locked.
    if (CustomAdsScript::Instance)
        CustomAdsScript::Instance->ShowRewardedVideo("Drone_" + std::to_string(index) + "_Unlock",
                                                     {*this, [this] { UnlockWithAdBtn_Progress(); }});
}

void DroneSelectionButton::UnlockWithAdBtn_Progress() {
    // The unlock and the selection of the unlocked drone are one durable step.
    auto batch = PreferenceStore::current().Begin();
    // The lock has to go first, because Select() returns at once on a locked drone.
    SetIsLocked(false);
    Select();
    batch.Commit();
    if (unlockSound) unlockSound->Play();
    if (unlockPulse->HasClip("Unlocked")) unlockPulse->Play("Unlocked");
}
