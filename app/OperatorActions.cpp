/*
 * Passes the script's low-memory and test-panel commands on to the running game's handlers.
 */
#include "app/OperatorActions.h"

#include "mediation/ads/TestPanelSwitch.h"
#include "mediation/startup/SDKManager.h"
#include "platform/device/MemoryPressure.h"
#include "platform/engine/Engine.h"

bool OperatorActions::LowMemory(Engine& /*engine*/, std::string& error) {
    (void)error;
    MemoryPressure::current().RaiseLowMemory();
    return true;
}

bool OperatorActions::TestPanel(bool open, std::string& error) {
    TestPanelSwitch* panel = TestPanelSwitch::current();
    // The pointers are tested before the flag is read, so a missing one gives the error instead of
    // a null dereference.
    if (!panel || !SDKManager::Instance || !SDKManager::Instance->InTestingMode) {
        error = "the test panel is only in a testing build (--testing)";
        return false;
    }
    panel->Open(open);
    return true;
}
