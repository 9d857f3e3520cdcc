/*
 * Keeps the first switch to wake as the one current() returns; later ones leave it in place.
 * Whether the panel is open is read from its own active flag, so no second copy can disagree.
 */
#include "mediation/ads/TestPanelSwitch.h"

#include "mediation/startup/SDKManager.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"

namespace {

Ref<TestPanelSwitch>& Slot() {
    static Ref<TestPanelSwitch> slot;
    return slot;
}

}  // namespace

TestPanelSwitch* TestPanelSwitch::current() { return Slot().get(); }

void TestPanelSwitch::Awake() {
    if (!Slot()) Slot() = this;
}

void TestPanelSwitch::Open(bool open) { panel->SetActive(open); }

bool TestPanelSwitch::isOpen() const { return panel->activeSelf(); }

void TestPanelSwitch::Update() {
    if (SDKManager::Instance && SDKManager::Instance->InTestingMode && Input::current().GetKeyDown(KeyCode::F1))
        Open(!isOpen());
}
