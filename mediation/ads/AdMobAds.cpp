/*
 * Runs each ad format through the same cycle: a request destroys the old ad or view and starts a
 * load, the listener receives the answer, and a show call presents what was loaded. Loads wait
 * until the SDK has started, while shows have a separate gate. Interstitial, rewarded and app-open
 * objects are stored here by the listener, not by the request, so their members stay empty while a
 * load is running. SDKManager::IsAdShowing links the formats: the interstitial and the rewarded
 * video set it, and the resume handler reads it before showing an app-open ad.
 */
#include "mediation/ads/AdMobAds.h"

#include <cmath>
#include <exception>

#include "mediation/ads/AdmobEventListener.h"
#include "mediation/ads/AdsManager.h"
#include "mediation/analytics/AnalyticsManager.h"
#include "mediation/startup/PluginsInitializerScript.h"
#include "mediation/startup/Print.h"
#include "mediation/startup/SDKManager.h"
#include "platform/engine/Engine.h"

// Both flags are static, so they are shared by all instances. A show call returns early while its
// flag is true; hiding, destroying or a finished load clears it.
bool AdMobAds::SqaureBannerIsShowing = false;
bool AdMobAds::SimpleBannerIsShowing = false;
std::string AdMobAds::outputMessage;
// The listener stamps loadTime from this same function, so a replacement clock governs both ends
// of the app-open ad's age.
std::function<std::chrono::system_clock::time_point()> AdMobAds::UtcNow = [] {
    return std::chrono::system_clock::now();
};

namespace {

Ref<AdsManager> Board() { return SDKManager::Instance ? SDKManager::Instance->adsManager : Ref<AdsManager>(); }

// Without an analytics manager the text is dropped, so the catch blocks can call this at any time.
void ReportError(const std::string& text) {
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->SendErrorsEvent(text);
}

const char* PositionName(AdMobAdPosition p) { return p == AdMobAdPosition::Top ? "Top" : "Bottom"; }

AdMobRequest KeywordRequest() { return AdMobRequest{{AdMobAds::Keyword}}; }

}  // namespace

void AdMobAds::Awake() {
    // Registers the name that OnMobileSDKInitiazeComplete passes to Invoke, so the two strings
    // must stay equal.
    Operation("LoadOpenAd", [this] { LoadOpenAd(); });
}

AdMobSdk& AdMobAds::Sdk() const { return AdMobSdk::current(); }

bool AdMobAds::ShowBlocked() {
    // A missing SDKManager does not block a show here; only ReviewMode() or an existing manager
    // that finds the device invalid does.
    return AdsManager::ReviewMode() || (SDKManager::Instance && !SDKManager::Instance->IsDeviceValid());
}

bool AdMobAds::LoadBlocked() {
    auto sdk = SDKManager::Instance;
    // Unlike ShowBlocked, a missing SDKManager blocks here. InProgress and Failed block as well,
    // so a request made too early returns without a load or a retry.
    return !sdk || sdk->pluginsInitializerScript->AdmobIsInitialized != InitializationProcess::Successfull;
}

// ---- start-up ----

void AdMobAds::InitializeAdmob() {
    auto sdk = SDKManager::Instance;
    auto state = [&](InitializationProcess p) {
        if (sdk) sdk->pluginsInitializerScript->AdmobIsInitialized = p;
    };
    // Set before Initialize is called, so that a completion that arrives during the call is not
    // overwritten by InProgress.
    state(InitializationProcess::InProgress);
    SetAdIDs();
    // The handlers change ad members and board fields without a lock, so they have to run on the
    // main thread.
    Sdk().SetRaiseAdEventsOnMainThread(true);
    try {
        Ref<AdMobAds> self(this);
        Sdk().Initialize([self](AdMobInitStatus status) {
            if (self) self->OnMobileSDKInitiazeComplete(status);
        });
    } catch (const std::exception& e) {
        // Failed keeps LoadBlocked true, so later requests do nothing.
        state(InitializationProcess::Failed);
        ReportError(std::string("Error On MobileAds.Initialize: ") + e.what());
    }
}

void AdMobAds::SetAdIDs() {
    // Outside testing mode the ids already held by the members stay in use. In testing mode both
    // banner kinds share one test id.
    if (!SDKManager::Instance || !SDKManager::Instance->InTestingMode) return;
    AdmobBannerId = AdMobSdk::TestBannerId;
    AdmobSquareBannerId = AdMobSdk::TestBannerId;
    AdmobInterstitialId = AdMobSdk::TestInterstitialId;
    AdmobRewardedId = AdMobSdk::TestRewardedId;
    AdmobAppOpenId = AdMobSdk::TestAppOpenId;
    AdmobNativeAdsId = AdMobSdk::TestNativeId;
}

void AdMobAds::OnMobileSDKInitiazeComplete(AdMobInitStatus /*status*/) {
    auto sdk = SDKManager::Instance;
    // This opens the gate in LoadBlocked, so it has to happen before the delayed LoadOpenAd runs.
    // The app-open ad is the one format whose first load is started from here.
    if (sdk) sdk->pluginsInitializerScript->AdmobIsInitialized = InitializationProcess::Successfull;
    Invoke("LoadOpenAd", 0.5f);
}

// ---- banners ----

void AdMobAds::RequestBanners() {
    if (LoadBlocked()) return;
    // The old view goes first, which also clears the showing flag; otherwise the next ShowBanner
    // could return early although the new view is hidden.
    DestroyBanner();
    auto board = Board();
    // Without a board the adaptive size is used.
    const bool adaptive = !board || board->SimpleBannerSize == BannerSize::Adaptive;
    bannerView = Sdk().CreateBannerView(AdmobBannerId, adaptive ? AdMobAdSize::AnchoredAdaptive : AdMobAdSize::Banner,
                                        AdMobAdPosition::Bottom);
    // The handlers hold a copy of the reference and test it, so an answer is ignored when there is
    // no listener to take it.
    Ref<AdmobEventListener> l = admobEventListener;
    // All handlers are attached before LoadAd, so an answer that comes at once is not missed.
    bannerView->OnBannerAdLoaded += [l] { if (l) l->HandleBannerLoaded(); };
    bannerView->OnBannerAdLoadFailed += [l](AdMobLoadError e) { if (l) l->HandleBannerFailedToLoad(e); };
    bannerView->OnAdFullScreenContentOpened += [l] { if (l) l->HandleBannerOpened(); };
    bannerView->OnAdFullScreenContentClosed += [l] { if (l) l->HandleBannerClosed(); };
    bannerView->OnAdPaid += [l](AdMobAdValue v) { if (l) l->OnBannerPaidEvent(v); };
    request_Banner = KeywordRequest();
    bannerView->LoadAd(request_Banner);
    // Loading must not put the banner on screen; it stays hidden until ShowBanner.
    bannerView->Hide();
}

void AdMobAds::RequestSqaureBanners() {
    if (LoadBlocked()) return;
    DetroySqaureBanner();
    // Unlike the simple banner, the size is fixed and the board has no say in it. The rest follows
    // the same order as RequestBanners.
    sqaurebannerView = Sdk().CreateBannerView(AdmobSquareBannerId, AdMobAdSize::MediumRectangle, AdMobAdPosition::Top);
    Ref<AdmobEventListener> l = admobEventListener;
    sqaurebannerView->OnBannerAdLoaded += [l] { if (l) l->HandleSqaureBannerLoaded(); };
    sqaurebannerView->OnBannerAdLoadFailed += [l](AdMobLoadError e) { if (l) l->HandleSqaureBannerFailedToLoad(e); };
    sqaurebannerView->OnAdFullScreenContentOpened += [l] { if (l) l->HandleSqaureBannerOpened(); };
    sqaurebannerView->OnAdFullScreenContentClosed += [l] { if (l) l->HandleSqaureBannerClosed(); };
    sqaurebannerView->OnAdPaid += [l](AdMobAdValue v) { if (l) l->OnSqaureBannerPaidEvent(v); };
    request_Banner2 = KeywordRequest();
    sqaurebannerView->LoadAd(request_Banner2);
    sqaurebannerView->Hide();
}

void AdMobAds::ShowBanner(AdMobAdPosition adPosition) {
    if (ShowBlocked()) return;
    auto board = Board();
    Print::Message({Print::ADCallTag, "Admob Banner", board ? ToString(board->AdmobBannerCallBack) : ""});
    // While the banner shows, a call with another position is ignored. To move it, hide it first
    // and show it again.
    if (!bannerView || SimpleBannerIsShowing) return;
    try {
        SimpleBannerIsShowing = true;
        simplebanneradposition = adPosition;
        // A fixed position from the board wins over adPosition, although simplebanneradposition
        // still records what was asked for. The casts cut off fractions, so 10.9 becomes 10.
        if (board && board->UseSimpleBannerFixedPosition)
            bannerView->SetPosition(static_cast<int>(board->SimpleBannerPosition.x),
                                    static_cast<int>(board->SimpleBannerPosition.y));
        else
            bannerView->SetPosition(adPosition);
        bannerView->Show();
        Print::Message({Print::ADCallTag, "Admob Banner Position", PositionName(adPosition)});
    } catch (const std::exception& e) {
        ReportError(std::string("Error On ShowBanner: ") + e.what());
    }
}

void AdMobAds::ShowSquareBanner(AdMobAdPosition adPosition) {
    if (ShowBlocked()) return;
    auto board = Board();
    Print::Message({Print::ADCallTag, "Admob Square Banner", board ? ToString(board->AdmobSquareBannerCallBack) : ""});
    // Same rule as in ShowBanner: no view means nothing to show, and a banner already showing is
    // not moved.
    if (!sqaurebannerView || SqaureBannerIsShowing) return;
    try {
        SqaureBannerIsShowing = true;
        sqaurebanneradposition = adPosition;
        if (board && board->UseSqaureBannerFixPosition)
            sqaurebannerView->SetPosition(static_cast<int>(board->SqaureBannerPosition.x),
                                          static_cast<int>(board->SqaureBannerPosition.y));
        else
            sqaurebannerView->SetPosition(adPosition);
        sqaurebannerView->Show();
        Print::Message({Print::ADCallTag, "Admob Square Banner Position", PositionName(adPosition)});
    } catch (const std::exception& e) {
        ReportError(std::string("Error On ShowSquareBanner: ") + e.what());
    }
}

void AdMobAds::HideView(AdMobBannerView* view, bool& showing, const char* call) {
    if (!view) return;
    try {
        // Cleared before Hide, so the flag is false even when the view throws.
        showing = false;
        view->Hide();
    } catch (const std::exception& e) {
        ReportError(std::string("Error On ") + call + ": " + e.what());
    }
}

// Takes the owning pointer by reference so that the member itself ends up empty, which makes
// IsBannerLoaded or IsSqaureBannerLoaded return false.
void AdMobAds::DestroyView(std::shared_ptr<AdMobBannerView>& view, bool& showing) {
    if (!view) return;
    showing = false;
    view->Destroy();
    view.reset();
}

void AdMobAds::HideBanner() {
    // Does nothing unless the banner is marked as showing, unlike the on-loaded variant below.
    if (SimpleBannerIsShowing) HideView(bannerView.get(), SimpleBannerIsShowing, "HideBanner");
}

void AdMobAds::HideSquareBanner() {
    if (SqaureBannerIsShowing) HideView(sqaurebannerView.get(), SqaureBannerIsShowing, "HideSquareBanner");
}

// Called by the listener after a load. It hides the view whatever the flag says, so a finished
// load leaves the banner hidden until the next ShowBanner.
void AdMobAds::HideBannerOnLoadedCallback() { HideView(bannerView.get(), SimpleBannerIsShowing, "HideBanner"); }

void AdMobAds::HideSqaureBannerOnLoadedCallBack() {
    HideView(sqaurebannerView.get(), SqaureBannerIsShowing, "HideSquareBanner");
}

void AdMobAds::DestroyBanner() { DestroyView(bannerView, SimpleBannerIsShowing); }

void AdMobAds::DetroySqaureBanner() { DestroyView(sqaurebannerView, SqaureBannerIsShowing); }

// ---- interstitial ----

void AdMobAds::RequestInterstitial() {
    if (LoadBlocked()) return;
    // The old ad is released before the load starts, so IsInterstitialLoaded is false until the
    // listener stores the new one.
    DestroyIntersitial();
    request_Inter = KeywordRequest();
    Ref<AdmobEventListener> l = admobEventListener;
    Sdk().LoadInterstitial(AdmobInterstitialId, request_Inter, [l](auto ad, auto error) {
        if (l) l->HandleInterstitialCallBack(ad, error);
    });
}

void AdMobAds::ShowInterstitial() {
    if (ShowBlocked()) return;
    // Sent before readiness is known, so show calls are counted even when no ad appears.
    // Impression is sent only after Show.
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->SendAdsEvent(AdsType::Admob, AdsCall::ShowCall);
    if (!interstitial) return;
    const bool ready = interstitial->CanShowAd();
    Print::Message({Print::ADCallTag, "Admob Intersitial", ready ? "True" : "False"});
    if (ready) {
        // Set before Show because a full-screen ad can pause and resume the game, and
        // OnApplicationPause would then open an app-open ad on top. The listener clears it later.
        SDKManager::IsAdShowing = true;
        interstitial->Show();
        if (AnalyticsManager::Instance) AnalyticsManager::Instance->SendAdsEvent(AdsType::Admob, AdsCall::Impression);
    } else {
        Print::Message({Print::ADCallTag, "Admob Intersitial is not ready"});
    }
}

bool AdMobAds::IsInterstitialLoaded() const { return interstitial && interstitial->CanShowAd(); }

void AdMobAds::DestroyIntersitial() {
    if (interstitial) interstitial->Destroy();
    interstitial.reset();
}

// ---- rewarded video ----

void AdMobAds::RequestRewardBasedVideo() {
    if (LoadBlocked()) return;
    // Releases the old video first, so IsVideoLoaded is false until the listener stores its
    // successor.
    DestroyRewardedAd();
    Ref<AdmobEventListener> l = admobEventListener;
    Sdk().LoadRewarded(AdmobRewardedId, KeywordRequest(), [l](auto ad, auto error) {
        if (l) l->HandleRewardBasedVideoLoaded(ad, error);
    });
}

void AdMobAds::ShowRewardBasedVideo() {
    if (ShowBlocked() || !rewardBasedVideo) return;
    const bool ready = rewardBasedVideo->CanShowAd();
    Print::Message({Print::ADCallTag, "Admob Rewarded Video", ready ? "True" : "False"});
    if (ready) {
        SDKManager::IsAdShowing = true;
        Ref<AdmobEventListener> l = admobEventListener;
        // The board hears of the show before Show is called, so this comes ahead of the earned and
        // closed notices that the listener sends.
        if (auto board = SDKManager::Instance ? SDKManager::Instance->adsManager : Ref<AdsManager>())
            board->RewardedVideoShown();
        // The reward arrives through this callback given to Show, while the opened, closed, failed
        // and paid events were attached by the listener at load time.
        rewardBasedVideo->Show([l](AdMobReward reward) {
            if (l) l->HandleRewardBasedVideoRewarded(reward);
        });
    } else {
        Print::Message({Print::ADCallTag, "Admob Rewarded Video is not ready"});
    }
}

bool AdMobAds::IsVideoLoaded() const { return rewardBasedVideo && rewardBasedVideo->CanShowAd(); }

void AdMobAds::DestroyRewardedAd() {
    if (rewardBasedVideo) rewardBasedVideo->Destroy();
    rewardBasedVideo.reset();
}

// ---- app-open ad ----

void AdMobAds::LoadOpenAd() {
    if (LoadBlocked()) return;
    // An ad still held is discarded even if it has not been shown, so a reload leaves nothing to
    // show until the answer comes.
    DestroyAppOpenAd();
    Print::Message({Print::ADCallBackTag, "Admob AppOpen Starting loading appopen ad"});
    auto board = Board();
    Ref<AdmobEventListener> l = admobEventListener;
    // Portrait is the fallback without a board. The request is empty and carries no keyword.
    Sdk().LoadAppOpen(AdmobAppOpenId, board ? board->AppOpenScreenOrientation : ScreenOrientation::Portrait,
                      AdMobRequest{}, [l](auto ad, auto error) {
                          if (l) l->HandleApOpenLoaded(ad, error);
                      });
}

bool AdMobAds::IsAdAvailable() const {
    if (!request_appOpenAd) return false;
    // The ratio makes the unit one hour, with fractions kept. An ad loaded 3 h 30 min ago gives
    // 3.5 and is available; at exactly 4.0 it no longer is.
    const double hours = std::chrono::duration<double, std::ratio<3600>>(UtcNow() - loadTime).count();
    return hours < 4;
}

void AdMobAds::ShowOpenAd() {
    if (ShowBlocked()) return;
    const bool available = IsAdAvailable();
    // An ad that is too old is only refused here; this method neither destroys it nor starts a new
    // load.
    if (!available || isShowingAd) {
        Print::Message({Print::ADCallBackTag, "Admob AppOpen not available", "IsAdAvailable",
                        available ? "True" : "False", "isShowingAd", isShowingAd ? "True" : "False"});
        return;
    }
    Print::Message({Print::ADCallBackTag, "Admob AppOpen shown"});
    try {
        // isShowingAd is not set here but by the listener's opened event, and the closed or failed
        // event clears it. The availability check above guarantees a non-null pointer.
        request_appOpenAd->Show();
    } catch (const std::exception& e) {
        ReportError(std::string("Error On ShowOpenAd: ") + e.what());
    }
}

void AdMobAds::DestroyAppOpenAd() {
    if (request_appOpenAd) request_appOpenAd->Destroy();
    request_appOpenAd.reset();
}

void AdMobAds::OnApplicationPause(bool paused) {
    // Acts on resume only. IsAdShowing keeps the return from an interstitial or a rewarded video
    // from counting as a return to the game.
    if (!paused && !SDKManager::IsAdShowing) ShowOpenAd();
}
