/*
 * Extends the start-up fixture with the ad components, wires them to each other and to the sdk,
 * and clears the static ad flags that outlive a single test. Construction ends with one engine
 * step but starts nothing, so a test can still change orders or fields before it calls Start().
 * RunToReady() then advances the clock until the facade reports ready, after which screen() and
 * device() show what the player would see.
 */
#pragma once
// The framework of FrameworkFixture with its ad side: AdsManager, AdMobAds with its listener and MaxAds,
// given valid identifiers and the shipped start-up request order. Start() runs the facade's
// StartMediationPlugin, as the splash does.

#include <string>

#include "mediation/ads/AdMobAds.h"
#include "mediation/ads/AdmobEventListener.h"
#include "mediation/ads/AdsManager.h"
#include "mediation/ads/MaxAds.h"
#include "platform/host/Device.h"
#include "platform/sdk/AdScreen.h"
#include "tests/mediation/startup/FrameworkFixture.h"

class AdsFixture : public FrameworkFixture {
public:
    explicit AdsFixture(const nlohmann::json& profile = nlohmann::json::object(),
                        std::map<std::string, std::string> server = {{"AdTime", "20"}, {"StartAdTime", "30"}})
        : FrameworkFixture(profile, false, std::move(server)) {
        // These flags are static, so a value left by an earlier test in the same process would
        // leak into this one.
        SDKManager::IsAdShowing = false;
        SDKManager::AppOpenShownOnMainMenu = false;
        AdMobAds::SimpleBannerIsShowing = AdMobAds::SqaureBannerIsShowing = false;
        MaxAds::SimpleBannerIsShowing = MaxAds::SqaureBannerIsShowing = false;
        MaxAds::Instance = nullptr;
        GameObject& root = sdk->gameObject();
        ads = &root.AddComponent<AdsManager>();
        admob = &root.AddComponent<AdMobAds>();
        listener = &root.AddComponent<AdmobEventListener>();
        max = &root.AddComponent<MaxAds>();
        ads->AdmobManager = admob;
        ads->maxAds = max;
        admob->admobEventListener = listener;
        listener->adMob = admob;
        admob->AdmobAppOpenId = "ca-app-pub-1/1";
        admob->AdmobBannerId = "ca-app-pub-1/2";
        admob->AdmobSquareBannerId = "ca-app-pub-1/3";
        admob->AdmobInterstitialId = "ca-app-pub-1/4";
        admob->AdmobRewardedId = "ca-app-pub-1/5";
        max->InterstitialAdUnitId = "00000000000000a1";
        max->RewardedAdUnitId = "00000000000000a2";
        max->BannerAdUnitId = "00000000000000a3";
        max->MRecAdUnitId = "00000000000000a4";
        sdk->adsManager = ads;
        // A test that wants only its own loads clears this list before Start().
        sdk->adsOrderScriptable.AdsCallingOrder = {"MaxBanner",         "AdmobBanner",       "MaxSqaureBanner",
                                                   "AdmobSqaureBanner", "AdmobIntersitial",  "MaxIntersitial",
                                                   "MaxRewardedVideo",  "AdmobRewardedVideo"};
        plugins->PluginOrder = {PluginsInUse::Max,    PluginsInUse::Admob,    PluginsInUse::GA,
                                PluginsInUse::Adjust, PluginsInUse::Firebase, PluginsInUse::GDPR};
        // The references, ids and orders must be in place before this step, so that a component
        // running its frame finds them set.
        engine.Step();
    }

    void Start() { facade->StartMediationPlugin(); }
    // Runs until start-up is complete and the splash may go on; false after `bound` seconds.
    bool RunToReady(double bound = 120) {
        // The facade returns a predicate, not a value; RunUntil evaluates it again as time
        // advances, while Ready() evaluates it once.
        auto ready = facade->IsPluginInitialized();
        return engine.RunUntil(ready, bound);
    }
    bool Ready() { return facade->IsPluginInitialized()(); }
    AdScreen& screen() { return AdScreen::current(); }
    Device& device() { return Device::current(); }

    AdsManager* ads = nullptr;
    AdMobAds* admob = nullptr;
    AdmobEventListener* listener = nullptr;
    MaxAds* max = nullptr;
};
