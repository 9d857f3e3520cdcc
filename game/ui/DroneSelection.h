#pragma once
// DroneSelection: the drone panel. It lists the drones, one DroneSelectionButton each; exactly one
// unlocked drone is selected (drone 0 by default), the choice is stored and shown on the racer at once
// through the race controller's SetDrone. The panel is opened by the menu's drone button and closed by
// its own close button.

#include <vector>

#include "game/ui/DroneSelectionButton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class DroneSelection : public Behaviour {
public:
    static inline const std::string SelectedDroneIndexKey = "SelectedDroneIndex";

    // Set by the scene.
    std::vector<Ref<DroneSelectionButton>> droneSelectionButtons;
    AuthoredReferences Authored() const override { return {{"droneSelectionButtons", droneSelectionButtons}}; }
    Ref<DroneSelectionButton> selectedBtn;

    // The stored selection (default 0), as it is stored.
    static int SelectedDroneIndex();
    static void SetSelectedDroneIndex(int value);
    // The drone the stored selection stands for: the stored index when it names an unlocked drone of
    // this panel, otherwise the free drone (the first one marked free, else drone 0). A stored index can
    // point at a locked drone or past the list (a damaged value, or content with fewer drones).
    int SelectedDrone() const;

    DroneSelection();

    void InitializeDroneSelectionBtns();
    void OnSelectDrone(Ref<DroneSelectionButton> btn);
    void OnClickCloseDroneSelectionBtn();

protected:
    void Start() override;
};
