/*
 * Gathers the load answers of the AdMob and MAX SDKs and joins them with the load-state board into
 * one report per field. Awake subscribes to both SDKs, and each answer goes through Record into
 * answers_ under the board field's name. Reports later walks the board's names and reads states
 * and retry counters live, so just the last answers are stored here. The field names tie it
 * together: a literal that does not match AdsManager::LoadStateNames would be recorded but never
 * reported.
 */
#include "mediation/ads/AdLoadInspector.h"

#include <cstdio>

#include "mediation/ads/AdMobAds.h"
#include "mediation/ads/AdmobEventListener.h"
#include "mediation/ads/AdsManager.h"
#include "mediation/ads/MaxAds.h"
#include "mediation/startup/SDKManager.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/AdMobSdk.h"
#include "platform/sdk/MaxSdk.h"

namespace {

Ref<AdLoadInspector>& Slot() {
    static Ref<AdLoadInspector> slot;
    return slot;
}

// The board field of an AdMob format.
const char* AdmobField(const std::string& format) {
    if (format == "appOpen") return "AppOpenCallBack";
    if (format == "banner") return "AdmobBannerCallBack";
    if (format == "squareBanner") return "AdmobSquareBannerCallBack";
    if (format == "interstitial") return "AdmobIntersitialCallBack";
    if (format == "rewarded") return "AdmobRewardedCallBack";
    return nullptr;
}

// The adapter's retry counter of a field, and the name of the delayed call that retries it.
struct RetryOf {
    // Null for a field without a retry counter, which leaves both retry values of its report
    // empty.
    const int* counter = nullptr;
    const Behaviour* owner = nullptr;
    const char* operation = nullptr;
};

// The pointers reach into live objects, so Reports asks again for each field instead of keeping
// them. The two MAX banner fields fall through to the empty result.
RetryOf RetryFor(const std::string& field) {
    auto sdk = SDKManager::Instance;
    if (!sdk) return {};
    AdsManager& ads = *sdk->adsManager;
    const AdmobEventListener* l = ads.AdmobManager->admobEventListener.get();
    if (field == "AppOpenCallBack") return {&l->appopenRetryAttempt, l, "LoadOpenAd"};
    if (field == "AdmobBannerCallBack") return {&l->bannerRetryAttempt, l, "RequestBanners"};
    if (field == "AdmobSquareBannerCallBack") return {&l->sqaurebannerRetryAttempt, l, "RequestSqaureBanners"};
    if (field == "AdmobIntersitialCallBack") return {&l->interstitialRetryAttempt, l, "RequestInterstitial"};
    if (field == "AdmobRewardedCallBack") return {&l->rewardedRetryAttempt, l, "RequestRewardBasedVideo"};
    const MaxAds* m = ads.maxAds.get();
    if (field == "MaxIntersitialCallBack") return {&m->interstitialRetryAttempt, m, "LoadInterstitial"};
    if (field == "MaxRewardedCallBack") return {&m->rewardedRetryAttempt, m, "LoadRewardedAd"};
    return {};
}

std::string MaxCode(MaxErrorCode code) {
    return std::to_string(static_cast<int>(code)) + " " + MaxErrorCodeName(code);
}

}  // namespace

AdLoadInspector* AdLoadInspector::current() { return Slot().get(); }

void AdLoadInspector::Awake() {
    // The first inspector to wake takes the slot, and a later one does not replace it.
    if (!Slot()) Slot() = this;
    Ref<AdLoadInspector> self = this;
    AdMobSdk::current().OnLoadAnswered += [self](std::string format, std::optional<AdMobLoadError> error) {
        const char* field = AdmobField(format);
        // A format that AdmobField does not know gives a null field, and its answer is dropped.
        if (!self || !field) return;
        if (error)
            self->Record(field, false, std::to_string(error->code), error->message);
        else
            self->Record(field, true, "", "");
    };
    MaxSdk& max = MaxSdk::current();
    // One generic lambda serves the four MAX event groups, which need only offer these two events.
    // The field is captured as a pointer, so it must outlive the subscription, as a string literal
    // does.
    auto watch = [self](auto& events, const char* field) {
        events.OnAdLoadedEvent += [self, field](std::string, MaxSdkAdInfo) {
            if (self) self->Record(field, true, "", "");
        };
        events.OnAdLoadFailedEvent += [self, field](std::string, MaxErrorInfo error) {
            if (self) self->Record(field, false, MaxCode(error.Code), error.Message);
        };
    };
    watch(max.Interstitial, "MaxIntersitialCallBack");
    watch(max.Rewarded, "MaxRewardedCallBack");
    watch(max.Banner, "MaxBannerCallBack");
    watch(max.MRec, "MaxSquareBannerCallBack");
}

void AdLoadInspector::Record(const std::string& field, bool filled, std::string code, std::string message) {
    Answer answer{filled, std::move(code), std::move(message), Engine::current().time()};
    // A known field is overwritten in place, so answers_ holds at most one entry per field and no
    // history.
    for (auto& [name, last] : answers_)
        if (name == field) {
            last = std::move(answer);
            return;
        }
    answers_.emplace_back(field, std::move(answer));
}

std::vector<AdLoadInspector::Report> AdLoadInspector::Reports() const {
    std::vector<Report> out;
    auto sdk = SDKManager::Instance;
    AdsManager* ads = sdk ? sdk->adsManager.get() : nullptr;
    for (const std::string& field : AdsManager::LoadStateNames()) {
        if (field == "CurrentRequestInProcess") continue;
        Report r;
        r.field = field;
        if (ads)
            if (const AdCallBack* state = ads->LoadState(field)) r.state = *state;
        for (const auto& [name, last] : answers_)
            if (name == field) r.last = last;
        RetryOf retry = RetryFor(field);
        if (retry.counter) {
            r.retries = *retry.counter;
            // A time is given only if the last answer was a failure and the named call is still
            // pending. A failure at 100 s with a counter of 2 is due at 104 s, so at 101 s the
            // result is 3.
            if (r.last && !r.last->filled && *retry.counter > 0 && retry.owner->IsInvoking(retry.operation))
                r.nextRetryIn = r.last->at + AdmobEventListener::RetryDelay(*retry.counter) - Engine::current().time();
        }
        out.push_back(std::move(r));
    }
    return out;
}

std::string AdLoadInspector::Describe(const Report& r) {
    std::string text = ToString(r.state);
    if (r.retries) text += ", retries " + std::to_string(*r.retries);
    if (r.nextRetryIn) {
        char next[48];
        // A retry that is due but has not run yet would give a negative time, so it is shown as
        // 0.0.
        std::snprintf(next, sizeof(next), ", next in %.1f s", *r.nextRetryIn > 0 ? *r.nextRetryIn : 0.0);
        text += next;
    }
    if (r.last && !r.last->filled) text += ", error " + r.last->code + " " + r.last->message;
    return text;
}
