#pragma once
// SDKManager: the hub of the framework. It holds the references to the framework's other components,
// and offers the time-out and ping factories and the device and Android services. The ad side
// (start-up preloading, the app-open decision, banner placement, the routing of show requests) is
// declared in the second half of the class.

#include <cstdint>
#include <functional>
#include <string>

#include "mediation/ads/AdsEnumerations.h"
#include "mediation/ads/AdsOrderScriptable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/sdk/Adjust.h"
#include "platform/sdk/MaxSdk.h"

class PluginsInitializerScript;
class GDPRConsentHandler;
class FirebaseManager;
class Ping;
class AdsManager;
class Transform;
class LoadingScript;
class GameObject;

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
    Ref<LoadingScript> loadingScript;  // the splash's loading text and bar; lives with the splash
    Ref<GameObject> gameStats;         // the stats overlay, active exactly in testing mode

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

    // ===== the ad side =====
    Ref<AdsManager> adsManager;              // the ad-source layer: adapters, load-state board, reward callbacks
    AdsOrderScriptable adsOrderScriptable;   // the start-up ad requests, in order
    AuthoredReferences Authored() const override {
        return {{"pluginsInitializerScript", pluginsInitializerScript},
                {"gDPRConsentHandler", gDPRConsentHandler},
                {"firebaseManager", firebaseManager},
                {"gameStats", gameStats},
                {"adsManager", adsManager}};
    }

    // Start-up: the plug-in sequence and the preloading chain, once per launch.
    void StartMediationPlugin();
    Routine StartLoadingAds();
    Routine StartRequestingAds();
    Routine RequestAdWrapper(std::string request);
    // Whether `request` names a start-up ad request of the table.
    static bool IsKnownAdRequest(const std::string& request);
    // The app-open decision at the end of start-up; `condition`: this is not the first launch.
    void AppOpenForMainMenu(bool condition);
    void AppOpenShown();

    // Show requests and queries (callers: AdsManager and the adapters' fall-backs).
    void ShowAppOpen();
    void ShowBanner(BannerType bannerType, BannerPosition adPosition, bool BannerOnBottomAndSqaureBannerOnTop);
    void SetBannerStatus(bool status, BannerPosition adPosition);
    void SetSquareBannerStatus(bool status, BannerPosition adPosition);
    void ShowBannerr(BannerPosition adPosition);
    void ShowSquareBanner(BannerPosition adPosition);
    static int ConvertBannerPosition(BannerPosition bannerPosition, bool IsSqaureBanner, bool IsMediationBanners);
    static MaxAdViewPosition MaxPosition(BannerPosition adPosition);
    void ShowInterstitial();
    void ShowAdmobInterstital();
    void ShowMediationAd();
    void ShowRewardedVideo();
    bool IsInterstitialLoaded() const;
    bool IsVideoLoaded() const;
    void ShowNativeAds(int ID, Transform* ParentOfNativeAd);
    void HideNativeAd(int ID);

protected:
    void Awake() override;
};
