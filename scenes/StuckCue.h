#pragma once
// StuckCue: says so at once when the player's form cannot pass the ground it is on (the ground is in the
// form's cannot-pass list): a pulsing no-entry sign over the racer, drawn over the scene like the
// marker, and a red cross on that form's button. It is feedback on what happens, on every level, not a
// hint of what to take: the other buttons are left alone. Both hide again as soon as the form or the
// ground changes, and for good once the race is over.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class GameObject;
class RunnerControllerManager;
class VehicleButtonData;

class StuckCue : public Behaviour {
public:
    Ref<RunnerControllerManager> race;
    Ref<GameObject> sign;  // over the racer; its scale pulses while shown
    struct ButtonCross {
        Ref<VehicleButtonData> button;
        Ref<GameObject> cross;
    };
    std::vector<ButtonCross> crosses;
    float pulseSpeed = 2.5f;  // pulses per second
    float pulseAmount = 0.15f;

    // Whether the player's current form cannot pass the ground it is on, in a race that is running.
    static bool Stuck(const RunnerControllerManager& race);
    bool shown() const { return shown_; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Show(bool stuck);
    bool shown_ = false;
};
