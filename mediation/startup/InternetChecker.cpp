/*
 * Raises the no-internet dialogue through SDKManager, with DialogueIsOpened keeping repeated calls
 * from stacking a second one until OK is pressed.
 */
#include "mediation/startup/InternetChecker.h"

#include "mediation/startup/SDKManager.h"
#include "platform/engine/Engine.h"
#include "platform/host/Device.h"

void InternetChecker::Start() {
    if (SDKManager::Instance) SDKManager::Instance->StartCheckingInternetConnection = false;
    LastCheckedTime = static_cast<float>(Engine::current().time());
    DialogueIsOpened = false;
}

void InternetChecker::InternetConnectivity() {
    if (Device::current().internetReachability() != NetworkReachability::NotReachable || DialogueIsOpened) return;
    if (!SDKManager::Instance) return;
    // The answer can come after this component is gone, so the callback tests its Ref before
    // calling back.
    SDKManager::Instance->ShowDialog([this, self = Ref<InternetChecker>(this)] {
        if (self) OnInternetOkButtonClicked();
    });
    DialogueIsOpened = true;
}

void InternetChecker::OnInternetOkButtonClicked() {
    if (SDKManager::Instance) SDKManager::Instance->OpenInternetSettings();
    DialogueIsOpened = false;
}
