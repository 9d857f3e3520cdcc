#pragma once
// InternetChecker: shows the native no-internet dialogue when the device has no network. Nothing polls
// it: InternetConnectivity() is for the scene to call (for example from an event).

#include "platform/engine/Component.h"

class InternetChecker : public Behaviour {
public:
    float TimeCheckAterTime = 0;  // authored; not read
    float LastCheckedTime = 0;
    bool DialogueIsOpened = false;

    void InternetConnectivity();
    void OnInternetOkButtonClicked();

protected:
    void Start() override;
};
