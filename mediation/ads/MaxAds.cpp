/*
 * Drives the MAX SDK: it starts the SDK, subscribes to its events, loads and shows ads, and hands
 * a show request to the AdMob adapter when MAX has not started or has no ad ready. Events write
 * each format's outcome to the load-state board, and the banner shows read it back from there,
 * whereas full-screen shows ask the SDK directly. Failed full-screen loads are tried again after a
 * growing delay, and a closed ad triggers the next load. For rewarded videos, the show and its
 * events move the waiting callbacks on the board forward until the delayed GiveReward runs them.
 */
#include "mediation/ads/MaxAds.h"

#include <exception>
#include <utility>

#include "mediation/ads/AdMobAds.h"
#include "mediation/ads/AdmobEventListener.h"
#include "mediation/ads/AdsManager.h"
#include "mediation/ads/CustomAdsScript.h"
#include "mediation/analytics/AnalyticsManager.h"
#include "mediation/startup/PluginsInitializerScript.h"
#include "mediation/startup/Print.h"
#include "mediation/startup/SDKManager.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/FirebaseAnalytics.h"

// The first component to wake keeps this slot for as long as it exists; Awake does not replace it.
Ref<MaxAds> MaxAds::Instance;
// These two flags are static, so they are shared by all instances. A show sets its flag and a hide
// clears it, which keeps a repeated call from reaching the SDK again.
bool MaxAds::SqaureBannerIsShowing = false;
bool MaxAds::SimpleBannerIsShowing = false;

namespace {

// The board is looked up anew on each call, so a manager that appears or goes away later is taken
// into account.
Ref<AdsManager> Board() { return SDKManager::Instance ? SDKManager::Instance->adsManager : Ref<AdsManager>(); }

// The pointer to member lets one helper write whichever board field the caller names. Without a
// board the write is dropped.
void SetState(AdCallBack AdsManager::*field, AdCallBack value) {
    if (auto board = Board()) (*board).*field = value;
}

// None stands in for a missing board, so the banner shows then treat their ad as not loaded.
AdCallBack State(AdCallBack AdsManager::*field) {
    auto board = Board();
    return board ? (*board).*field : AdCallBack::None;
}

Ref<AdMobAds> AdMob() {
    auto board = Board();
    return board ? board->AdmobManager : Ref<AdMobAds>();
}

void ReportError(const std::string& text) {
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->SendErrorsEvent(text);
}

void Log(std::vector<std::string> pieces) {
    pieces.insert(pieces.begin(), Print::ADCallBackTag);
    Print::Message(pieces);
}

}  // namespace

void MaxAds::Awake() {
    if (!Instance) Instance = this;
    // Invoke and Retry name their target by string, so each delayed step has to be registered here
    // under exactly the text used there.
    Operation("InitializeInterstitialAds", [this] { InitializeInterstitialAds(); });
    Operation("InitializeRewardedAds", [this] { InitializeRewardedAds(); });
    Operation("LoadInterstitial", [this] { LoadInterstitial(); });
    Operation("LoadRewardedAd", [this] { LoadRewardedAd(); });
    Operation("LoadRewardedInterstitialAd", [this] { LoadRewardedInterstitialAd(); });
    Operation("GiveReward", [this] { GiveReward(); });
    Operation("DisableAdsShowingBool", [this] { DisableAdsShowingBool(); });
}

MaxSdk& MaxAds::Sdk() const { return MaxSdk::current(); }

// InProgress and Failed both count as not started. Shows then fall through to AdMob, and
// interstitial and rewarded loads are not sent.
bool MaxAds::Started() {
    auto sdk = SDKManager::Instance;
    return sdk && sdk->pluginsInitializerScript->MaxMediationIsInitialized == InitializationProcess::Successfull;
}

// Without an SDK manager the device check is skipped and review mode reads false, so nothing is
// blocked here; such a show then finds MAX not started.
bool MaxAds::ShowBlocked() {
    return AdsManager::ReviewMode() || (SDKManager::Instance && !SDKManager::Instance->IsDeviceValid());
}

// The counter is raised before the delay is worked out: the first failure waits 2 s, the second 4
// s, the sixth 64 s, and later ones stay at 64 s. The format's loaded event sets the counter back
// to 0.
float MaxAds::Retry(int& counter, const char* operation) {
    counter += 1;
    const float delay = AdmobEventListener::RetryDelay(counter);
    Invoke(operation, delay);
    return delay;
}

// ---- start-up ----

void MaxAds::InitializeMaxMediation() {
    auto sdk = SDKManager::Instance;
    auto state = [&](InitializationProcess p) {
        if (sdk) sdk->pluginsInitializerScript->MaxMediationIsInitialized = p;
    };
    state(InitializationProcess::InProgress);
    // The handlers hold a Ref and test it first, so an event that arrives after this component is
    // gone does nothing.
    Ref<MaxAds> self(this);
    // Subscribed before InitializeSdk is called, so that an answer arriving at once is still
    // heard.
    Sdk().OnSdkInitializedEvent += [self](MaxSdkConfiguration) {
        if (!self) return;
        auto manager = SDKManager::Instance;
        if (manager) manager->pluginsInitializerScript->MaxMediationIsInitialized = InitializationProcess::Successfull;
        // The handlers are in place before the first load can be asked for: an answer to a load made
        // before them would go unheard and leave its request waiting for nothing.
        self->InitializeInterstitialAds();
        self->InitializeRewardedAds();
    };
    Sdk().SetSdkKey(MaxSdkKey);
    try {
        const std::string gadId = SDKManager::GetAndroidAdvertiserId();
        Print::Message({Print::AnalyticsCall, "gadId", gadId});
        // Test devices have to be named before the SDK is initialized. An empty identifier is left
        // out, because it would name no device.
        if (sdk && sdk->InTestingMode && !gadId.empty()) Sdk().SetTestDeviceAdvertisingIdentifiers({gadId});
        Sdk().InitializeSdk();
    } catch (const std::exception& e) {
        // Failed keeps Started() false, so later shows go to AdMob. Only errors derived from
        // std::exception are handled here; others pass on to the caller.
        state(InitializationProcess::Failed);
        ReportError(std::string("Error On MaxSdk.InitializeSdk: ") + e.what());
    }
}

void MaxAds::InitializeInterstitialAds() {
    // exchange returns the old value while setting the new one: the first call gets false and
    // subscribes, later calls get true and leave. This method is reached both from the initialized
    // event and as a named operation, and a double subscription would count each failed load twice
    // and schedule two retries.
    if (std::exchange(interstitialListening_, true)) return;  // subscribed once
    Ref<MaxAds> self(this);
    auto& e = Sdk().Interstitial;
    e.OnAdLoadedEvent += [self](std::string id, MaxSdkAdInfo i) { if (self) self->OnInterstitialLoadedEvent(id, i); };
    e.OnAdLoadFailedEvent += [self](std::string id, MaxErrorInfo r) { if (self) self->OnInterstitialFailedEvent(id, r); };
    e.OnAdDisplayFailedEvent += [self](std::string id, MaxErrorInfo r, MaxSdkAdInfo i) {
        if (self) self->InterstitialFailedToDisplayEvent(id, r, i);
    };
    e.OnAdHiddenEvent += [self](std::string id, MaxSdkAdInfo i) { if (self) self->OnInterstitialDismissedEvent(id, i); };
    e.OnAdRevenuePaidEvent += [self](std::string id, MaxSdkAdInfo i) {
        if (self) self->OnInterstitialRevenuePaidEvent(id, i);
    };
}

void MaxAds::InitializeRewardedAds() {
    // A second subscription would schedule GiveReward twice for a single reward.
    if (std::exchange(rewardedListening_, true)) return;  // subscribed once
    Ref<MaxAds> self(this);
    auto& e = Sdk().Rewarded;
    e.OnAdLoadedEvent += [self](std::string id, MaxSdkAdInfo i) { if (self) self->OnRewardedAdLoadedEvent(id, i); };
    e.OnAdLoadFailedEvent += [self](std::string id, MaxErrorInfo r) { if (self) self->OnRewardedAdFailedEvent(id, r); };
    e.OnAdDisplayFailedEvent += [self](std::string id, MaxErrorInfo r, MaxSdkAdInfo i) {
        if (self) self->OnRewardedAdFailedToDisplayEvent(id, r, i);
    };
    e.OnAdDisplayedEvent += [self](std::string id, MaxSdkAdInfo i) { if (self) self->OnRewardedAdDisplayedEvent(id, i); };
    e.OnAdClickedEvent += [self](std::string id, MaxSdkAdInfo i) { if (self) self->OnRewardedAdClickedEvent(id, i); };
    e.OnAdHiddenEvent += [self](std::string id, MaxSdkAdInfo i) { if (self) self->OnRewardedAdDismissedEvent(id, i); };
    e.OnAdReceivedRewardEvent += [self](std::string id, MaxReward r, MaxSdkAdInfo i) {
        if (self) self->OnRewardedAdReceivedRewardEvent(id, r, i);
    };
    e.OnAdRevenuePaidEvent += [self](std::string id, MaxSdkAdInfo i) {
        if (self) self->OnRewardedAdRevenuePaidEvent(id, i);
    };
}

void MaxAds::InitializeRewardedInterstitialAds() {
    Ref<MaxAds> self(this);
    auto& e = Sdk().RewardedInterstitial;
    e.OnAdLoadedEvent += [self](std::string, MaxSdkAdInfo) {
        if (!self) return;
        Log({"MAX Rewarded interstitial ad loaded"});
        self->rewardedInterstitialRetryAttempt = 0;
    };
    e.OnAdLoadFailedEvent += [self](std::string, MaxErrorInfo r) {
        if (!self) return;
        self->Retry(self->rewardedInterstitialRetryAttempt, "LoadRewardedInterstitialAd");
        Log({"MAX Rewarded interstitial failed to load with error code", MaxErrorCodeName(r.Code)});
    };
    e.OnAdDisplayFailedEvent += [self](std::string, MaxErrorInfo r, MaxSdkAdInfo) {
        if (!self) return;
        Log({"MAX Rewarded interstitial failed to display with error code", MaxErrorCodeName(r.Code)});
        self->LoadRewardedInterstitialAd();
    };
    e.OnAdDisplayedEvent += [](std::string, MaxSdkAdInfo) { Log({"MAX Rewarded interstitial ad displayed"}); };
    e.OnAdClickedEvent += [](std::string, MaxSdkAdInfo) { Log({"MAX Rewarded interstitial ad clicked"}); };
    e.OnAdHiddenEvent += [self](std::string, MaxSdkAdInfo) {
        if (!self) return;
        Log({"MAX Rewarded interstitial ad dismissed"});
        self->LoadRewardedInterstitialAd();
    };
    e.OnAdReceivedRewardEvent += [](std::string, MaxReward, MaxSdkAdInfo) {
        Log({"MAX Rewarded interstitial received reward"});
    };
    e.OnAdRevenuePaidEvent += [self](std::string, MaxSdkAdInfo i) {
        if (!self) return;
        Log({"MAX Rewarded interstitial revenue paid"});
        // The false keeps this revenue from AnalyticsManager, so it reaches Firebase alone.
        self->RevenueReport(i, AdFormat::Rewarded, false);
    };
    // The first load comes after the subscriptions, so its answer finds the handlers in place.
    LoadRewardedInterstitialAd();
}

// ---- loads and shows ----

void MaxAds::LoadInterstitial() {
    // Before MAX has started no request goes out and so no event will follow; the failure is
    // therefore written to the board directly.
    if (SDKManager::Instance && Started())
        Sdk().LoadInterstitial(InterstitialAdUnitId);
    else
        SetState(&AdsManager::MaxIntersitialCallBack, AdCallBack::Failed);
}

void MaxAds::LoadRewardedAd() {
    // The same rule as for interstitials: with no request sent, the board has to be told here.
    if (SDKManager::Instance && Started())
        Sdk().LoadRewardedAd(RewardedAdUnitId);
    else
        SetState(&AdsManager::MaxRewardedCallBack, AdCallBack::Failed);
}

void MaxAds::LoadRewardedInterstitialAd() { Sdk().LoadRewardedInterstitialAd(RewardedInterstitialAdUnitId); }

void MaxAds::ShowInterstitial() {
    if (ShowBlocked()) return;
    std::string fallback = "Max SDk is not ready calling admob for ad";
    if (Started()) {
        const bool ready = Sdk().IsInterstitialReady(InterstitialAdUnitId);
        Print::Message({Print::ADCallTag, "Max Intersitial", ready ? "True" : "False"});
        // The show call is counted whether or not an ad is ready. The impression below is counted
        // only on the path that shows one.
        if (AnalyticsManager::Instance) AnalyticsManager::Instance->SendAdsEvent(AdsType::Mediation, AdsCall::ShowCall);
        if (ready) {
            // Set before the SDK is called, so the flag is already up when the ad appears. The
            // dismissed and display-failed events schedule its clearing.
            SDKManager::IsAdShowing = true;
            Sdk().ShowInterstitial(InterstitialAdUnitId);
            if (AnalyticsManager::Instance)
                AnalyticsManager::Instance->SendAdsEvent(AdsType::Mediation, AdsCall::Impression);
            return;
        }
        fallback = "Max Intersitial is not ready calling admob for ad";
    }
    Print::Message({Print::ADCallTag, fallback});
    // Reached when MAX has not started or has no ad ready. IsAdShowing has not been touched on
    // this path.
    if (auto admob = AdMob()) admob->ShowInterstitial();
}

void MaxAds::ShowRewardedAd() {
    if (ShowBlocked()) return;
    std::string fallback = "MAX SDK is not ready calling admob ad";
    if (Started()) {
        const bool ready = Sdk().IsRewardedAdReady(RewardedAdUnitId);
        Print::Message({Print::ADCallTag, "MAX Rewarded Video", ready ? "True" : "False"});
        if (ready) {
            SDKManager::IsAdShowing = true;
            // The callbacks are bound before the video starts, so a reward or close event finds
            // them as Shown. On the AdMob path below they are handed over still as Asked.
            if (auto board = Board()) board->RewardedVideoShown();
            Sdk().ShowRewardedAd(RewardedAdUnitId);
            return;
        }
        fallback = "MAX Rewarded Video is not ready calling admob ad";
    }
    Print::Message({Print::ADCallTag, fallback});
    if (auto admob = AdMob()) admob->ShowRewardBasedVideo();
}

void MaxAds::ShowRewardedInterstitialAd() {
    if (Sdk().IsRewardedInterstitialAdReady(RewardedInterstitialAdUnitId))
        Sdk().ShowRewardedInterstitialAd(RewardedInterstitialAdUnitId);
}

bool MaxAds::IsInterstitialLoaded() const { return Sdk().IsInterstitialReady(InterstitialAdUnitId); }

// Started() is tested first, so the SDK is not asked about an ad before it has been initialized.
bool MaxAds::IsVideoLoaded() const { return Started() && Sdk().IsRewardedAdReady(RewardedAdUnitId); }

void MaxAds::GiveReward() {
    try {
        // A paid video restarts the interstitial countdown from the full AdTime.
        if (CustomAdsScript::Instance) CustomAdsScript::Instance->ResetAdTimer();
        // When a callback throws, control goes to the handler below and the analytics event for
        // this reward is not sent.
        if (auto board = Board()) board->RunVideoRewardCallBacks();
        if (AnalyticsManager::Instance && CustomAdsScript::Instance)
            AnalyticsManager::Instance->SendRewardedVideoEvent("max", CustomAdsScript::Instance->EventTextToSend);
    } catch (const std::exception& e) {
        // If a callback threw, the earned entries have already been taken out of the list, so this
        // clears the asked, shown and closed ones that remain.
        if (auto board = Board()) board->DropVideoRewardCallBacks();
        ReportError(std::string("GiveReward_Max : Message") + e.what() + " Stack Trace : ");
    }
}

void MaxAds::DisableAdsShowingBool() { SDKManager::IsAdShowing = false; }

// ---- interstitial and rewarded events ----

void MaxAds::OnInterstitialLoadedEvent(const std::string&, const MaxSdkAdInfo&) {
    SetState(&AdsManager::MaxIntersitialCallBack, AdCallBack::Loaded);
    Log({"MAX Interstitial loaded"});
    // With the counter back at 0, the next failure waits 2 s again instead of continuing the
    // longer delays.
    interstitialRetryAttempt = 0;
}

void MaxAds::OnInterstitialFailedEvent(const std::string&, const MaxErrorInfo& errorInfo) {
    SetState(&AdsManager::MaxIntersitialCallBack, AdCallBack::Failed);
    Log({"MAX Interstitial failed to load with error code", MaxErrorCodeName(errorInfo.Code)});
    // The board keeps showing Failed during the wait, until a later event or load attempt changes
    // it.
    Retry(interstitialRetryAttempt, "LoadInterstitial");
}

void MaxAds::InterstitialFailedToDisplayEvent(const std::string&, const MaxErrorInfo& errorInfo, const MaxSdkAdInfo&) {
    Log({"MAX Interstitial failed to display with error code: ", MaxErrorCodeName(errorInfo.Code)});
    // ShowInterstitial raised the showing flag before the SDK reported this failure, so it has to
    // be taken back here as well as after a normal close.
    Invoke("DisableAdsShowingBool", 1);
}

void MaxAds::OnInterstitialDismissedEvent(const std::string&, const MaxSdkAdInfo&) {
    Log({"MAX Interstitial dismissed"});
    // None is written before the new load is asked for. LoadInterstitial may itself write Failed
    // when MAX is not started, and the reverse order would overwrite that.
    SetState(&AdsManager::MaxIntersitialCallBack, AdCallBack::None);
    LoadInterstitial();
    Invoke("DisableAdsShowingBool", 1);
}

void MaxAds::OnInterstitialRevenuePaidEvent(const std::string&, const MaxSdkAdInfo& adInfo) {
    Log({"MAX Interstitial revenue paid"});
    RevenueReport(adInfo, AdFormat::Interstitial, true);
}

void MaxAds::OnRewardedAdLoadedEvent(const std::string&, const MaxSdkAdInfo&) {
    SetState(&AdsManager::MaxRewardedCallBack, AdCallBack::Loaded);
    Log({"MAX Rewarded Video loaded"});
    rewardedRetryAttempt = 0;
}

void MaxAds::OnRewardedAdFailedEvent(const std::string&, const MaxErrorInfo& errorInfo) {
    SetState(&AdsManager::MaxRewardedCallBack, AdCallBack::Failed);
    Retry(rewardedRetryAttempt, "LoadRewardedAd");
    Log({"MAX Rewarded Video failed to load with error code", MaxErrorCodeName(errorInfo.Code)});
}

void MaxAds::OnRewardedAdFailedToDisplayEvent(const std::string&, const MaxErrorInfo& errorInfo, const MaxSdkAdInfo&) {
    Log({"MAX Rewarded Video failed to display with error code", MaxErrorCodeName(errorInfo.Code)});
    // The callbacks were marked Shown before the SDK tried to display the video, so a failed
    // display has to move them on to Closed.
    if (auto board = Board()) board->RewardedVideoClosed();
    Invoke("DisableAdsShowingBool", 1);
}

void MaxAds::OnRewardedAdDisplayedEvent(const std::string&, const MaxSdkAdInfo&) { Log({"MAX Rewarded Video displayed"}); }
void MaxAds::OnRewardedAdClickedEvent(const std::string&, const MaxSdkAdInfo&) { Log({"MAX Rewarded Video clicked"}); }

void MaxAds::OnRewardedAdDismissedEvent(const std::string&, const MaxSdkAdInfo&) {
    Log({"MAX Rewarded Video dismissed"});
    // The entries are marked Closed rather than removed, so a reward report that comes after the
    // close can still pay them.
    if (auto board = Board()) board->RewardedVideoClosed();
    // As with interstitials, the reset to None comes before the load, which may write Failed to
    // the same field.
    SetState(&AdsManager::MaxRewardedCallBack, AdCallBack::None);
    LoadRewardedAd();
    Invoke("DisableAdsShowingBool", 1);
}

void MaxAds::OnRewardedAdReceivedRewardEvent(const std::string&, const MaxReward&, const MaxSdkAdInfo&) {
    Log({"MAX Rewarded Video received reward"});
    // The callbacks are marked at once, although they run half a second later. If the video closes
    // 0.2 s after this event, RewardedVideoClosed leaves the Earned entries alone and GiveReward
    // still finds them at 0.5 s.
    if (auto board = Board()) board->RewardedVideoEarned();
    // The close event schedules the same step, so a video that pays and then closes asks for it
    // twice.
    Invoke("DisableAdsShowingBool", 1);
    Invoke("GiveReward", 0.5f);
}

void MaxAds::OnRewardedAdRevenuePaidEvent(const std::string&, const MaxSdkAdInfo& adInfo) {
    Log({"MAX Rewarded Video revenue paid"});
    RevenueReport(adInfo, AdFormat::Rewarded, true);
}

// Firebase gets the SDK's own format text from adInfo, while AnalyticsManager gets the enum passed
// by the caller. The currency is a constant because MAX reports revenue in US dollars.
void MaxAds::RevenueReport(const MaxSdkAdInfo& adInfo, AdFormat format, bool toAnalyticsManager) {
    FirebaseAnalytics::current().LogEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                                            {"ad_source", adInfo.NetworkName},
                                                            {"ad_unit_name", adInfo.AdUnitIdentifier},
                                                            {"ad_format", adInfo.AdFormat},
                                                            {"value", adInfo.Revenue},
                                                            {"currency", "USD"}});
    if (toAnalyticsManager && AnalyticsManager::Instance)
        AnalyticsManager::Instance->PaidEventMediation({adInfo.Revenue, adInfo.NetworkName, adInfo.AdUnitIdentifier},
                                                       format);
}

// ---- banners ----

void MaxAds::InitializeBannerAds() {
    Ref<MaxAds> self(this);
    auto& e = Sdk().Banner;
    // Subscribed before CreateBanner, because creating the banner starts its first load and the
    // answer has to reach these handlers.
    e.OnAdLoadedEvent += [self](std::string id, MaxSdkAdInfo i) { if (self) self->OnBannerAdLoadedEvent(id, i); };
    e.OnAdLoadFailedEvent += [self](std::string id, MaxErrorInfo r) { if (self) self->OnBannerAdFailedEvent(id, r); };
    e.OnAdClickedEvent += [self](std::string id, MaxSdkAdInfo i) { if (self) self->OnBannerAdClickedEvent(id, i); };
    e.OnAdRevenuePaidEvent += [self](std::string id, MaxSdkAdInfo i) { if (self) self->OnBannerAdRevenuePaidEvent(id, i); };
    if (SDKManager::Instance && Started()) {
        Sdk().CreateBanner(BannerAdUnitId, MaxAdViewPosition::TopCenter);
        auto board = Board();
        if (board && board->SimpleBannerSize == BannerSize::Simple_320x50)
            Sdk().SetBannerWidth(BannerAdUnitId, 320);
        else
            Sdk().SetBannerExtraParameter(BannerAdUnitId, "adaptive_banner", "false");
    } else {
        // With no banner created no load event will come, so the failure is recorded here and
        // ShowBanner goes to AdMob while it stands.
        SetState(&AdsManager::MaxBannerCallBack, AdCallBack::Failed);
    }
    // Has an effect only if the shared flag still says that a banner is showing; otherwise
    // HideBanner returns at once.
    HideBanner();
}

void MaxAds::InitializeMRecAds() {
    Ref<MaxAds> self(this);
    auto& e = Sdk().MRec;
    e.OnAdLoadedEvent += [self](std::string id, MaxSdkAdInfo i) { if (self) self->OnMRecAdLoadedEvent(id, i); };
    e.OnAdLoadFailedEvent += [self](std::string id, MaxErrorInfo r) { if (self) self->OnMRecAdFailedEvent(id, r); };
    e.OnAdClickedEvent += [self](std::string id, MaxSdkAdInfo i) { if (self) self->OnMRecAdClickedEvent(id, i); };
    e.OnAdRevenuePaidEvent += [self](std::string id, MaxSdkAdInfo i) { if (self) self->OnMRecAdRevenuePaidEvent(id, i); };
    // The square banner follows the same rule as the simple one, with its own board field: create
    // it when MAX is started, otherwise record the failure at once.
    if (SDKManager::Instance && Started())
        Sdk().CreateMRec(MRecAdUnitId, MaxAdViewPosition::BottomCenter);
    else
        SetState(&AdsManager::MaxSquareBannerCallBack, AdCallBack::Failed);
    HideSquareBanner();
}

// Clearing the flag is also what lets a later ShowBanner bring the MAX banner up again.
void MaxAds::HideBanner() {
    if (!SimpleBannerIsShowing) return;
    SimpleBannerIsShowing = false;
    Sdk().HideBanner(BannerAdUnitId);
}

void MaxAds::HideSquareBanner() {
    if (!SqaureBannerIsShowing) return;
    SqaureBannerIsShowing = false;
    Sdk().HideMRec(MRecAdUnitId);
}

// There are three outcomes once MAX has started. Loaded and hidden: MAX shows its banner. Loaded
// and already showing: nothing happens. Any other state: AdMob is asked instead. Before MAX has
// started, the request goes to AdMob whatever the board says.
void MaxAds::ShowBanner(MaxAdViewPosition bannerPosition, BannerPosition adPosition) {
    if (ShowBlocked()) return;
    std::string fallback = "MAX SDK is not loaded calling admob banner";
    const AdCallBack state = State(&AdsManager::MaxBannerCallBack);
    if (Started()) {
        Print::Message({Print::ADCallTag, "MAX Banner", ToString(state)});
        if (!SimpleBannerIsShowing && state == AdCallBack::Loaded) {
            SimpleBannerIsShowing = true;
            Sdk().ShowBanner(BannerAdUnitId);
            auto board = Board();
            // Fixed coordinates from the board replace the requested position. The log line below
            // still names the requested one.
            if (board && board->UseSimpleBannerFixedPosition)
                Sdk().UpdateBannerPosition(BannerAdUnitId, board->SimpleBannerPosition.x, board->SimpleBannerPosition.y);
            else
                Sdk().UpdateBannerPosition(BannerAdUnitId, bannerPosition);
            Print::Message({Print::ADCallTag, "MAX Banner Position", MaxAdViewPositionName(bannerPosition)});
            return;
        }
        // The MAX banner is already on screen at this point. Without this return the code below
        // would ask AdMob for a second banner on top of it.
        if (state == AdCallBack::Loaded) return;
        fallback = "MAX Banner is not loaded calling admob banner";
    }
    Print::Message({Print::ADCallTag, fallback, SimpleBannerIsShowing ? "True" : "False", ToString(state)});
    // The cast relies on ConvertBannerPosition returning numbers that match AdMobAdPosition. The
    // second argument is false for the simple banner and true for the square one.
    if (auto admob = AdMob())
        admob->ShowBanner(static_cast<AdMobAdPosition>(SDKManager::ConvertBannerPosition(adPosition, false, false)));
}

// Works like ShowBanner but with its own flag, board field and fixed position, so the square and
// the simple banner can be on screen together. A position change for a square banner that is
// already showing is not applied, because that case returns early.
void MaxAds::ShowSquareBanner(MaxAdViewPosition MrecPosition, BannerPosition adPosition) {
    if (ShowBlocked()) return;
    std::string fallback = "MAX SDK is not loaded calling admob sqaure banner";
    const AdCallBack state = State(&AdsManager::MaxSquareBannerCallBack);
    if (Started()) {
        Print::Message({Print::ADCallTag, "MAX SqaureBanner", ToString(state)});
        if (!SqaureBannerIsShowing && state == AdCallBack::Loaded) {
            SqaureBannerIsShowing = true;
            Sdk().ShowMRec(MRecAdUnitId);
            auto board = Board();
            if (board && board->UseSqaureBannerFixPosition)
                Sdk().UpdateMRecPosition(MRecAdUnitId, board->SqaureBannerPosition.x, board->SqaureBannerPosition.y);
            else
                Sdk().UpdateMRecPosition(MRecAdUnitId, MrecPosition);
            Print::Message({Print::ADCallTag, "MAX SqaureBanner Position", MaxAdViewPositionName(MrecPosition)});
            return;
        }
        if (state == AdCallBack::Loaded) return;
        fallback = "MAX SqaureBanner is not loaded calling admob sqaure banner";
    }
    Print::Message({Print::ADCallTag, fallback});
    if (auto admob = AdMob())
        admob->ShowSquareBanner(static_cast<AdMobAdPosition>(SDKManager::ConvertBannerPosition(adPosition, true, false)));
}

void MaxAds::OnBannerAdLoadedEvent(const std::string&, const MaxSdkAdInfo&) {
    Log({"MAX Banner ad loaded"});
    // A loaded banner is not shown from here. The changed board state is what BannerHelperScript
    // notices in its Update, and it then asks for its layout again.
    SetState(&AdsManager::MaxBannerCallBack, AdCallBack::Loaded);
}

void MaxAds::OnBannerAdFailedEvent(const std::string&, const MaxErrorInfo& errorInfo) {
    Log({"MAX Banner failed to load with error code: ", MaxErrorCodeName(errorInfo.Code)});
    // No retry is scheduled for banners, unlike for full-screen ads. While the state is Failed,
    // ShowBanner turns to AdMob.
    SetState(&AdsManager::MaxBannerCallBack, AdCallBack::Failed);
}

void MaxAds::OnBannerAdClickedEvent(const std::string&, const MaxSdkAdInfo&) { Log({"MAX Banner clicked"}); }

void MaxAds::OnBannerAdRevenuePaidEvent(const std::string&, const MaxSdkAdInfo& adInfo) {
    Log({"MAX Banner revenue paid"});
    RevenueReport(adInfo, AdFormat::Banner, true);
}

void MaxAds::OnMRecAdLoadedEvent(const std::string&, const MaxSdkAdInfo&) {
    Log({"MAX SqaureBanner ad loaded"});
    // This field belongs to the states BannerHelperScript compares, so an open screen asks for its
    // layout again after this event too.
    SetState(&AdsManager::MaxSquareBannerCallBack, AdCallBack::Loaded);
}

void MaxAds::OnMRecAdFailedEvent(const std::string&, const MaxErrorInfo& errorInfo) {
    Log({"MAX SqaureBanner ad failed to load with error code", MaxErrorCodeName(errorInfo.Code)});
    // A failure that follows an earlier success overwrites Loaded, and the next square banner
    // request then goes to AdMob.
    SetState(&AdsManager::MaxSquareBannerCallBack, AdCallBack::Failed);
}

void MaxAds::OnMRecAdClickedEvent(const std::string&, const MaxSdkAdInfo&) { Log({"MAX SqaureBanner ad clicked"}); }

void MaxAds::OnMRecAdRevenuePaidEvent(const std::string&, const MaxSdkAdInfo& adInfo) {
    Log({"MAX SqaureBanner ad revenue paid"});
    // The separate format value lets analytics tell square banner revenue from that of the simple
    // banner.
    RevenueReport(adInfo, AdFormat::SqaureBanner, true);
}
