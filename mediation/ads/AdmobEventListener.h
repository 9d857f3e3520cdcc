#pragma once
// AdmobEventListener: receives every AdMob SDK callback for the ads AdMobAds loads and shows. It records
// each load's outcome on the load-state board, keeps a loaded full-screen ad in the adapter and
// subscribes to its events, retries failed loads after 2^min(6, n) seconds, reloads a full-screen ad
// after it closes, clears the "a full-screen ad is showing" flag 1 s after such an ad ends, grants
// rewards 0.5 s after the network reports them, and forwards paid events to analytics.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/sdk/AdMobSdk.h"

class AdMobAds;

class AdmobEventListener : public Behaviour {
public:
    Ref<AdMobAds> adMob;
    AuthoredReferences Authored() const override { return {{"adMob", adMob}}; }
    int appopenRetryAttempt = 0;
    int bannerRetryAttempt = 0;
    int sqaurebannerRetryAttempt = 0;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;

    // Simple banner.
    void HandleBannerLoaded();
    void HandleBannerFailedToLoad(const AdMobLoadError& error);
    void HandleBannerOpened();
    void HandleBannerClosed();
    void OnBannerPaidEvent(const AdMobAdValue& value);
    void HandleBannerLeftApplication();
    // Square banner.
    void HandleSqaureBannerLoaded();
    void HandleSqaureBannerFailedToLoad(const AdMobLoadError& error);
    void HandleSqaureBannerOpened();
    void HandleSqaureBannerClosed();
    void OnSqaureBannerPaidEvent(const AdMobAdValue& value);
    void HandleSqaureBannerLeftApplication();
    // Interstitial.
    void HandleInterstitialCallBack(std::shared_ptr<AdMobInterstitialAd> ad, const std::optional<AdMobLoadError>& error);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialOpenedFailed(const AdMobAdError& error);
    void OnIntersitialPaidEvent(const AdMobAdValue& value);
    void HandleInterstitialLeftApplication();
    // Rewarded video.
    void HandleRewardBasedVideoLoaded(std::shared_ptr<AdMobRewardedAd> ad, const std::optional<AdMobLoadError>& error);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();
    void HandleRewardBasedVideoOpenedFailed(const AdMobAdError& error);
    void OnRewardedPaidEvent(const AdMobAdValue& value);
    void HandleRewardBasedVideoRewarded(const AdMobReward& reward);
    void HandleRewardBasedVideoStarted();
    // App-open ad.
    void HandleApOpenLoaded(std::shared_ptr<AdMobAppOpenAd> ad, const std::optional<AdMobLoadError>& error);
    void HandleAppOpenClosedEvent();
    void HandleAppOpenFailedToOpenEvent(const AdMobAdError& error);
    void HandleAppOpenOpennedEvent();
    void HandleAdDidRecordImpression();
    void HandlePaidEvent(const AdMobAdValue& value);

    // Delayed operations.
    void GiveReward();
    void DisableAdsShowingBool();

    // The delay before the retry of a format's n-th failed load: 2^min(6, n) seconds.
    static float RetryDelay(int n);
    // The retry rule of a failed load: one more on `counter`, then `operation` after RetryDelay(counter).
    // Also used for a start-up request that timed out without an answer.
    float Retry(int& counter, const char* operation);  // returns the delay

protected:
    void Awake() override;

private:
    void ScheduleFlagReset() { Invoke("DisableAdsShowingBool", 1); }
    void RewardedEnded(bool fromLeftApplication);
};
