#include "mediation/startup/SDKManager.h"

#include <exception>

#include "mediation/startup/InternetConnectivity.h"
#include "mediation/startup/Print.h"
#include "mediation/startup/RequestTimeOut.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/Adjust.h"
#include "platform/sdk/GameAnalytics.h"

Ref<SDKManager> SDKManager::Instance;
bool SDKManager::IsAdShowing = false;
bool SDKManager::AppOpenShownOnMainMenu = false;

void SDKManager::Awake() {
    if (!Instance) Instance = this;
}

void SDKManager::StartRequestTimeOut(const std::string& timerName, int _time, std::function<void()> FinishedCallBack) {
    GameObject& go = GameObject::Create(timerName);
    go.AddComponent<RequestTimeOut>().StartTimer(_time, std::move(FinishedCallBack));
}

void SDKManager::CheckInternetPing(const std::string& name, std::function<void(bool, const Ping&)> callback) {
    GameObject& go = GameObject::Create(name);
    go.AddComponent<InternetConnectivity>().CheckInternetConnection(1, 120, std::move(callback));
}

bool SDKManager::IsDeviceValid() const {
    if (!DeviceCheck) return true;
    return Engine::current().Service<Device>().systemMemorySize() > 1024;
}

bool SDKManager::IsDeviceAbove2GB() const {
    return DeviceAbove2GB && Engine::current().Service<Device>().systemMemorySize() > 2048;
}

void SDKManager::ShowToast(const std::string& message) {
    try {
        Engine::current().Service<Device>().ShowToast(message);
    } catch (const std::exception& e) {
        Print::Message({Print::ErrorTag, "Toast", e.what()});
    }
}

void SDKManager::ShowDialog(std::function<void()> onOkClicked) {
    try {
        Device& device = Engine::current().Service<Device>();
        device.Pause();
        // The positive button's listener: the caller's OK action, then the activity resumes.
        device.ShowAlert("No Internet Connection", "No Internet Connection, Please Connect To Internet To Proceed", "OK",
                         [onOkClicked = std::move(onOkClicked)] {
                             if (onOkClicked) onOkClicked();
                             Engine::current().Service<Device>().Resume();
                         });
    } catch (const std::exception& e) {
        Print::Message({Print::ErrorTag, "Show Internet Dialogue", e.what()});
    }
}

void SDKManager::OpenInternetSettings() {
    try {
        Engine::current().Service<Device>().OpenWifiSettings();
    } catch (const std::exception& e) {
        Print::Message({Print::ErrorTag, "OpenInternetSettings", e.what()});
    }
}

std::string SDKManager::GetAndroidAdvertiserId() {
    try {
        return Engine::current().Service<Device>().AdvertisingId();
    } catch (const std::exception& e) {
        Print::Message({Print::ErrorTag, "GetAndroidAdvertiserId", e.what()});
        return "";
    }
}

void SDKManager::SetVerbose(bool value) {
    Engine& engine = Engine::current();
    GameAnalytics& ga = engine.Service<GameAnalytics>();
    ga.SetEnabledInfoLog(value);
    ga.SetEnabledVerboseLog(value);
    engine.Service<Adjust>().SetLogLevel(value ? AdjustLogLevel::Verbose : AdjustLogLevel::Suppress);
}
