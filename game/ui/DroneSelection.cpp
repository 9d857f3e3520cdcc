/*
 * Keeps the drone panel's buttons, the stored index and the racer's drone in step. Start wires
 * each button's OnSelect to OnSelectDrone and selects the starting drone through the same path a
 * press takes: Select on the button, then OnSelectDrone, which deselects the previous button,
 * stores the index and calls SetDrone.
 */
#include "game/ui/DroneSelection.h"

#include "game/race/RunnerControllerManager.h"
#include "game/ui/UIManager.h"
#include "platform/engine/Queries.h"
#include "platform/store/PreferenceStore.h"

namespace {
std::string Unlocked(UIManager& ui) {
    std::string list;
    for (const auto& button : ui.droneSelection->droneSelectionButtons)
        if (!button->IsLocked()) list += (list.empty() ? "" : ",") + std::to_string(button->index);
    return list.empty() ? "none" : list;
}
// "drone-selected" gives the raw stored number, which can differ from the drone SelectedDrone()
// falls back to.
const Queries::Registration readers{
    {"drone-selected", Queries::Value([] { return DroneSelection::SelectedDroneIndex(); })},
    {"drones-unlocked", Queries::Of(UIManager::Instance, "drone panel", Unlocked)},
};
}  // namespace

DroneSelection::DroneSelection() {
    Operation("OnClickCloseDroneSelectionBtn", [this] { OnClickCloseDroneSelectionBtn(); });
}

int DroneSelection::SelectedDroneIndex() { return PreferenceStore::current().GetInt(SelectedDroneIndexKey, 0); }

void DroneSelection::SetSelectedDroneIndex(int value) {
    PreferenceStore::current().SetInt(SelectedDroneIndexKey, value);
}

int DroneSelection::SelectedDrone() const {
    const int stored = SelectedDroneIndex();
    int free = -1;
    for (const Ref<DroneSelectionButton>& button : droneSelectionButtons) {
        if (!button) continue;
        if (button->index == stored && !button->IsLocked()) return stored;
        // Keeps the first free drone while the search for the stored one goes on. With 7 stored,
        // four drones 0 to 3 and only drone 1 marked free, the loop finds no match and 1 is
        // returned.
        if (free < 0 && button->unlockForFree) free = button->index;
    }
    return free < 0 ? 0 : free;
}

void DroneSelection::Start() { InitializeDroneSelectionBtns(); }

void DroneSelection::InitializeDroneSelectionBtns() {
    const int selected = SelectedDrone();
    for (const Ref<DroneSelectionButton>& button : droneSelectionButtons) {
        // Must be set before Select() below, which reports through it; otherwise selectedBtn would
        // stay empty and a fallback choice would not be stored.
        button->OnSelect = [self = Ref<DroneSelection>(this)](Ref<DroneSelectionButton> b) {
            if (self) self->OnSelectDrone(b);
        };
        if (button->index == selected)
            button->Select();
        else
            button->UpdateUI();
    }
}

void DroneSelection::OnSelectDrone(Ref<DroneSelectionButton> btn) {
    // The button has already marked itself selected, so deselecting it when it is chosen again
    // would undo that.
    if (selectedBtn && selectedBtn != btn) selectedBtn->DeSelect();
    selectedBtn = btn;
    if (btn) SetSelectedDroneIndex(btn->index);
    if (RunnerControllerManager::Instance) RunnerControllerManager::Instance->SetDrone();
}

void DroneSelection::OnClickCloseDroneSelectionBtn() { gameObject().SetActive(false); }
