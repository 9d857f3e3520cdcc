#pragma once
// AdMobSdk: the in-process stand-in of Google's AdMob SDK (an engine service). It speaks the contract
// the AdMob adapter expects: initialise with a completion callback; banner views (simple and medium
// rectangle) that load with loaded / load-failed events and show, hide and move; interstitial, rewarded
// and app-open ads loaded with a completion callback that brings the ad or a load error, shown full
// screen (AdScreen) with their opened, closed, failed-to-show, impression and paid events, and the
// rewarded ad's reward callback.
//
// Load errors carry AdMob's codes: 0 internal error, 1 invalid request (a unit identifier that is not
// of the form "ca-app-pub-<digits>/<digits>"), 2 network error (offline), 3 no fill. Paid events carry
// the format's revenue in micros of its currency ("currency" of the format, a three-letter code; "USD"
// by default). The profile section is "admob", with the formats "banner", "squareBanner",
// "interstitial", "rewarded" and "appOpen" (see AdNetworkStandIn.h).
//
// Objects handed out (views and ads) are valid while their engine runs.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/EngineService.h"
#include "platform/sdk/AdNetworkStandIn.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/SdkEvent.h"

enum class AdMobAdPosition { Top = 0, Bottom = 1 };
enum class AdMobAdSize { AnchoredAdaptive, Banner, MediumRectangle };
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct AdMobRequest {
    std::vector<std::string> keywords;
};
struct AdMobLoadError {
    int code = 0;
    std::string message;
    std::string responseInfo;
};
struct AdMobAdError {
    int code = 0;
    std::string message;
};
struct AdMobAdValue {
    int64_t valueMicros = 0;
    std::string currencyCode = "USD";
};
struct AdMobReward {
    std::string type;
    double amount = 0;
};
struct AdMobInitStatus {
    bool ready = true;
};

class AdMobSdk;

class AdMobBannerView : public std::enable_shared_from_this<AdMobBannerView> {
public:
    AdMobBannerView(AdMobSdk& sdk, std::string unitId, AdMobAdSize size, AdMobAdPosition position);
    ~AdMobBannerView();
    AdMobBannerView(const AdMobBannerView&) = delete;
    AdMobBannerView& operator=(const AdMobBannerView&) = delete;
    SdkEvent<> OnBannerAdLoaded;
    SdkEvent<AdMobLoadError> OnBannerAdLoadFailed;
    SdkEvent<> OnAdFullScreenContentOpened;
    SdkEvent<> OnAdFullScreenContentClosed;
    SdkEvent<AdMobAdValue> OnAdPaid;

    void LoadAd(const AdMobRequest& request);
    void Show();
    void Hide();
    void SetPosition(AdMobAdPosition position);
    void SetPosition(int x, int y);
    void Destroy();

    bool visible() const { return visible_; }
    bool loaded() const { return loaded_; }
    bool destroyed() const { return destroyed_; }
    const std::string& unitId() const { return unitId_; }

private:
    friend class AdMobSdk;
    void Place();
    void PayIfSeen();
    AdMobSdk& sdk_;
    std::weak_ptr<char> sdkLife_;
    std::string unitId_, screenId_;
    AdMobAdSize size_;
    AdMobAdPosition position_;
    std::optional<glm::vec2> fixed_;
    bool visible_ = true;  // a new view shows at once, as AdMob's does
    bool loaded_ = false, destroyed_ = false, paid_ = false;
    int loads_ = 0;
};

class AdMobFullScreenAd : public std::enable_shared_from_this<AdMobFullScreenAd> {
public:
    AdMobFullScreenAd(AdMobSdk& sdk, std::string unitId, FullScreenAdKind kind, std::string format);
    virtual ~AdMobFullScreenAd() = default;
    SdkEvent<> OnAdFullScreenContentOpened;
    SdkEvent<> OnAdFullScreenContentClosed;
    SdkEvent<AdMobAdError> OnAdFullScreenContentFailed;
    SdkEvent<> OnAdImpressionRecorded;
    SdkEvent<AdMobAdValue> OnAdPaid;

    // Loaded, not shown yet and not destroyed.
    bool CanShowAd() const { return !shown_ && !destroyed_; }
    void Destroy() { destroyed_ = true; }
    const std::string& unitId() const { return unitId_; }

protected:
    void Present(std::function<void(AdMobReward)> onReward);

private:
    AdMobSdk& sdk_;
    std::string unitId_;
    FullScreenAdKind kind_;
    std::string format_;
    bool shown_ = false, destroyed_ = false;
};

class AdMobInterstitialAd : public AdMobFullScreenAd {
public:
    AdMobInterstitialAd(AdMobSdk& sdk, std::string unitId);
    void Show() { Present({}); }
};

class AdMobRewardedAd : public AdMobFullScreenAd {
public:
    AdMobRewardedAd(AdMobSdk& sdk, std::string unitId);
    // `onReward` runs when the video has been watched to its end, before it is closed.
    void Show(std::function<void(AdMobReward)> onReward) { Present(std::move(onReward)); }
};

class AdMobAppOpenAd : public AdMobFullScreenAd {
public:
    AdMobAppOpenAd(AdMobSdk& sdk, std::string unitId);
    void Show() { Present({}); }
};

class AdMobSdk : public AdNetworkStandIn, public EngineService<AdMobSdk> {
public:
    explicit AdMobSdk(Engine& engine);

    static constexpr int InternalError = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3;
    // The network's published test ad-unit identifiers.
    static constexpr const char* TestBannerId = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* TestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* TestRewardedId = "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* TestAppOpenId = "ca-app-pub-3940256099942544/9257395921";
    static constexpr const char* TestNativeId = "ca-app-pub-3940256099942544/2247696110";

    void SetRaiseAdEventsOnMainThread(bool onMainThread) { mainThreadEvents_ = onMainThread; }
    // The ad inspector's feed: every load's answer, with its format ("banner", "interstitial" ...) and its
    // error when it brought no ad.
    SdkEvent<std::string, std::optional<AdMobLoadError>> OnLoadAnswered;
    // Calls `onComplete` after the profile's latency; the profile can make it throw (std::runtime_error),
    // report a failure, or never answer.
    void Initialize(std::function<void(AdMobInitStatus)> onComplete);
    bool initializeCalled() const { return initializeCalled_; }

    std::shared_ptr<AdMobBannerView> CreateBannerView(const std::string& unitId, AdMobAdSize size,
                                                      AdMobAdPosition position);
    template <class Ad>
    using LoadCallback = std::function<void(std::shared_ptr<Ad>, std::optional<AdMobLoadError>)>;
    void LoadInterstitial(const std::string& unitId, const AdMobRequest& request,
                          LoadCallback<AdMobInterstitialAd> done);
    void LoadRewarded(const std::string& unitId, const AdMobRequest& request, LoadCallback<AdMobRewardedAd> done);
    void LoadAppOpen(const std::string& unitId, ScreenOrientation orientation, const AdMobRequest& request,
                     LoadCallback<AdMobAppOpenAd> done);

    // Loads asked for since start, per format (for tests and tools).
    int loads(const std::string& format) const;
    // Throws SdkProfileError for a value of the "admob" section that the stand-in cannot use.
    static void CheckProfile(const SdkProfile& profile);

private:
    // The value a paid event of `format` reports, in its currency.
    AdMobAdValue PaidValue(const std::string& format) const;
    friend class AdMobBannerView;
    friend class AdMobFullScreenAd;
    // After the format's latency: `filled` when the load brings an ad, else `failed` with the error.
    void Answer(const std::string& format, const std::string& unitId, std::function<void()> filled,
                std::function<void(AdMobLoadError)> failed);
    template <class Ad>
    void LoadFullScreen(const std::string& format, const std::string& unitId, LoadCallback<Ad> done);

    std::shared_ptr<char> life_ = std::make_shared<char>(0);
    bool mainThreadEvents_ = false;
    bool initializeCalled_ = false;
    int nextBanner_ = 0;
    std::map<std::string, int> loads_;
};
