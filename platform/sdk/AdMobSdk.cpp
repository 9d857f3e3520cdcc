/*
 * Plays the part of the AdMob SDK inside the engine: loads are answered from profile settings and
 * ads are shown on the AdScreen. A load goes through Answer, which counts it, decides between an
 * ad and an error, and delivers the result after the format's latency. Banners are long-lived
 * views that can load repeatedly, while full-screen ads are created when a load is filled and
 * shown at most once. Payment events take their amount from PaidValue. Format names such as
 * "banner" tie it together: they select the profile, the load counter and the payment, so they
 * must match the names in Defaults.
 */
#include "platform/sdk/AdMobSdk.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include "platform/engine/Engine.h"
#include "platform/host/SdkProfile.h"

namespace {

// Each row starts from the base, so every format shares its error code and network name. Revenue
// is in millionths of the currency unit: 12000 for a rewarded ad is 0.012. These names are also
// the list that CheckProfile walks through.
std::map<std::string, AdFormatProfile> Defaults() {
    AdFormatProfile base;
    base.errorCode = AdMobSdk::NoFill;
    base.network = "AdMob";
    // format, revenue (micros), seconds on screen, refresh, latency
    return AdNetworkStandIn::FormatTable(base, {{"banner", 300},
                                                {"squareBanner", 800},
                                                {"interstitial", 6000, 5},
                                                {"rewarded", 12000, 15},
                                                // a small latency: usually ready when a launch's start-up ends
                                                {"appOpen", 4000, 3, 0, 0.3}});
}

// A code outside the four named ones still gives a readable text, for example "Error 7."
std::string ErrorMessage(int code) {
    switch (code) {
        case AdMobSdk::InternalError: return "Internal error.";
        case AdMobSdk::InvalidRequest: return "Invalid request.";
        case AdMobSdk::NetworkError: return "Network error.";
        case AdMobSdk::NoFill: return "No fill.";
    }
    return "Error " + std::to_string(code) + ".";
}

// A width of 0 stands for the full width, so it must not be treated as an empty banner. The last
// return covers a value outside the enum.
glm::vec2 BannerSize(AdMobAdSize size) {
    switch (size) {
        case AdMobAdSize::AnchoredAdaptive: return {0, 50};  // the screen's full width
        case AdMobAdSize::Banner: return {320, 50};
        case AdMobAdSize::MediumRectangle: return {300, 250};
    }
    return {320, 50};
}

// Adaptive and standard banners share one format, and with it their profile, load count and
// revenue.
const char* FormatOf(AdMobAdSize size) { return size == AdMobAdSize::MediumRectangle ? "squareBanner" : "banner"; }

}  // namespace

// ---- banner view ----

AdMobBannerView::AdMobBannerView(AdMobSdk& sdk, std::string unitId, AdMobAdSize size, AdMobAdPosition position)
    : sdk_(sdk), sdkLife_(sdk.life_), unitId_(std::move(unitId)), size_(size), position_(position) {
    // The number comes from a counter in the SDK shared by all banners, so two views of the same
    // format get different ids. If the counter stood at 4, a new standard banner would be
    // "admob:banner:5".
    screenId_ = "admob:" + std::string(FormatOf(size)) + ":" + std::to_string(++sdk_.nextBanner_);
    Place();
}

// The view can outlive the SDK, which it holds by plain reference. The weak life token tells
// whether the SDK is still there, and without it the screen is left alone.
AdMobBannerView::~AdMobBannerView() {
    if (!sdkLife_.expired()) Destroy();
}

// Each call takes a new number and its answer must still match it: if a second load starts while
// the first is pending, loads_ is 2 and the answer to load 1 is dropped. An ad already loaded
// stays in place meanwhile.
void AdMobBannerView::LoadAd(const AdMobRequest& /*request*/) {
    if (destroyed_) return;
    const int load = ++loads_;
    // An answer for a view that is gone, destroyed or loading again since is dropped.
    std::weak_ptr<AdMobBannerView> weak = weak_from_this();
    auto live = [weak, load]() -> std::shared_ptr<AdMobBannerView> {
        auto view = weak.lock();
        return view && !view->destroyed_ && view->loads_ == load ? view : nullptr;
    };
    sdk_.Answer(
        FormatOf(size_), unitId_,
        [live] {
            auto view = live();
            if (!view) return;
            view->loaded_ = true;
            // Every filled load may be paid once, so a refreshed banner earns again.
            view->paid_ = false;
            // The screen is updated before handlers run. They may hide or destroy the view, and
            // PayIfSeen afterwards looks at the state they leave.
            view->Place();
            view->OnBannerAdLoaded.Raise();
            view->PayIfSeen();
        },
        [live](AdMobLoadError error) {
            if (auto view = live()) view->OnBannerAdLoadFailed.Raise(error);
        });
}

// Covers a banner that was loaded while hidden: it is paid when first shown. Hiding and showing it
// again does not pay twice, as paid_ stays set until another load is filled.
void AdMobBannerView::Show() {
    if (destroyed_) return;
    visible_ = true;
    Place();
    PayIfSeen();
}

void AdMobBannerView::Hide() {
    if (destroyed_) return;
    visible_ = false;
    Place();
}

void AdMobBannerView::SetPosition(AdMobAdPosition position) {
    position_ = position;
    // A fixed position is dropped here so that the placement carries just the named one.
    fixed_.reset();
    Place();
}

void AdMobBannerView::SetPosition(int x, int y) {
    fixed_ = glm::vec2(static_cast<float>(x), static_cast<float>(y));
    Place();
}

// Removes the banner directly because Place does nothing once destroyed_ is set. Clearing visible_
// also stops PayIfSeen, which does not test destroyed_ itself.
void AdMobBannerView::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    visible_ = false;
    AdScreen::current().RemoveBanner(screenId_);
}

// Sends the complete state under the same id each time, so callers change a member and then call
// this. After Destroy it returns early, which keeps a late SetPosition from bringing the banner
// back.
void AdMobBannerView::Place() {
    if (destroyed_) return;
    BannerPlacement p;
    p.network = "AdMob";
    p.square = size_ == AdMobAdSize::MediumRectangle;
    p.size = BannerSize(size_);
    p.top = position_ == AdMobAdPosition::Top;
    p.fixed = fixed_;
    p.visible = visible_;
    p.filled = loaded_;
    AdScreen::current().PlaceBanner(screenId_, p);
}

// Called from both sides, when an ad arrives and when the view is shown, since either can come
// last. It is marked as paid before the event is queued, and a view destroyed in between gets no
// event.
void AdMobBannerView::PayIfSeen() {
    if (!loaded_ || !visible_ || paid_) return;
    paid_ = true;
    AdMobAdValue value = sdk_.PaidValue(FormatOf(size_));
    std::weak_ptr<AdMobBannerView> weak = weak_from_this();
    sdk_.Later(0, [weak, value] {
        auto view = weak.lock();
        if (view && !view->destroyed_) view->OnAdPaid.Raise(value);
    });
}

// ---- full-screen ads ----

AdMobFullScreenAd::AdMobFullScreenAd(AdMobSdk& sdk, std::string unitId, FullScreenAdKind kind, std::string format)
    : sdk_(sdk), unitId_(std::move(unitId)), kind_(kind), format_(std::move(format)) {}

// The format name given here is used by Present, so it has to be the one the matching load method
// passes to Answer.
AdMobInterstitialAd::AdMobInterstitialAd(AdMobSdk& sdk, std::string unitId)
    : AdMobFullScreenAd(sdk, std::move(unitId), FullScreenAdKind::Interstitial, "interstitial") {}
AdMobRewardedAd::AdMobRewardedAd(AdMobSdk& sdk, std::string unitId)
    : AdMobFullScreenAd(sdk, std::move(unitId), FullScreenAdKind::Rewarded, "rewarded") {}
AdMobAppOpenAd::AdMobAppOpenAd(AdMobSdk& sdk, std::string unitId)
    : AdMobFullScreenAd(sdk, std::move(unitId), FullScreenAdKind::AppOpen, "appOpen") {}

// Outcomes are reported through events, not a return value. The lambdas hold a shared pointer to
// the ad, so it stays alive until its last event even if the caller lets go of it.
void AdMobFullScreenAd::Present(std::function<void(AdMobReward)> onReward) {
    auto self = shared_from_this();
    // Failures go through Later like the success events, so handlers see both arrive in the same
    // way.
    auto fail = [this, self](int code, std::string message) {
        sdk_.Later(0, [self, code, message] { self->OnAdFullScreenContentFailed.Raise({code, message}); });
    };
    if (destroyed_) return fail(AdMobSdk::InternalError, "The ad has been destroyed.");
    if (shown_) return fail(1, "The ad has already been shown.");
    const AdFormatProfile profile = sdk_.format(format_);
    if (profile.displayFails) return fail(AdMobSdk::InternalError, "Internal error.");
    AdScreen& screen = AdScreen::current();
    FullScreenAdRequest request;
    request.kind = kind_;
    request.network = "AdMob";
    request.source = profile.network;
    request.length = profile.length;
    request.viewer = sdk_.viewer();
    // The reward is always one "coins", and the watched step is left unset when the caller gave no
    // callback.
    if (onReward)
        request.watched = [self, onReward] { onReward({"coins", 1}); };
    request.closed = [self] { self->OnAdFullScreenContentClosed.Raise(); };
    if (!screen.Show(std::move(request))) return fail(3, "Another full-screen ad is showing.");
    // Set only after the screen has accepted the ad. One refused because another is showing can
    // therefore be presented again later.
    shown_ = true;
    AdMobAdValue value = sdk_.PaidValue(format_);
    sdk_.Later(0, [self, value] {
        self->OnAdFullScreenContentOpened.Raise();
        self->OnAdImpressionRecorded.Raise();
        self->OnAdPaid.Raise(value);
    });
}

// ---- the SDK ----

namespace {

// The error codes a profile may name for a failed load. The constructor and CheckProfile pass the
// same list, so both apply the same rule.
const std::vector<int> kLoadErrorCodes{AdMobSdk::InternalError, AdMobSdk::InvalidRequest, AdMobSdk::NetworkError,
                                       AdMobSdk::NoFill};

// Checks the form and not whether the currency exists: "usd" and "EURO" are reported, "ABC" is
// accepted. A missing entry counts as USD.
std::string Currency(const SdkSection& format) {
    const std::string code = format.Text("currency", "USD");
    if (code.size() != 3 || !std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        format.Fail("currency", "expected a three-letter currency code such as USD, not \"" + code + "\"");
    return code;
}

}  // namespace

AdMobSdk::AdMobSdk(Engine& engine) : AdNetworkStandIn(engine, "admob", Defaults(), kLoadErrorCodes) {}

void AdMobSdk::CheckProfile(const SdkProfile& profile) {
    AdNetworkStandIn::CheckProfile(profile, "admob", Defaults(), kLoadErrorCodes);
    const SdkSection formats = profile.Section("admob").Sub("formats");
    // The returned codes are not needed; the call is made for the error it reports. A bad currency
    // thus shows up when the profile is checked and not at the first payment.
    for (const auto& [name, f] : Defaults()) Currency(formats.Sub(name));
}

// Rounds to whole micros, so 299.5 becomes 300. The explicit this-> is needed because the
// parameter hides the method of the same name.
AdMobAdValue AdMobSdk::PaidValue(const std::string& format) const {
    return {static_cast<int64_t>(std::llround(this->format(format).revenue)), Currency(FormatSection(format))};
}

void AdMobSdk::Initialize(std::function<void(AdMobInitStatus)> onComplete) {
    initializeCalled_ = true;
    // The callback is told about failure as well as success, through the ready flag, and may be
    // empty.
    StartUp("MobileAds.Initialize: the Google Mobile Ads SDK could not start", [onComplete](bool ready) {
        if (onComplete) onComplete({ready});
    });
}

std::shared_ptr<AdMobBannerView> AdMobSdk::CreateBannerView(const std::string& unitId, AdMobAdSize size,
                                                            AdMobAdPosition position) {
    return std::make_shared<AdMobBannerView>(*this, unitId, size, position);
}

// Uses find because operator[] would insert an entry and is not available in a const method. A
// format never loaded gives 0.
int AdMobSdk::loads(const std::string& format) const {
    auto it = loads_.find(format);
    return it == loads_.end() ? 0 : it->second;
}

// The outcome is settled at the time of the call and only its delivery waits, so going offline
// during the latency does not change it. Being offline is tested first, then the unit id, then the
// fill, and the first failure decides the code.
void AdMobSdk::Answer(const std::string& format, const std::string& unitId, std::function<void()> filled,
                      std::function<void(AdMobLoadError)> failed) {
    ++loads_[format];
    const AdFormatProfile profile = this->format(format);
    // Such a load is counted but calls neither callback, so callers cannot rely on getting an
    // answer.
    if (!profile.answers) return;
    // The whole id has to match: "ca-app-pub-123/456" does, "ca-app-pub-123" without the second
    // part does not. Being static, the expression is compiled once.
    static const std::regex kUnit("ca-app-pub-[0-9]+/[0-9]+");
    std::optional<int> code;  // none: the load brings an ad
    if (!online())
        code = NetworkError;
    else if (!std::regex_match(unitId, kUnit))
        code = InvalidRequest;
    else if (!Fills(profile))
        code = profile.errorCode;
    const std::string network = profile.network;
    // The count is copied now, so the id in the error names this load even if others start
    // meanwhile: the third rewarded load gives "standin-rewarded-3".
    Later(profile.latency, [this, code, filled, failed, network, format, n = loads_[format]] {
        if (!code) {
            // In both outcomes the SDK-wide event comes before the caller's own callback.
            OnLoadAnswered.Raise(format, std::nullopt);
            return filled();
        }
        AdMobLoadError error{*code, ErrorMessage(*code),
                             "{ \"Response ID\": \"standin-" + format + "-" + std::to_string(n) +
                                 "\", \"Network\": \"" + network + "\" }"};
        OnLoadAnswered.Raise(format, error);
        failed(error);
    });
}

// The ad object is made when the answer arrives, and a new one for each load. The callback gets
// either an ad and no error or a null ad and an error; without a callback no ad is made.
template <class Ad>
void AdMobSdk::LoadFullScreen(const std::string& format, const std::string& unitId, LoadCallback<Ad> done) {
    Answer(
        format, unitId,
        [this, unitId, done] {
            if (done) done(std::make_shared<Ad>(*this, unitId), std::nullopt);
        },
        [done](AdMobLoadError error) {
            if (done) done(nullptr, error);
        });
}

// The request is accepted but has no effect on the answer, and the same holds for the other load
// methods.
void AdMobSdk::LoadInterstitial(const std::string& unitId, const AdMobRequest& /*request*/,
                                LoadCallback<AdMobInterstitialAd> done) {
    LoadFullScreen<AdMobInterstitialAd>("interstitial", unitId, std::move(done));
}

void AdMobSdk::LoadRewarded(const std::string& unitId, const AdMobRequest& /*request*/,
                            LoadCallback<AdMobRewardedAd> done) {
    LoadFullScreen<AdMobRewardedAd>("rewarded", unitId, std::move(done));
}

// The orientation is ignored too. By default this format has a latency of 0.3, so callers must
// expect the ad later and not during the call.
void AdMobSdk::LoadAppOpen(const std::string& unitId, ScreenOrientation /*orientation*/,
                           const AdMobRequest& /*request*/, LoadCallback<AdMobAppOpenAd> done) {
    LoadFullScreen<AdMobAppOpenAd>("appOpen", unitId, std::move(done));
}
