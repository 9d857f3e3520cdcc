#pragma once
// AdsFramework: builds the ad side of the framework under the framework's root (FrameworkScene):
//
//   QuillfenMediation/AdsManager           AdsManager with the banner layout; the SDK manager's adsManager
//   QuillfenMediation/AdMobAds             AdMobAds with the AdMob identifiers, and its AdmobEventListener
//   QuillfenMediation/MaxAds               MaxAds with the MAX SDK key and identifiers
//
// and gives the SDK manager the start-up ad request order and the plug-in sequence its bound on plug-ins
// that never answer. Configure (content/sdk/ads.json) comes before the splash is built; without it
// the shipped file is read.

#include "scenes/AdsContent.h"

class GameObject;
class SDKManager;
class UIManager;
class PluginsInitializerScript;

class AdsFramework {
public:
    static void Configure(AdsContent content);
    static void Build(GameObject& root, SDKManager& sdk, PluginsInitializerScript& plugins);
    // Gives each screen of the UI scene its banner layout (screenBanners): shown when the screen opens.
    static void PlaceScreenBanners(UIManager& ui);
};
