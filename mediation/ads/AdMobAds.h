#pragma once
// AdMobAds: drives the AdMob SDK directly. It starts the SDK, builds the requests, loads, shows, hides
// and destroys the simple banner, the square banner, the interstitial, the rewarded video and the
// app-open ad, and decides when an app-open ad may be shown. Every SDK answer goes to its
// AdmobEventListener, which records load states, retries failed loads and grants rewards.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/sdk/AdMobSdk.h"

class AdmobEventListener;

class AdMobAds : public Behaviour {
public:
    static bool SqaureBannerIsShowing;
    static bool SimpleBannerIsShowing;
    static std::string outputMessage;
    static void OutputMessage(const std::string& message) { outputMessage = message; }
    // The request keyword of every request but the app-open one.
    static constexpr const char* Keyword = "racing game";
    // UTC now; tests replace it to move the app-open ad's age.
    static std::function<std::chrono::system_clock::time_point()> UtcNow;

    Ref<AdmobEventListener> admobEventListener;
    AuthoredReferences Authored() const override { return {{"admobEventListener", admobEventListener}}; }
    std::string AdmobAppId;
    std::string AdmobAppOpenId;
    std::string AdmobNativeAdsId;
    std::string AdmobBannerId;
    std::string AdmobSquareBannerId;
    std::string AdmobInterstitialId;
    std::string AdmobRewardedId;
    std::shared_ptr<AdMobBannerView> bannerView;
    AdMobAdPosition simplebanneradposition = AdMobAdPosition::Bottom;
    std::shared_ptr<AdMobBannerView> sqaurebannerView;
    AdMobAdPosition sqaurebanneradposition = AdMobAdPosition::Top;
    std::shared_ptr<AdMobInterstitialAd> interstitial;
    std::shared_ptr<AdMobRewardedAd> rewardBasedVideo;
    std::shared_ptr<AdMobAppOpenAd> request_appOpenAd;
    AdMobRequest request_Inter;
    AdMobRequest request_Banner;
    AdMobRequest request_Banner2;
    bool isShowingAd = false;
    std::chrono::system_clock::time_point loadTime;

    void InitializeAdmob();
    void SetAdIDs();
    void OnMobileSDKInitiazeComplete(AdMobInitStatus status);

    void RequestBanners();
    void RequestSqaureBanners();
    void ShowBanner(AdMobAdPosition adPosition);
    void ShowSquareBanner(AdMobAdPosition adPosition);
    void HideBanner();
    void HideSquareBanner();
    void HideBannerOnLoadedCallback();
    void HideSqaureBannerOnLoadedCallBack();
    void DestroyBanner();
    void DetroySqaureBanner();
    bool IsBannerLoaded() const { return bannerView != nullptr; }
    bool IsSqaureBannerLoaded() const { return sqaurebannerView != nullptr; }

    void RequestInterstitial();
    void ShowInterstitial();
    bool IsInterstitialLoaded() const;
    void DestroyIntersitial();

    void RequestRewardBasedVideo();
    void ShowRewardBasedVideo();
    bool IsVideoLoaded() const;
    void DestroyRewardedAd();

    void LoadOpenAd();
    void ShowOpenAd();
    bool IsAdAvailable() const;
    void DestroyAppOpenAd();

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    // Review mode or a device below the memory gate: shows do nothing.
    static bool ShowBlocked();
    // AdMob has not started: loads do nothing.
    static bool LoadBlocked();
    AdMobSdk& Sdk() const;
    // Hides or destroys one of the two banner views and clears the flag that says it shows; `call` names
    // the operation in the error event of a view that throws.
    static void HideView(AdMobBannerView* view, bool& showing, const char* call);
    static void DestroyView(std::shared_ptr<AdMobBannerView>& view, bool& showing);
};
