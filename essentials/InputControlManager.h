#pragma once
// InputControlManager: samples three named axes of the touch input every frame. Nothing reads the
// values (the racers are not steered); the setup and move handlers do nothing.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class InputControlManager : public Behaviour {
public:
    static Ref<InputControlManager> instance;

    bool Horizontal_IsInverse = true;
    std::string Horizontal = "Mouse X";
    std::string JoystickHorizontal = "Joystick Move X";
    std::string JoystickVertical = "Joystick Move Y";
    float Horizontal_RawValue = 0;
    float Vertical_RawValue = 0;  // never written
    float JoystickHorizontal_RawValue = 0;
    float JoystickVertical_RawValue = 0;

    void ControlsSetup() {}
    void OnLeftRight_Cf2Move(float /*Value*/) {}
    void OnJoystickMove(float /*Vertical_Value*/, float /*Horizontal_Value*/) {}

protected:
    void Awake() override;
    void Update() override;
};
