#pragma once
// SDKManager: the hub of the framework. It holds the references to the framework's other components,
// and offers the time-out and ping factories and the device and Android services. The ad side
// (start-up preloading, the app-open decision, banner placement, the routing of show requests) is
// declared in the second half of the class.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/sdk/Adjust.h"

class PluginsInitializerScript;
class GDPRConsentHandler;
class FirebaseManager;
class Ping;

class SDKManager : public Behaviour {
public:
    static Ref<SDKManager> Instance;
    static bool IsAdShowing;
    static bool AppOpenShownOnMainMenu;

    // --- references, set by the scene builder
    Ref<PluginsInitializerScript> pluginsInitializerScript;
    Ref<GDPRConsentHandler> gDPRConsentHandler;
    Ref<FirebaseManager> firebaseManager;
    AdjustConfig adjust;  // the Adjust SDK's settings: app token, environment, log level

    // --- settings and state
    bool StartCheckingInternetConnection = false;
    int AdRequestTimeOutValue = 5;  // seconds, authored
    bool DeviceCheck = true;
    bool DeviceAbove2GB = true;
    bool InternetDialogue = true;  // no operation reads it
    bool InTestingMode = false;    // authored; the game's --testing flag

    // --- timers and connectivity
    static void StartRequestTimeOut(const std::string& timerName, int _time, std::function<void()> FinishedCallBack);
    static void CheckInternetPing(const std::string& name, std::function<void(bool, const Ping&)> callback);

    // --- device and Android services
    bool IsDeviceValid() const;
    bool IsDeviceAbove2GB() const;
    static void ShowToast(const std::string& message);
    void ShowDialog(std::function<void()> onOkClicked);
    void OpenInternetSettings();
    static std::string GetAndroidAdvertiserId();

    // Switches the SDKs' own logging (remote "ShowVerbose").
    void SetVerbose(bool value);

protected:
    void Awake() override;
};
