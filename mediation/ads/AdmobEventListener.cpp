/*
 * Turns the AdMob SDK's answers into board states, stored ads, delayed retries and rewards. A
 * successful full-screen load stores the ad in AdMobAds and attaches its events; a failed load
 * marks the board Failed and schedules the same request again. When a full-screen ad closes or
 * cannot open, its state returns to None and the next load starts at once. An earned reward is
 * first noted on the board and granted half a second later by GiveReward. Delayed calls go by
 * name, so Awake must register them before the first answer arrives.
 */
#include "mediation/ads/AdmobEventListener.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "mediation/ads/AdMobAds.h"
#include "mediation/ads/AdsManager.h"
#include "mediation/ads/CustomAdsScript.h"
#include "mediation/analytics/AnalyticsManager.h"
#include "mediation/startup/Print.h"
#include "mediation/startup/SDKManager.h"
#include "platform/engine/Engine.h"

namespace {

Ref<AdsManager> Board() { return SDKManager::Instance ? SDKManager::Instance->adsManager : Ref<AdsManager>(); }

// The member pointer lets one helper write any state field of the board. Without a board the write
// is dropped.
void SetState(AdCallBack AdsManager::*field, AdCallBack value) {
    if (auto board = Board()) (*board).*field = value;
}

// The amount is handed on in micros, millionths of a currency unit, without conversion: 1500000
// stands for 1.5.
void Paid(const AdMobAdValue& value, AdFormat format) {
    // A revenue report never stops the game, also without an analytics manager.
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->PaidEventAdmob({value.valueMicros, value.currencyCode}, format);
}

// Takes the list by value because the tag is inserted at the front of it.
void Log(std::vector<std::string> pieces) {
    pieces.insert(pieces.begin(), Print::ADCallBackTag);
    Print::Message(pieces);
}

void LogLoadError(const char* text, const AdMobLoadError& error) {
    Log({text, error.message, "Response", error.responseInfo, "Code", std::to_string(error.code)});
}

}  // namespace

void AdmobEventListener::Awake() {
    // Registers a request of AdMobAds under a name that Invoke can use. adMob is read when the
    // call runs, not here, so it may be assigned after Awake. AdLoadInspector looks for the same
    // names to see whether a retry is waiting.
    auto forward = [this](const char* name, void (AdMobAds::*op)()) {
        Operation(name, [this, op] { ((*adMob).*op)(); });
    };
    forward("RequestBanners", &AdMobAds::RequestBanners);
    forward("RequestSqaureBanners", &AdMobAds::RequestSqaureBanners);
    forward("RequestInterstitial", &AdMobAds::RequestInterstitial);
    forward("RequestRewardBasedVideo", &AdMobAds::RequestRewardBasedVideo);
    forward("LoadOpenAd", &AdMobAds::LoadOpenAd);
    Operation("GiveReward", [this] { GiveReward(); });
    Operation("DisableAdsShowingBool", [this] { DisableAdsShowingBool(); });
}

// The delay doubles with each attempt and stops growing at the sixth: 1 gives 2 s, 3 gives 8 s, 6
// gives 64 s, and 10 still gives 64 s.
float AdmobEventListener::RetryDelay(int n) { return std::pow(2.0f, static_cast<float>(std::min(6, n))); }

float AdmobEventListener::Retry(int& counter, const char* operation) {
    // Counted before the delay is computed, so the first retry waits 2 s and not 1 s.
    // AdLoadInspector computes the same delay from the stored counter and relies on this order.
    counter += 1;
    const float delay = RetryDelay(counter);
    Invoke(operation, delay);
    return delay;
}

// ---- simple banner ----

void AdmobEventListener::HandleBannerLoaded() {
    Log({"Admob Banner Loaded event received"});
    SetState(&AdsManager::AdmobBannerCallBack, AdCallBack::Loaded);
    // Keeps a freshly loaded banner off the screen and clears its showing flag, so ShowBanner can
    // act on it.
    adMob->HideBannerOnLoadedCallback();
}

void AdmobEventListener::HandleBannerFailedToLoad(const AdMobLoadError& error) {
    SetState(&AdsManager::AdmobBannerCallBack, AdCallBack::Failed);
    // RequestBanners builds a new view on each retry, so the failed one is destroyed then and not
    // here.
    Retry(bannerRetryAttempt, "RequestBanners");
    LogLoadError("Admob Banner Low Failed To Load", error);
}

void AdmobEventListener::HandleBannerOpened() { Log({"Admob Banner Opened event received"}); }
void AdmobEventListener::HandleBannerClosed() { Log({"Admob Banner Closed event received"}); }
void AdmobEventListener::OnBannerPaidEvent(const AdMobAdValue& value) { Paid(value, AdFormat::Banner); }
void AdmobEventListener::HandleBannerLeftApplication() { Log({"Admob Banner LeftApplication event received"}); }

// ---- square banner ----

void AdmobEventListener::HandleSqaureBannerLoaded() {
    SetState(&AdsManager::AdmobSquareBannerCallBack, AdCallBack::Loaded);
    Log({"Admob Sqaure Banner Loaded event received"});
    // Same as for the simple banner: the loaded view stays hidden until ShowSquareBanner is
    // called.
    adMob->HideSqaureBannerOnLoadedCallBack();
}

void AdmobEventListener::HandleSqaureBannerFailedToLoad(const AdMobLoadError& error) {
    SetState(&AdsManager::AdmobSquareBannerCallBack, AdCallBack::Failed);
    // The square banner has its own counter, so failures of the simple banner do not lengthen its
    // wait.
    Retry(sqaurebannerRetryAttempt, "RequestSqaureBanners");
    LogLoadError("Admob Sqaure Banner Low Failed To Load", error);
}

void AdmobEventListener::HandleSqaureBannerOpened() { Log({"Admob Sqaure Banner Opened event received"}); }
void AdmobEventListener::HandleSqaureBannerClosed() { Log({"Admob Sqaure Banner Closed event received"}); }
void AdmobEventListener::OnSqaureBannerPaidEvent(const AdMobAdValue& value) { Paid(value, AdFormat::SqaureBanner); }
void AdmobEventListener::HandleSqaureBannerLeftApplication() {
    Log({"Admob Sqaure Banner LeftApplication event received"});
}

// ---- interstitial ----

void AdmobEventListener::HandleInterstitialCallBack(std::shared_ptr<AdMobInterstitialAd> ad,
                                                    const std::optional<AdMobLoadError>& error) {
    // A missing ad counts as a failure even without an error, and an error counts even if an ad
    // came with it.
    if (!ad || error) {
        SetState(&AdsManager::AdmobIntersitialCallBack, AdCallBack::Failed);
        Retry(interstitialRetryAttempt, "RequestInterstitial");
        // With no ad and no error there is nothing to unwrap, so a default error is logged.
        LogLoadError("Admob Interstitial Low Failed To Load", error.value_or(AdMobLoadError{}));
        return;
    }
    // From here on IsInterstitialLoaded and ShowInterstitial can see the ad. The events belong to
    // this one ad object, so they are attached anew after each load.
    adMob->interstitial = ad;
    Ref<AdmobEventListener> self(this);
    ad->OnAdFullScreenContentOpened += [self] { if (self) self->HandleInterstitialOpened(); };
    ad->OnAdFullScreenContentClosed += [self] { if (self) self->HandleInterstitialClosed(); };
    ad->OnAdFullScreenContentFailed += [self](AdMobAdError e) { if (self) self->HandleInterstitialOpenedFailed(e); };
    ad->OnAdPaid += [self](AdMobAdValue v) { if (self) self->OnIntersitialPaidEvent(v); };
    SetState(&AdsManager::AdmobIntersitialCallBack, AdCallBack::Loaded);
    Log({"Admob Interstitial Loaded event received"});
}

void AdmobEventListener::HandleInterstitialOpened() { Log({"Admob Interstitial Opened event received"}); }

void AdmobEventListener::HandleInterstitialClosed() {
    Log({"Admob Interstitial Closed event received"});
    ScheduleFlagReset();
    // Reset before the request, so that an answer that comes at once is not overwritten with None.
    SetState(&AdsManager::AdmobIntersitialCallBack, AdCallBack::None);
    // A shown interstitial is not used again; the request destroys it and loads the next one.
    adMob->RequestInterstitial();
}

void AdmobEventListener::HandleInterstitialOpenedFailed(const AdMobAdError& error) {
    Log({"Admob Interstitial Failed To Opened event received", error.message, "Code", std::to_string(error.code)});
    // An ad that cannot open gets the same clean-up as a closed one, because ShowInterstitial had
    // already set IsAdShowing before the failure was known.
    ScheduleFlagReset();
    SetState(&AdsManager::AdmobIntersitialCallBack, AdCallBack::None);
    adMob->RequestInterstitial();
}

void AdmobEventListener::OnIntersitialPaidEvent(const AdMobAdValue& value) { Paid(value, AdFormat::Interstitial); }
void AdmobEventListener::HandleInterstitialLeftApplication() {
    Log({"Admob Interstitial LeftApplication event received"});
}

// ---- rewarded video ----

void AdmobEventListener::HandleRewardBasedVideoLoaded(std::shared_ptr<AdMobRewardedAd> ad,
                                                      const std::optional<AdMobLoadError>& error) {
    // Same test as for the interstitial: either a missing ad or an error leads to the retry.
    if (!ad || error) {
        SetState(&AdsManager::AdmobRewardedCallBack, AdCallBack::Failed);
        Retry(rewardedRetryAttempt, "RequestRewardBasedVideo");
        LogLoadError("Admob Rewarded Video Low FailedToLoad event received with message",
                     error.value_or(AdMobLoadError{}));
        return;
    }
    // The reward itself is not among the events below; ShowRewardBasedVideo passes its handler to
    // Show.
    adMob->rewardBasedVideo = ad;
    Ref<AdmobEventListener> self(this);
    ad->OnAdFullScreenContentOpened += [self] { if (self) self->HandleRewardBasedVideoOpened(); };
    ad->OnAdFullScreenContentFailed += [self](AdMobAdError e) { if (self) self->HandleRewardBasedVideoOpenedFailed(e); };
    ad->OnAdFullScreenContentClosed += [self] { if (self) self->HandleRewardBasedVideoClosed(); };
    // Closing the video runs two handlers. This second one only writes a log entry; the state
    // change and the reload are in HandleRewardBasedVideoClosed.
    ad->OnAdFullScreenContentClosed += [self] { if (self) self->HandleRewardBasedVideoLeftApplication(); };
    ad->OnAdPaid += [self](AdMobAdValue v) { if (self) self->OnRewardedPaidEvent(v); };
    SetState(&AdsManager::AdmobRewardedCallBack, AdCallBack::Loaded);
    Log({"Admob Rewarded Video Loaded event received"});
}

void AdmobEventListener::HandleRewardBasedVideoOpened() { Log({"Admob Rewarded Video Opened event received"}); }

void AdmobEventListener::HandleRewardBasedVideoRewarded(const AdMobReward& reward) {
    Log({"Admob Rewarded Video Rewarded event received for ", std::to_string(reward.amount), reward.type});
    // The board learns at once that the reward was earned, while the grant follows in GiveReward
    // after 0.5 s. The amount and type are only logged; what the player gets is decided by the
    // board's callbacks.
    if (auto board = Board()) board->RewardedVideoEarned();
    Invoke("GiveReward", 0.5f);
    ScheduleFlagReset();
}

// Common end of a rewarded video, whether it was closed or failed to open. The argument is not
// used.
void AdmobEventListener::RewardedEnded(bool /*fromLeftApplication*/) {
    if (auto board = Board()) board->RewardedVideoClosed();
    // None has to be written before the new request, or it could wipe out the state set by a fast
    // answer.
    SetState(&AdsManager::AdmobRewardedCallBack, AdCallBack::None);
    adMob->RequestRewardBasedVideo();
    Log({"Admob Rewarded Video Closed event received"});
    ScheduleFlagReset();
}

void AdmobEventListener::HandleRewardBasedVideoClosed() { RewardedEnded(false); }
void AdmobEventListener::HandleRewardBasedVideoLeftApplication() {
    Log({"Admob Rewarded Video LeftApplication event received"});
}
// ShowRewardBasedVideo has already told the board about the show and set IsAdShowing, so a failed
// opening must undo both just as closing does.
void AdmobEventListener::HandleRewardBasedVideoOpenedFailed(const AdMobAdError& /*error*/) { RewardedEnded(false); }
void AdmobEventListener::OnRewardedPaidEvent(const AdMobAdValue& value) { Paid(value, AdFormat::Rewarded); }
void AdmobEventListener::HandleRewardBasedVideoStarted() { Log({"Admob Rewarded Video Started event received"}); }

void AdmobEventListener::GiveReward() {
    try {
        // The ad timer is reset before the callbacks run, so this happens even when one of them
        // throws.
        if (CustomAdsScript::Instance) CustomAdsScript::Instance->ResetAdTimer();
        if (auto board = Board()) board->RunVideoRewardCallBacks();
        // Sent after the callbacks, so a grant that throws produces an error event and no rewarded
        // event.
        if (AnalyticsManager::Instance && CustomAdsScript::Instance)
            AnalyticsManager::Instance->SendRewardedVideoEvent("admob", CustomAdsScript::Instance->EventTextToSend);
    } catch (const std::exception& e) {
        // After a failed grant the board is told to drop the callbacks; they are not retried from
        // here.
        if (auto board = Board()) board->DropVideoRewardCallBacks();
        if (AnalyticsManager::Instance)
            AnalyticsManager::Instance->SendErrorsEvent(std::string("GiveReward_Admob : Message") + e.what() +
                                                        " Stack Trace : ");
    }
}

// Ends the period in which OnApplicationPause holds back the app-open ad. It is registered as a
// named operation, so it can also run after a delay.
void AdmobEventListener::DisableAdsShowingBool() { SDKManager::IsAdShowing = false; }

// ---- app-open ad ----

void AdmobEventListener::HandleApOpenLoaded(std::shared_ptr<AdMobAppOpenAd> ad,
                                            const std::optional<AdMobLoadError>& error) {
    if (!ad || error) {
        SetState(&AdsManager::AppOpenCallBack, AdCallBack::Failed);
        // Retried through this listener's own LoadOpenAd operation. AdMobAds registers the same
        // name for itself, but uses it for the first load after start-up.
        Retry(appopenRetryAttempt, "LoadOpenAd");
        // Both conditions are checked separately, so the log can show a missing ad, an error or
        // both.
        if (!ad) Log({"Admob AppOpen ad is null"});
        if (error) Log({"Admob AppOpen error is not null", error->message});
        return;
    }
    adMob->request_appOpenAd = ad;
    Ref<AdmobEventListener> self(this);
    ad->OnAdFullScreenContentClosed += [self] { if (self) self->HandleAppOpenClosedEvent(); };
    ad->OnAdFullScreenContentFailed += [self](AdMobAdError e) { if (self) self->HandleAppOpenFailedToOpenEvent(e); };
    ad->OnAdFullScreenContentOpened += [self] { if (self) self->HandleAppOpenOpennedEvent(); };
    ad->OnAdImpressionRecorded += [self] { if (self) self->HandleAdDidRecordImpression(); };
    ad->OnAdPaid += [self](AdMobAdValue v) { if (self) self->HandlePaidEvent(v); };
    Log({"Admob AppOpen Loaded"});
    SetState(&AdsManager::AppOpenCallBack, AdCallBack::Loaded);
    // Starts the ad's four-hour life, which IsAdAvailable measures with the same clock.
    adMob->loadTime = AdMobAds::UtcNow();
}

void AdmobEventListener::HandleAppOpenClosedEvent() {
    SetState(&AdsManager::AppOpenCallBack, AdCallBack::None);
    Log({"Admob AppOpen Closed"});
    // Emptied before LoadOpenAd, so the destroy step in that method finds nothing to do.
    adMob->request_appOpenAd.reset();
    // Cleared even if the reload is blocked; left true, it would make ShowOpenAd refuse every
    // later ad.
    adMob->isShowingAd = false;
    adMob->LoadOpenAd();
}

void AdmobEventListener::HandleAppOpenFailedToOpenEvent(const AdMobAdError& error) {
    Log({"Admob AppOpen Failed to present the ad", error.message});
    SetState(&AdsManager::AppOpenCallBack, AdCallBack::None);
    // An ad that failed to open is dropped and replaced, as after a normal close, so the next
    // resume does not try it again.
    adMob->request_appOpenAd.reset();
    adMob->isShowingAd = false;
    adMob->LoadOpenAd();
}

void AdmobEventListener::HandleAppOpenOpennedEvent() {
    Log({"Admob AppOpen Displayed"});
    // Set on the SDK's opened event, so it means that the ad is really on screen and not merely
    // that Show was called.
    adMob->isShowingAd = true;
}

void AdmobEventListener::HandleAdDidRecordImpression() { Log({"Admob AppOpen Recorded ad impression"}); }

void AdmobEventListener::HandlePaidEvent(const AdMobAdValue& value) {
    // Unlike the other paid handlers, this one also logs the currency and the raw micros before
    // passing the value on.
    Log({"Admob AppOpen Received paid event.", value.currencyCode, std::to_string(value.valueMicros)});
    Paid(value, AdFormat::AppOpen);
}
