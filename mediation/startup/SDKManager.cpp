/*
 * Runs the start-up ad loads as a chain and passes show requests on to the network adapters.
 * StartMediationPlugin starts the plug-in sequence and StartLoadingAds side by side; when AdMob
 * and MAX have finished initializing, StartRequestingAds walks the authored names and runs one
 * RequestAdWrapper at a time. A static table ties a name to its load, its state field on the
 * AdsManager board and its retry. The board is the shared state: adapters' answers and time-out
 * callbacks meet there, and the waiting routines poll it. Banner, interstitial and rewarded calls
 * need adsManager and its adapters to be set.
 */
#include "mediation/startup/SDKManager.h"

#include <exception>

#include "mediation/ads/AdMobAds.h"
#include "mediation/ads/AdmobEventListener.h"
#include "mediation/ads/AdsManager.h"
#include "mediation/ads/CustomAdsScript.h"
#include "mediation/ads/MaxAds.h"
#include "mediation/analytics/AnalyticsManager.h"
#include "mediation/startup/InternetConnectivity.h"
#include "mediation/startup/PluginsInitializerScript.h"
#include "mediation/startup/Print.h"
#include "mediation/startup/RequestTimeOut.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/host/Device.h"
#include "platform/host/EventOutbox.h"
#include "platform/host/SdkHost.h"
#include "platform/sdk/Adjust.h"
#include "platform/sdk/GameAnalytics.h"

Ref<SDKManager> SDKManager::Instance;
bool SDKManager::IsAdShowing = false;
bool SDKManager::AppOpenShownOnMainMenu = false;

// The first instance to wake becomes the shared one; another that wakes while it exists does not
// replace it.
void SDKManager::Awake() {
    if (!Instance) Instance = this;
    // Registers the name that Invoke uses in AppOpenForMainMenu; the two strings must stay
    // identical.
    Operation("AppOpenShown", [this] { AppOpenShown(); });
    gameStats->SetActive(InTestingMode);
}

// Each call gets a new object, so several timers may run at once. No handle is returned, so the
// callback itself has to test whether its result still matters when it fires.
void SDKManager::StartRequestTimeOut(const std::string& timerName, int _time, std::function<void()> FinishedCallBack) {
    GameObject& go = GameObject::Create(timerName);
    go.AddComponent<RequestTimeOut>().StartTimer(_time, std::move(FinishedCallBack));
}

void SDKManager::CheckInternetPing(const std::string& name, std::function<void(bool, const Ping&)> callback) {
    GameObject& go = GameObject::Create(name);
    go.AddComponent<InternetConnectivity>().CheckInternetConnection(1, 120, std::move(callback));
}

// With DeviceCheck off every device passes. The limit is exclusive: a memory size of 1024 is
// refused, 1025 is accepted.
bool SDKManager::IsDeviceValid() const {
    if (!DeviceCheck) return true;
    return Device::current().systemMemorySize() > 1024;
}

// DeviceAbove2GB works the other way round from DeviceCheck: switched off, it makes the answer
// false whatever the memory. Exactly 2048 is also false.
bool SDKManager::IsDeviceAbove2GB() const { return DeviceAbove2GB && Device::current().systemMemorySize() > 2048; }

// A std::exception from the platform costs the player the toast but does not reach the caller.
void SDKManager::ShowToast(const std::string& message) {
    try {
        Device::current().ShowToast(message);
    } catch (const std::exception& e) {
        Print::Message({Print::ErrorTag, "Toast", e.what()});
    }
}

void SDKManager::ShowDialog(std::function<void()> onOkClicked) {
    try {
        Device& device = Device::current();
        device.Pause();
        // The positive button's listener: the caller's OK action, then the activity resumes.
        device.ShowAlert("No Internet Connection", "No Internet Connection, Please Connect To Internet To Proceed", "OK",
                         [onOkClicked = std::move(onOkClicked)] {
                             // The action may be empty; the game resumes after it in either case.
                             if (onOkClicked) onOkClicked();
                             Device::current().Resume();
                         });
    } catch (const std::exception& e) {
        Print::Message({Print::ErrorTag, "Show Internet Dialogue", e.what()});
    }
}

void SDKManager::OpenInternetSettings() {
    try {
        Device::current().OpenWifiSettings();
    } catch (const std::exception& e) {
        Print::Message({Print::ErrorTag, "OpenInternetSettings", e.what()});
    }
}

// A failure is logged and returned as an empty string, so callers must treat empty as "no id".
std::string SDKManager::GetAndroidAdvertiserId() {
    try {
        return Device::current().AdvertisingId();
    } catch (const std::exception& e) {
        Print::Message({Print::ErrorTag, "GetAndroidAdvertiserId", e.what()});
        return "";
    }
}

// Switching off does not return Adjust to a default level; it suppresses its log.
void SDKManager::SetVerbose(bool value) {
    MaxSdk::current().SetVerboseLogging(value);
    GameAnalytics& ga = GameAnalytics::current();
    ga.SetEnabledInfoLog(value);
    ga.SetEnabledVerboseLog(value);
    Adjust::current().SetLogLevel(value ? AdjustLogLevel::Verbose : AdjustLogLevel::Suppress);
}

// ===== the ad side =====

namespace {

// One start-up request. The function pointers take the board as an argument, so the lambdas in the
// table must not capture anything, and the member pointer lets the same routine and timer code
// serve all formats.
struct AdRequestRow {
    const char* name;
    const char* network;  // the network as the analytics report names it, the format in its own word
    const char* format;
    void (*load)(AdsManager&);
    AdCallBack AdsManager::*state;
    const char* timer;
    // Asks again, by the source's retry rule, when the request timed out without any answer (a failed one
    // has its retry waiting already). None for MAX's banners: the SDK keeps a created view loading.
    // Returns the seconds until the new load, or a negative number when nothing was asked.
    float (*retry)(AdsManager&) = nullptr;
};

// A source that has not started asks nothing again: its loads are refused at once.
bool Started(InitializationProcess PluginsInitializerScript::*state) {
    auto sdk = SDKManager::Instance;
    return sdk && (*sdk->pluginsInitializerScript).*state == InitializationProcess::Successfull;
}

// The counter picks which format's attempt count the listener's retry rule works with, so counter
// and operation must belong to the same format. The -1 tells WatchRetry to arm no timer.
float RetryAdMob(AdsManager& m, int AdmobEventListener::*counter, const char* operation) {
    if (!Started(&PluginsInitializerScript::AdmobIsInitialized)) return -1;
    AdmobEventListener& listener = *m.AdmobManager->admobEventListener;
    return listener.Retry(listener.*counter, operation);
}

// Same contract as RetryAdMob, but here the attempt counters live on the adapter itself instead of
// on an event listener.
float RetryMax(AdsManager& m, int MaxAds::*counter, const char* operation) {
    if (!Started(&PluginsInitializerScript::MaxMediationIsInitialized)) return -1;
    return m.maxAds->Retry((*m.maxAds).*counter, operation);
}

// Built at the first call and never changed, so the row pointers handed out by FindRequest stay
// valid for the routines and timers that hold them across waits. The names must match the authored
// order letter for letter, including spellings such as "Sqaure".
const std::vector<AdRequestRow>& AdRequestTable() {
    static const std::vector<AdRequestRow> rows{
        {"MaxBanner", "MAX", "banner", [](AdsManager& m) { m.maxAds->InitializeBannerAds(); },
         &AdsManager::MaxBannerCallBack, "MaxBannerTimeOut"},
        {"AdmobBanner", "AdMob", "banner", [](AdsManager& m) { m.AdmobManager->RequestBanners(); },
         &AdsManager::AdmobBannerCallBack, "AdmobBannerTimeOut",
         [](AdsManager& m) { return RetryAdMob(m, &AdmobEventListener::bannerRetryAttempt, "RequestBanners"); }},
        {"MaxSqaureBanner", "MAX", "mrec", [](AdsManager& m) { m.maxAds->InitializeMRecAds(); },
         &AdsManager::MaxSquareBannerCallBack, "MaxSquareBannerTimeOut"},
        {"AdmobSqaureBanner", "AdMob", "squareBanner", [](AdsManager& m) { m.AdmobManager->RequestSqaureBanners(); },
         &AdsManager::AdmobSquareBannerCallBack, "AdmobSqaureBannerTimeOut",
         [](AdsManager& m) {
             return RetryAdMob(m, &AdmobEventListener::sqaurebannerRetryAttempt, "RequestSqaureBanners");
         }},
        {"AdmobIntersitial", "AdMob", "interstitial", [](AdsManager& m) { m.AdmobManager->RequestInterstitial(); },
         &AdsManager::AdmobIntersitialCallBack, "AdmobIntersitialTimeOut",
         [](AdsManager& m) {
             return RetryAdMob(m, &AdmobEventListener::interstitialRetryAttempt, "RequestInterstitial");
         }},
        {"MaxIntersitial", "MAX", "interstitial", [](AdsManager& m) { m.maxAds->LoadInterstitial(); },
         &AdsManager::MaxIntersitialCallBack, "MaxIntersitialTimeOut",
         [](AdsManager& m) { return RetryMax(m, &MaxAds::interstitialRetryAttempt, "LoadInterstitial"); }},
        {"MaxRewardedVideo", "MAX", "rewarded", [](AdsManager& m) { m.maxAds->LoadRewardedAd(); },
         &AdsManager::MaxRewardedCallBack, "MaxRewardedVideoTimeOut",
         [](AdsManager& m) { return RetryMax(m, &MaxAds::rewardedRetryAttempt, "LoadRewardedAd"); }},
        {"AdmobRewardedVideo", "AdMob", "rewarded",
         [](AdsManager& m) { m.AdmobManager->RequestRewardBasedVideo(); }, &AdsManager::AdmobRewardedCallBack,
         "AdmobRewardedVideoTimeOut",
         [](AdsManager& m) {
             return RetryAdMob(m, &AdmobEventListener::rewardedRetryAttempt, "RequestRewardBasedVideo");
         }},
    };
    return rows;
}

// Exact, case-sensitive match; null means the name is not a start-up request.
const AdRequestRow* FindRequest(const std::string& name) {
    for (const auto& row : AdRequestTable())
        if (name == row.name) return &row;
    return nullptr;
}

// A load that brought no answer in time is kept as timed out beside the loads the networks were asked for.
void RecordTimeOut(const AdRequestRow* row) {
    SdkHost::current().outbox().RecordLoad(row->network, row->format, EventOutbox::kLoadTimedOut);
}

// A retried request is bounded by the same time-out, after its retry delay; one that again brings no
// answer is asked again, with the next delay of the rule.
void WatchRetry(Ref<AdsManager> board, const AdRequestRow* row, float delay, int timeOut) {
    // A negative delay means nothing was asked again, which ends the watching.
    if (delay < 0) return;
    // The cast drops the fraction: a delay of 8.6 with a time-out of 5 gives a 13-second timer.
    SDKManager::StartRequestTimeOut(row->timer, static_cast<int>(delay) + timeOut, [board, row, timeOut] {
        // Any state other than TimeOut means the board has moved on since the time-out was set, so
        // the chain of retries stops here.
        if (!board || (*board).*(row->state) != AdCallBack::TimeOut) return;
        RecordTimeOut(row);
        // The retry can be called unchecked because only rows that have one are handed to
        // WatchRetry. The recursion does not deepen the stack, since each round runs from a new
        // timer's callback.
        WatchRetry(board, row, row->retry(*board), timeOut);
    });
}

// The two texts are joined without a separator, so the caller's text has to end in its own ": ".
// Without an AnalyticsManager the error is dropped.
void ReportShowError(const char* what, const std::exception& e) {
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->SendErrorsEvent(std::string(what) + e.what());
}

}  // namespace

// The two routines run on different objects and meet only through the initialization states that
// StartLoadingAds polls.
void SDKManager::StartMediationPlugin() {
    pluginsInitializerScript->StartCoroutine(pluginsInitializerScript->StartInitializingPlugins());
    StartCoroutine(StartLoadingAds());
}

// The waits are in sequence but cost no more than the slower network, as the second condition may
// already hold when it is reached. A vanished plug-in script ends both waits instead of leaving
// the routine hanging.
Routine SDKManager::StartLoadingAds() {
    Ref<PluginsInitializerScript> plugins = pluginsInitializerScript;
    WaitUntil admob{[plugins] { return !plugins || IsFinished(plugins->AdmobIsInitialized); }};
    co_await admob;
    WaitUntil max{[plugins] { return !plugins || IsFinished(plugins->MaxMediationIsInitialized); }};
    co_await max;
    for (const auto& name : adsOrderScriptable.AdsCallingOrder) Print::Message({Print::ADStatusTag, name});
    Print::Message({Print::ADStatusTag, std::string(70, '-')});
    co_await StartRequestingAds();
}

bool SDKManager::IsKnownAdRequest(const std::string& request) { return FindRequest(request) != nullptr; }

Routine SDKManager::StartRequestingAds() {
    Print::Message({Print::ADStatusTag, "Ads Loading Started"});
    // Iterates over a copy, because the loop is suspended between requests and a change to the
    // authored list would otherwise invalidate the iteration.
    const std::vector<std::string> order = adsOrderScriptable.AdsCallingOrder;
    for (const auto& name : order) {
        // Tested again in every round: the manager may have gone during the previous wait.
        if (!adsManager) co_return;
        // A name outside the table starts nothing; the chain goes straight on, so no authored list can
        // leave it waiting for a request that never runs.
        if (!IsKnownAdRequest(name)) {
            Print::Message({Print::ADStatusTag, name, "is not an ad request; passed over"});
            continue;
        }
        // The wait below relies on the wrapper having put the new request's state into
        // CurrentRequestInProcess by the time it is first tested; a settled value left by the
        // request before would let the chain run on at once.
        StartCoroutine(RequestAdWrapper(name));
        Ref<AdsManager> board = adsManager;
        WaitUntil settled{[board] { return !board || IsSettled(board->CurrentRequestInProcess); }};
        co_await settled;
    }
}

// The name is taken by value so that the suspended routine owns it; a reference could outlive the
// caller's string.
Routine SDKManager::RequestAdWrapper(std::string request) {
    const AdRequestRow* row = FindRequest(request);
    if (!row) co_return;
    Ref<AdsManager> board = adsManager;
    row->load(*board);
    if (!board) co_return;
    // Publishes the state the load left behind, which replaces the previous request's result for
    // the waiting chain.
    board->CurrentRequestInProcess = (*board).*(row->state);
    auto field = row->state;
    const int timeOut = AdRequestTimeOutValue;
    // Bounds the wait below. With a time-out of 5, a load still unanswered after 5 seconds becomes
    // TimeOut, is recorded and is asked again; if the retry returns 4, WatchRetry looks again 9
    // seconds later. A Loaded state is left alone, and a Failed one becomes TimeOut without a
    // record or a second retry.
    StartRequestTimeOut(row->timer, timeOut, [board, field, row, timeOut] {
        if (!board || (*board).*field == AdCallBack::Loaded) return;
        const bool unanswered = (*board).*field != AdCallBack::Failed;  // a failed load has its retry waiting
        (*board).*field = AdCallBack::TimeOut;
        if (unanswered) RecordTimeOut(row);
        if (unanswered && row->retry) WatchRetry(board, row, row->retry(*board), timeOut);
    });
    Print::Message({Print::ADStatusTag, std::string("Loading ") + row->name + "........."});
    WaitUntil settled{[board, field] { return !board || IsSettled((*board).*field); }};
    co_await settled;
    if (!board) co_return;
    Print::Message({Print::ADStatusTag, request, ToString((*board).*field)});
    // Handing the settled state to the board is what releases StartRequestingAds to take the next
    // name.
    board->CurrentRequestInProcess = (*board).*field;
}

// The flag is raised one second later whether or not an ad was shown, so code waiting for it is
// not held up on a first launch or when no ad was loaded.
void SDKManager::AppOpenForMainMenu(bool condition) {
    if (condition && adsManager->AppOpenCallBack == AdCallBack::Loaded) adsManager->ShowAppOpen();
    Invoke("AppOpenShown", 1);
}

void SDKManager::AppOpenShown() { AppOpenShownOnMainMenu = true; }

// Asks AdMob directly, without the loaded test that AppOpenForMainMenu makes first.
void SDKManager::ShowAppOpen() { adsManager->AdmobManager->ShowOpenAd(); }

// For a single type the other format is hidden, so changing type never leaves both up.
void SDKManager::ShowBanner(BannerType bannerType, BannerPosition adPosition, bool BannerOnBottomAndSqaureBannerOnTop) {
    switch (bannerType) {
        case BannerType::SimpleBanner:
            SetBannerStatus(true, adPosition);
            SetSquareBannerStatus(false, adPosition);
            break;
        case BannerType::SqaureBanner:
            SetBannerStatus(false, adPosition);
            SetSquareBannerStatus(true, adPosition);
            break;
        // The caller's adPosition is ignored here. With the flag true the simple banner goes to
        // BottomCenter and the square one to TopCenter; false swaps them, so they never share a
        // place.
        case BannerType::Both: {
            const BannerPosition simple =
                BannerOnBottomAndSqaureBannerOnTop ? BannerPosition::BottomCenter : BannerPosition::TopCenter;
            const BannerPosition square =
                BannerOnBottomAndSqaureBannerOnTop ? BannerPosition::TopCenter : BannerPosition::BottomCenter;
            SetBannerStatus(true, simple);
            SetSquareBannerStatus(true, square);
            break;
        }
        case BannerType::NONE:
        default:
            SetBannerStatus(false, adPosition);
            SetSquareBannerStatus(false, adPosition);
            break;
    }
}

void SDKManager::SetBannerStatus(bool status, BannerPosition adPosition) {
    auto hide = [this] {
        adsManager->maxAds->HideBanner();
        adsManager->AdmobManager->HideBanner();
    };
    // Both networks are hidden before a show, because the show request goes to MAX and a banner
    // left up by AdMob would stay beside the new one.
    hide();
    if (status)
        ShowBannerr(adPosition);
    else
        hide();
}

void SDKManager::SetSquareBannerStatus(bool status, BannerPosition adPosition) {
    auto hide = [this] {
        adsManager->maxAds->HideSquareBanner();
        adsManager->AdmobManager->HideSquareBanner();
    };
    // Clears both networks first for the same reason as SetBannerStatus.
    hide();
    if (status)
        ShowSquareBanner(adPosition);
    else
        hide();
}

MaxAdViewPosition SDKManager::MaxPosition(BannerPosition adPosition) {
    switch (adPosition) {
        case BannerPosition::TopCenter: return MaxAdViewPosition::TopCenter;
        case BannerPosition::BottomCenter: return MaxAdViewPosition::BottomCenter;
    }
    // Reached by a value that is neither of the two positions.
    return MaxAdViewPosition::TopLeft;
}

void SDKManager::ShowBannerr(BannerPosition adPosition) {
    adsManager->maxAds->ShowBanner(MaxPosition(adPosition), adPosition);
}

void SDKManager::ShowSquareBanner(BannerPosition adPosition) {
    adsManager->maxAds->ShowSquareBanner(MaxPosition(adPosition), adPosition);
}

// BottomCenter gives 7 with IsMediationBanners and 1 without; TopCenter gives 1 and 0. The square
// flag has no influence, and any other position gives 0.
int SDKManager::ConvertBannerPosition(BannerPosition bannerPosition, bool /*IsSqaureBanner*/, bool IsMediationBanners) {
    switch (bannerPosition) {
        case BannerPosition::TopCenter: return IsMediationBanners ? 1 : 0;
        case BannerPosition::BottomCenter: return IsMediationBanners ? 7 : 1;
    }
    return 0;
}

// The remote value is read at each call and picks the network: 0 is AdMob, 1 is MAX, and any other
// number shows nothing.
void SDKManager::ShowInterstitial() {
    const int64_t type = CustomAdsScript::GetRemoteValue(CustomAdsScript::AdType).LongValue();
    if (type == 0)
        ShowAdmobInterstital();
    else if (type == 1)
        ShowMediationAd();
}

// An exception ends here as an analytics error event, so a failing adapter does not break the
// caller's flow.
void SDKManager::ShowAdmobInterstital() {
    try {
        adsManager->AdmobManager->ShowInterstitial();
    } catch (const std::exception& e) {
        ReportShowError("Error On ShowAdmobInterstital: ", e);
    }
}

void SDKManager::ShowMediationAd() {
    try {
        adsManager->maxAds->ShowInterstitial();
    } catch (const std::exception& e) {
        ReportShowError("Error On ShowMediationAd: ", e);
    }
}

void SDKManager::ShowRewardedVideo() {
    try {
        if (IsVideoLoaded()) {
            adsManager->maxAds->ShowRewardedAd();
        } else {
            // No video will play, so the pending reward callbacks are dropped rather than left for
            // a later one.
            adsManager->DropVideoRewardCallBacks();
            ShowToast("视频没准备好");
        }
    } catch (const std::exception& e) {
        ReportShowError("Error On ShowRewardedVideo: ", e);
    }
}

// True when either network holds an ad; it does not tell which one.
bool SDKManager::IsInterstitialLoaded() const {
    return adsManager->AdmobManager->IsInterstitialLoaded() || adsManager->maxAds->IsInterstitialLoaded();
}

bool SDKManager::IsVideoLoaded() const {
    return adsManager->AdmobManager->IsVideoLoaded() || adsManager->maxAds->IsVideoLoaded();
}

// Both native-ad calls ignore their arguments and only log, so callers get no ad and no error.
void SDKManager::ShowNativeAds(int /*ID*/, Transform* /*ParentOfNativeAd*/) {
    Print::Message({Print::ErrorTag, "Native_AddOn does not exist in this project"});
}

void SDKManager::HideNativeAd(int /*ID*/) { Print::Message({Print::ErrorTag, "Native_AddOn does not exist in this project"}); }
