#pragma once
// MaxSdk: the in-process stand-in of the AppLovin MAX mediation SDK (an engine service). It speaks the
// contract the MAX adapter expects: SDK key, test devices, initialise with the SDK-initialised event;
// interstitials, rewarded videos and rewarded interstitials that load by ad-unit identifier, answer
// readiness and show full screen (AdScreen), with loaded, load-failed, displayed, display-failed,
// clicked, hidden, reward and revenue-paid events; banners and medium rectangles (MRECs) that are
// created hidden, load and refresh themselves, and show, hide and move by position code or point.
//
// Error codes are MAX's: 204 no fill, -1 unspecified (also a load before the SDK has started), -23 a
// full-screen ad is already showing, -24 the ad is not ready, -1000 network error, -1001 time-out, -1009
// no network (offline), -5001 every network failed, -5603 an invalid ad-unit identifier (not 16
// hexadecimal digits). Revenue is in dollars per impression. The profile section is "max", with the formats
// "banner", "mrec", "interstitial", "rewarded" and "rewardedInterstitial" (see AdNetworkStandIn.h);
// a banner's "refresh" is its refresh period, and the period of its new tries after a failed load.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/EngineService.h"
#include "platform/sdk/AdNetworkStandIn.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/SdkEvent.h"

enum class MaxErrorCode {
    Unspecified = -1,
    NoFill = 204,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    AdLoadFailed = -5001,
    InvalidAdUnitId = -5603,
};
// The code's name ("NoFill"); codes outside the list read "Unspecified".
const char* MaxErrorCodeName(MaxErrorCode code);

enum class MaxAdViewPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};
const char* MaxAdViewPositionName(MaxAdViewPosition position);

struct MaxErrorInfo {
    MaxErrorCode Code = MaxErrorCode::Unspecified;
    std::string Message;
};
// What MAX tells of an ad with its events.
struct MaxSdkAdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;  // "BANNER", "MREC", "INTER", "REWARDED", "REWARDED_INTER"
    std::string NetworkName;
    std::string Placement;
    double Revenue = 0;  // dollars
};
struct MaxReward {
    std::string Label;
    int Amount = 0;
};
struct MaxSdkConfiguration {
    bool IsSuccessfullyInitialized = false;
};

class MaxSdk : public AdNetworkStandIn, public EngineService<MaxSdk> {
public:
    explicit MaxSdk(Engine& engine);

    SdkEvent<MaxSdkConfiguration> OnSdkInitializedEvent;
    void SetSdkKey(const std::string& key) { sdkKey_ = key; }
    void SetTestDeviceAdvertisingIdentifiers(std::vector<std::string> ids) { testDevices_ = std::move(ids); }
    void SetVerboseLogging(bool verbose) { verbose_ = verbose; }
    // The user's consent flag that the SDK hands on to the networks it mediates.
    void SetHasUserConsent(bool consent) { hasUserConsent_ = consent; }
    bool hasUserConsent() const { return hasUserConsent_; }
    // Raises OnSdkInitializedEvent after the profile's latency; the profile can make it throw
    // (std::runtime_error), report a failed start, or never answer.
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }
    const std::string& sdkKey() const { return sdkKey_; }
    const std::vector<std::string>& testDevices() const { return testDevices_; }
    bool verbose() const { return verbose_; }

    using AdEvent = SdkEvent<std::string, MaxSdkAdInfo>;
    using ErrorEvent = SdkEvent<std::string, MaxErrorInfo>;
    using DisplayErrorEvent = SdkEvent<std::string, MaxErrorInfo, MaxSdkAdInfo>;
    using RewardEvent = SdkEvent<std::string, MaxReward, MaxSdkAdInfo>;
    struct FullScreenEvents {
        AdEvent OnAdLoadedEvent;
        ErrorEvent OnAdLoadFailedEvent;
        DisplayErrorEvent OnAdDisplayFailedEvent;
        AdEvent OnAdDisplayedEvent;
        AdEvent OnAdClickedEvent;
        AdEvent OnAdHiddenEvent;
        RewardEvent OnAdReceivedRewardEvent;  // rewarded formats only
        AdEvent OnAdRevenuePaidEvent;
    };
    struct AdViewEvents {
        AdEvent OnAdLoadedEvent;
        ErrorEvent OnAdLoadFailedEvent;
        AdEvent OnAdClickedEvent;
        AdEvent OnAdRevenuePaidEvent;
    };
    FullScreenEvents Interstitial, Rewarded, RewardedInterstitial;
    AdViewEvents Banner, MRec;

    void LoadInterstitial(const std::string& unitId) { Load("interstitial", unitId); }
    bool IsInterstitialReady(const std::string& unitId) const { return Ready("interstitial", unitId); }
    void ShowInterstitial(const std::string& unitId) { Show("interstitial", unitId); }
    void LoadRewardedAd(const std::string& unitId) { Load("rewarded", unitId); }
    bool IsRewardedAdReady(const std::string& unitId) const { return Ready("rewarded", unitId); }
    void ShowRewardedAd(const std::string& unitId) { Show("rewarded", unitId); }
    void LoadRewardedInterstitialAd(const std::string& unitId) { Load("rewardedInterstitial", unitId); }
    bool IsRewardedInterstitialAdReady(const std::string& unitId) const {
        return Ready("rewardedInterstitial", unitId);
    }
    void ShowRewardedInterstitialAd(const std::string& unitId) { Show("rewardedInterstitial", unitId); }

    void CreateBanner(const std::string& unitId, MaxAdViewPosition position) { CreateView(false, unitId, position); }
    void SetBannerWidth(const std::string& unitId, float width);
    void SetBannerExtraParameter(const std::string& unitId, const std::string& key, const std::string& value);
    void ShowBanner(const std::string& unitId) { SetViewVisible(false, unitId, true); }
    void HideBanner(const std::string& unitId) { SetViewVisible(false, unitId, false); }
    void UpdateBannerPosition(const std::string& unitId, MaxAdViewPosition position) { Move(false, unitId, position); }
    void UpdateBannerPosition(const std::string& unitId, float x, float y) { Move(false, unitId, x, y); }
    void CreateMRec(const std::string& unitId, MaxAdViewPosition position) { CreateView(true, unitId, position); }
    void ShowMRec(const std::string& unitId) { SetViewVisible(true, unitId, true); }
    void HideMRec(const std::string& unitId) { SetViewVisible(true, unitId, false); }
    void UpdateMRecPosition(const std::string& unitId, MaxAdViewPosition position) { Move(true, unitId, position); }
    void UpdateMRecPosition(const std::string& unitId, float x, float y) { Move(true, unitId, x, y); }

    // For tests and tools.
    int loads(const std::string& format) const;
    // Throws SdkProfileError for a value of the "max" section that the stand-in cannot use.
    static void CheckProfile(const SdkProfile& profile);
    std::string bannerExtraParameter(const std::string& unitId, const std::string& key) const;

private:
    bool hasUserConsent_ = false;
    struct Slot {
        bool loading = false, ready = false;
        int generation = 0;
    };
    struct View {
        bool square = false;
        MaxAdViewPosition position = MaxAdViewPosition::TopCenter;
        std::optional<glm::vec2> fixed;
        float width = 320;
        std::map<std::string, std::string> extras;
        bool visible = false, filled = false, paid = false;
        int generation = 0;
    };
    FullScreenEvents& EventsOf(const std::string& format);
    MaxSdkAdInfo Info(const std::string& format, const std::string& unitId) const;
    // The reason a load cannot bring an ad now, or none.
    std::optional<MaxErrorInfo> LoadError(const AdFormatProfile& format, const std::string& unitId);
    void Load(const std::string& format, const std::string& unitId);
    bool Ready(const std::string& format, const std::string& unitId) const;
    void Show(const std::string& format, const std::string& unitId);
    void CreateView(bool square, const std::string& unitId, MaxAdViewPosition position);
    void LoadView(bool square, const std::string& unitId, int generation);
    void SetViewVisible(bool square, const std::string& unitId, bool visible);
    void Move(bool square, const std::string& unitId, MaxAdViewPosition position);
    void Move(bool square, const std::string& unitId, float x, float y);
    void PlaceView(bool square, const std::string& unitId);
    void PayView(bool square, const std::string& unitId);
    View* FindView(bool square, const std::string& unitId);

    std::string sdkKey_;
    std::vector<std::string> testDevices_;
    bool verbose_ = false;
    bool initialized_ = false;
    std::map<std::string, Slot> slots_;  // by format + "/" + unit
    std::map<std::string, View> views_;  // by "banner/" or "mrec/" + unit
    std::map<std::string, int> loads_;
};
