/*
 * Carries loaded ad settings into live components. A single AdsContent is shared by the functions
 * here: Configure replaces it, and Build and PlaceScreenBanners load the shipped file if nothing
 * is there yet. Build creates the manager and the two network components under the root, links
 * them and copies the settings across. PlaceScreenBanners works on the UI's panels instead and
 * needs nothing from Build.
 */
#include "scenes/AdsFramework.h"

#include <optional>

#include "game/ui/UIManager.h"
#include "mediation/ads/AdMobAds.h"
#include "mediation/ads/AdmobEventListener.h"
#include "mediation/ads/AdsManager.h"
#include "mediation/ads/BannerHelperScript.h"
#include "mediation/ads/MaxAds.h"
#include "mediation/startup/PluginsInitializerScript.h"
#include "mediation/startup/SDKManager.h"
#include "platform/engine/GameObject.h"
#include "scenes/ContentLoader.h"

namespace {

std::optional<AdsContent>& Current() {
    // Created on first use and kept for the rest of the run, so a file loaded by one function is
    // reused by the other.
    static std::optional<AdsContent> content;
    return content;
}

}  // namespace

// Replaces the settings as a whole. Build assigns them once, so a call made after it does not
// update the components already built.
void AdsFramework::Configure(AdsContent content) { Current() = std::move(content); }

void AdsFramework::PlaceScreenBanners(UIManager& ui) {
    // Loading here as well lets this run before Build or without it. A load failure throws before
    // any panel is touched.
    if (!Current()) Current() = AdsContent::Load(ContentLoader::ContentDirectory() / "sdk" / "ads.json");
    // The keys must match AdsContent::ScreenNames, which limits what screenBanners may contain.
    const std::map<std::string, GameObject*> screens{{"MainMenu", ui.mainMenuPanel.get()},
                                                     {"Gameplay", ui.gameplayPanel.get()},
                                                     {"FillScreen", ui.FillPanal.get()},
                                                     {"LevelComplete", ui.levelCompletePanel.get()}};
    for (const auto& [name, layout] : Current()->screenBanners) {
        auto it = screens.find(name);
        // A panel that is not set is passed over, and the remaining screens still get their
        // layout. Screens without an entry in screenBanners get no helper.
        if (it == screens.end() || !it->second) continue;
        // The next screen sets its own layout as it opens, so closing one leaves the banners to it.
        auto& helper = it->second->AddComponent<BannerHelperScript>();
        helper.OnEnableBannerType = layout.type;
        helper.OnEnablebannerPosition = layout.position;
        helper.OnDisableCheck = false;
    }
}

void AdsFramework::Build(GameObject& root, SDKManager& sdk, PluginsInitializerScript& plugins) {
    if (!Current()) Current() = AdsContent::Load(ContentLoader::ContentDirectory() / "sdk" / "ads.json");
    // Refers to the shared settings rather than copying them.
    const AdsContent& c = *Current();

    auto& ads = GameObject::Create("AdsManager", &root.transform()).AddComponent<AdsManager>();
    GameObject& admobObject = GameObject::Create("AdMobAds", &root.transform());
    auto& admob = admobObject.AddComponent<AdMobAds>();
    // The listener sits on the same object as AdMobAds; the two are linked in both directions
    // below.
    auto& listener = admobObject.AddComponent<AdmobEventListener>();
    auto& max = GameObject::Create("MaxAds", &root.transform()).AddComponent<MaxAds>();

    ads.AdmobManager = admob;
    ads.maxAds = max;
    ads.SimpleBannerSize = c.simpleBannerAdaptive ? BannerSize::Adaptive : BannerSize::Simple_320x50;
    ads.UseSimpleBannerFixedPosition = c.useSimpleBannerFixedPosition;
    ads.SimpleBannerPosition = c.simpleBannerPosition;
    ads.UseSqaureBannerFixPosition = c.useSqaureBannerFixPosition;
    ads.SqaureBannerPosition = c.sqaureBannerPosition;
    // The setting holds only portrait or landscape, and landscape is always passed on as
    // LandscapeLeft.
    ads.AppOpenScreenOrientation = c.appOpenLandscape ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;

    admob.admobEventListener = listener;
    listener.adMob = admob;
    admob.AdmobAppId = c.admob.appId;
    admob.AdmobAppOpenId = c.admob.appOpen;
    admob.AdmobNativeAdsId = c.admob.native;
    admob.AdmobBannerId = c.admob.banner;
    admob.AdmobSquareBannerId = c.admob.squareBanner;
    admob.AdmobInterstitialId = c.admob.interstitial;
    admob.AdmobRewardedId = c.admob.rewarded;

    max.MaxSdkKey = c.max.sdkKey;
    max.InterstitialAdUnitId = c.max.interstitial;
    max.RewardedAdUnitId = c.max.rewarded;
    max.RewardedInterstitialAdUnitId = c.max.rewardedInterstitial;
    max.BannerAdUnitId = c.max.banner;
    max.MRecAdUnitId = c.max.mrec;

    // The last step connects the new objects to the SDK manager and plug-in sequence supplied by
    // the caller.
    sdk.adsManager = ads;
    // The names are not checked here; AdsContent::Load has already refused unknown ones.
    sdk.adsOrderScriptable.AdsCallingOrder = c.adsCallingOrder;
    plugins.PluginAnswerTimeOut = c.pluginAnswerTimeOut;
}
