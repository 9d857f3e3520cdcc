#pragma once
// MaxAds: drives the AppLovin MAX SDK: start-up, the MAX interstitial and rewarded video with their
// callbacks (load states, retries, reloads, rewards, revenue), the MAX banner and square banner, and
// the fall-back to the AdMob adapter whenever MAX has not started or has no ad ready when one is asked
// for. The rewarded interstitial is wired but nothing starts it.

#include <string>

#include "mediation/ads/AdsEnumerations.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/sdk/MaxSdk.h"

class MaxAds : public Behaviour {
public:
    static Ref<MaxAds> Instance;
    // Guards ShowSquareBanner and HideSquareBanner against repeating a request already made.
    static bool SqaureBannerIsShowing;
    static bool SimpleBannerIsShowing;

    // Must be filled in before InitializeMaxMediation, which hands it to the SDK.
    std::string MaxSdkKey;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string RewardedInterstitialAdUnitId = "ENTER_REWARD_INTER_AD_UNIT_ID_HERE";
    std::string BannerAdUnitId;
    std::string MRecAdUnitId = "ENTER_MREC_AD_UNIT_ID_HERE";
    // Load failures in a row, one counter per format; each sets the wait before that format's next
    // try.
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int rewardedInterstitialRetryAttempt = 0;

    void InitializeMaxMediation();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeRewardedInterstitialAds();
    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadRewardedInterstitialAd();
    void ShowInterstitial();
    void ShowRewardedAd();
    void ShowRewardedInterstitialAd();
    bool IsInterstitialLoaded() const;
    bool IsVideoLoaded() const;
    void GiveReward();
    void DisableAdsShowingBool();
    // The retry rule of a failed load (one more on `counter`, `operation` after the delay); also used for
    // a start-up request that timed out without an answer.
    float Retry(int& counter, const char* operation);  // returns the delay

    // Banners.
    void InitializeBannerAds();
    void InitializeMRecAds();
    void ShowBanner(MaxAdViewPosition bannerPosition, BannerPosition adPosition);
    void ShowSquareBanner(MaxAdViewPosition MrecPosition, BannerPosition adPosition);
    void HideBanner();
    void HideSquareBanner();

    // Handlers.
    void OnInterstitialLoadedEvent(const std::string& adUnitId, const MaxSdkAdInfo& adInfo);
    void OnInterstitialFailedEvent(const std::string& adUnitId, const MaxErrorInfo& errorInfo);
    // Called when a loaded ad could not be shown, unlike the failed handler above, which covers
    // loading.
    void InterstitialFailedToDisplayEvent(const std::string& adUnitId, const MaxErrorInfo& errorInfo,
                                          const MaxSdkAdInfo& adInfo);
    void OnInterstitialDismissedEvent(const std::string& adUnitId, const MaxSdkAdInfo& adInfo);
    void OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const MaxSdkAdInfo& adInfo);
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const MaxSdkAdInfo& adInfo);
    void OnRewardedAdFailedEvent(const std::string& adUnitId, const MaxErrorInfo& errorInfo);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const MaxErrorInfo& errorInfo,
                                          const MaxSdkAdInfo& adInfo);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const MaxSdkAdInfo& adInfo);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const MaxSdkAdInfo& adInfo);
    void OnRewardedAdDismissedEvent(const std::string& adUnitId, const MaxSdkAdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const MaxReward& reward,
                                         const MaxSdkAdInfo& adInfo);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const MaxSdkAdInfo& adInfo);
    void OnBannerAdLoadedEvent(const std::string& adUnitId, const MaxSdkAdInfo& adInfo);
    void OnBannerAdFailedEvent(const std::string& adUnitId, const MaxErrorInfo& errorInfo);
    void OnBannerAdClickedEvent(const std::string& adUnitId, const MaxSdkAdInfo& adInfo);
    void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const MaxSdkAdInfo& adInfo);
    void OnMRecAdLoadedEvent(const std::string& adUnitId, const MaxSdkAdInfo& adInfo);
    void OnMRecAdFailedEvent(const std::string& adUnitId, const MaxErrorInfo& errorInfo);
    void OnMRecAdClickedEvent(const std::string& adUnitId, const MaxSdkAdInfo& adInfo);
    void OnMRecAdRevenuePaidEvent(const std::string& adUnitId, const MaxSdkAdInfo& adInfo);

protected:
    void Awake() override;

private:
    static bool Started();
    static bool ShowBlocked();
    void RevenueReport(const MaxSdkAdInfo& adInfo, AdFormat format, bool toAnalyticsManager);
    MaxSdk& Sdk() const;
    bool interstitialListening_ = false;
    bool rewardedListening_ = false;
};
