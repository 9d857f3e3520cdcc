/*
 * Each frame copies three raw axis readings, looked up by their configurable names, into public
 * fields; the first instance to wake takes the shared slot.
 */
#include "essentials/InputControlManager.h"

#include "platform/input/Input.h"

Ref<InputControlManager> InputControlManager::instance;

void InputControlManager::Awake() {
    if (!instance) instance = this;
}

void InputControlManager::Update() {
    Input& input = Input::current();
    Horizontal_RawValue = input.GetAxisRaw(Horizontal);
    JoystickHorizontal_RawValue = input.GetAxisRaw(JoystickHorizontal);
    JoystickVertical_RawValue = input.GetAxisRaw(JoystickVertical);
}
