/*
 * Runs a test panel for ads: it waits for start-up, refreshes the status texts each frame and
 * reports what came of each button press. A press first goes through Asked, which notes the name
 * and the screen's count of shown ads, and then sends its request. Update counts down a few frames
 * and lets Outcome compare the screen with that note, giving either the success or the reasons
 * against it. The table in Calls tells Outcome what to look for, so the names there, in Awake and
 * in the handlers must agree.
 */
#include "mediation/ads/TestAdsScript.h"

#include <cstdio>
#include <vector>

#include "mediation/ads/AdLoadInspector.h"
#include "mediation/ads/AdMobAds.h"
#include "mediation/ads/AdsManager.h"
#include "mediation/ads/CustomAdsScript.h"
#include "mediation/ads/MaxAds.h"
#include "mediation/startup/InternetConnectivity.h"
#include "mediation/startup/PluginsInitializerScript.h"
#include "mediation/startup/Print.h"
#include "mediation/startup/SDKManager.h"
#include "platform/device/Ping.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/AdScreen.h"
#include "platform/ui/Text.h"

namespace {

// Selects the test Outcome applies to the screen: a rise in the count of shown ads for FullScreen,
// the banners now visible for the others.
enum class Kind { FullScreen, SimpleBanner, SquareBanner, BothBanners, NoBanner };

// One row for each button. The name is the key that Asked stores and CallNamed looks up; a press
// whose name has no row ends with an empty result text.
struct Call {
    const char* name;
    Kind kind;
    bool gated;           // through the pacing gate
    bool byAdType;        // the source follows remote "AdType"
    std::vector<const char*> fields;  // the load states it depends on
};

// Built on first use and kept until exit, so the pointers CallNamed returns stay valid. Rows for
// MAX requests list the AdMob state as well, because such a request can end at AdMob.
const std::vector<Call>& Calls() {
    static const std::vector<Call> calls{
        {"ShowAppOpen", Kind::FullScreen, false, false, {"AppOpenCallBack"}},
        {"ShowBanner", Kind::SimpleBanner, false, false, {"MaxBannerCallBack", "AdmobBannerCallBack"}},
        {"ShowSqaureBanner", Kind::SquareBanner, false, false, {"MaxSquareBannerCallBack", "AdmobSquareBannerCallBack"}},
        {"ShowBothBanner", Kind::BothBanners, false, false,
         {"MaxBannerCallBack", "AdmobBannerCallBack", "MaxSquareBannerCallBack", "AdmobSquareBannerCallBack"}},
        {"HideBanner", Kind::NoBanner, false, false, {}},
        {"AdmobIntersitial", Kind::FullScreen, false, false, {"AdmobIntersitialCallBack"}},
        {"MAXIntersitial", Kind::FullScreen, false, true, {"MaxIntersitialCallBack", "AdmobIntersitialCallBack"}},
        {"GAValueIntersitiaModeTest", Kind::FullScreen, true, true, {"MaxIntersitialCallBack", "AdmobIntersitialCallBack"}},
        {"GAValueIntersitialTimeTest", Kind::FullScreen, true, true, {"MaxIntersitialCallBack", "AdmobIntersitialCallBack"}},
        {"AdmobVideo", Kind::FullScreen, false, false, {"AdmobRewardedCallBack"}},
        {"ShowRewarded", Kind::FullScreen, false, false, {"MaxRewardedCallBack", "AdmobRewardedCallBack"}},
        {"MAXVideo", Kind::FullScreen, false, false, {"MaxRewardedCallBack", "AdmobRewardedCallBack"}},
    };
    return calls;
}

const Call* CallNamed(const std::string& name) {
    for (const Call& c : Calls())
        if (name == c.name) return &c;
    return nullptr;
}

// Null while there is no SDKManager. The handlers then send nothing, but Asked has already run, so
// the press still gets its result text.
AdsManager* Ads() {
    auto sdk = SDKManager::Instance;
    return sdk ? sdk->adsManager.get() : nullptr;
}

PluginsInitializerScript* Plugins() {
    auto sdk = SDKManager::Instance;
    return sdk ? sdk->pluginsInitializerScript.get() : nullptr;
}

// One decimal place, rounded: 1.26 becomes "1.3 s".
std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f s", s);
    return text;
}

// Without a CustomAdsScript the gate counts as open, so the pacing timer is not named as a reason.
bool GateClosed() { return CustomAdsScript::Instance && !CustomAdsScript::Instance->CanShowAdNow; }

}  // namespace

// Taken from Calls once, in table order, so a new row appears here by itself.
const std::vector<std::string>& TestAdsScript::ButtonOperations() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Call& c : Calls()) out.emplace_back(c.name);
        return out;
    }();
    return names;
}

// Nothing ties these strings to the table: a row added to Calls needs its own line here too.
void TestAdsScript::Awake() {
    Operation("ShowAppOpen", [this] { ShowAppOpen(); });
    Operation("ShowBanner", [this] { ShowBanner(); });
    Operation("ShowSqaureBanner", [this] { ShowSqaureBanner(); });
    Operation("ShowBothBanner", [this] { ShowBothBanner(); });
    Operation("HideBanner", [this] { HideBanner(); });
    Operation("AdmobIntersitial", [this] { AdmobIntersitial(); });
    Operation("MAXIntersitial", [this] { MAXIntersitial(); });
    Operation("GAValueIntersitiaModeTest", [this] { GAValueIntersitiaModeTest(); });
    Operation("GAValueIntersitialTimeTest", [this] { GAValueIntersitialTimeTest(); });
    Operation("AdmobVideo", [this] { AdmobVideo(); });
    Operation("ShowRewarded", [this] { ShowRewarded(); });
    Operation("MAXVideo", [this] { MAXVideo(); });
}

// The panel's routine ends when the panel closes, so each opening waits again until start-up is over.
void TestAdsScript::OnEnable() {
    // Once ready_ is set, later openings start nothing; waiting_ keeps a second routine from
    // running beside the first.
    if (!ready_ && !waiting_) StartCoroutine(WaitForStartUp());
}

Routine TestAdsScript::WaitForStartUp() {
    waiting_ = true;
    // The splash has normally started the framework already; starting it twice would count a second
    // launch and run the plug-ins again.
    PluginsInitializerScript* plugins = Plugins();
    if (CustomAdsScript::Instance && plugins && plugins->AllSDKInitialized == InitializationProcess::None)
        CustomAdsScript::Instance->StartMediationPlugin();
    // With no CustomAdsScript the condition stays false, so the loading object remains and the
    // buttons do not appear.
    auto initialized = CustomAdsScript::Instance ? CustomAdsScript::Instance->IsPluginInitialized()
                                                 : std::function<bool()>([] { return false; });
    // Clears waiting_ when the routine finishes and also when its frame is destroyed during the
    // wait; without it, the next OnEnable would see waiting_ still set and start nothing. It
    // refers to a member, so the frame must not outlive this object.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{waiting_};
    WaitUntil ready{initialized};
    co_await ready;
    LoadingObject->SetActive(false);
    AdsButtonObject->SetActive(true);
    ready_ = true;
    Print::Message({"", "Time Created"});
}

void TestAdsScript::Update() {
    if (PluginsInitializerScript* p = Plugins()) {
        InitializationText->text =
            std::string("FireBase: ") + ToString(p->FirebaseInitialized) +
            "\nAdmob: " + ToString(p->AdmobIsInitialized) + "\nMAX: " + ToString(p->MaxMediationIsInitialized) +
            "\nGA: " + ToString(p->GameAnalyticsInitialization) + "\nGDPR: " + ToString(p->GDPRInitialization) +
            "\nAdjust: " + ToString(p->AdjustInitialization);
        // Same order as the lines of InitializationText, so row n here belongs to row n there. A
        // plug-in with no time yet gets a dash, which keeps the later rows from moving up.
        const PluginsInUse order[] = {PluginsInUse::Firebase, PluginsInUse::Admob, PluginsInUse::Max,
                                      PluginsInUse::GA,       PluginsInUse::GDPR,  PluginsInUse::Adjust};
        std::string text;
        for (PluginsInUse plugin : order) {
            auto it = p->PluginTimeTaken.find(plugin);
            text += (text.empty() ? "" : "\n") + (it == p->PluginTimeTaken.end() ? "-" : Seconds(it->second));
        }
        TimeTakenText->text = text;
    }
    if (AdsManager* ads = Ads()) {
        auto s = [](AdCallBack v) { return std::string(ToString(v)); };
        AdsStatus->text = "AppOpenCallBack: " + s(ads->AppOpenCallBack) +
                          "\nMaxBannerCallBack: " + s(ads->MaxBannerCallBack) +
                          "\nAdmobBannerCallBack: " + s(ads->AdmobBannerCallBack) +
                          "\nMaxSquareBannerCallBack: " + s(ads->MaxSquareBannerCallBack) +
                          "\nAdmobSquareBannerCallBack: " + s(ads->AdmobSquareBannerCallBack) +
                          "\nAdmobIntersitialCallBack: " + s(ads->AdmobIntersitialCallBack) +
                          "\nMaxIntersitialCallBack Remote: " + s(ads->MaxIntersitialCallBack) +
                          "\nMaxRewardedCallBack Remote: " + s(ads->MaxRewardedCallBack) +
                          "\nAdmobRewardedCallBack Remote: " + s(ads->AdmobRewardedCallBack);
    }
    std::string details;
    if (AdLoadInspector* inspector = AdLoadInspector::current())
        for (const auto& r : inspector->Reports()) {
            // Cuts by length without checking the ending: "MaxBannerCallBack" becomes "MaxBanner".
            // A field name with another ending would lose its last eight characters.
            const std::string name = r.field.substr(0, r.field.size() - std::string("CallBack").size());
            details += (details.empty() ? "" : "\n") + name + ": " + AdLoadInspector::Describe(r);
        }
    AdsDetails->text = details;
    char ping[48];
    std::snprintf(ping, sizeof(ping), "Ping: %g", static_cast<double>(InternetConnectivity::CheckingPing));
    PingText->text = ping;
    // A negative AdTimeExtra leaves the text alone, so the last value written stays in view.
    if (CustomAdsScript::Instance && CustomAdsScript::Instance->AdTimeExtra >= 0) {
        char timer[48];
        std::snprintf(timer, sizeof(timer), "Timer: %.1f", CustomAdsScript::Instance->AdTimeExtra);
        TimeText->text = timer;
    }
    // The count goes down only while a press is pending: from 3 it reaches 0 on the third Update,
    // which gives the request time to act. Outcome reads pending_, so the clearing has to come
    // after it.
    if (!pending_.empty() && --pendingFrames_ <= 0) {
        ResultText->text = Outcome();
        pending_.clear();
    }
}

// Must run before the request is sent: an ad that opened at once would otherwise already be in
// shownAtPress_, and Outcome would report nothing shown. A new press replaces one still pending
// and restarts the countdown.
void TestAdsScript::Asked(std::string call) {
    pending_ = std::move(call);
    shownAtPress_ = AdScreen::current().shownCount();
    pendingFrames_ = 3;
    ResultText->text = pending_ + ": asked...";
}

// Each case returns as soon as the screen shows what was asked for; a break means it does not, and
// control goes on to collect the reasons. NoBanner returns either way.
std::string TestAdsScript::Outcome() const {
    const Call* call = CallNamed(pending_);
    if (!call) return "";
    std::string head = pending_ + ": ";
    // What the screen shows, not what the adapters believe they asked for.
    const AdScreen& screen = AdScreen::current();
    bool simple = false, square = false;
    // The conditional picks which of the two flags to set. A banner that is visible but not filled
    // counts as not shown.
    for (const auto& [id, banner] : screen.banners())
        if (banner.visible && banner.filled) (banner.square ? square : simple) = true;
    switch (call->kind) {
        case Kind::FullScreen:
            // Counts rather than looks, so an ad that was already open is not credited to this
            // press: 4 at the press and 5 now means a new one. If it has closed again, the return
            // below comes before ad() is dereferenced.
            if (screen.shownCount() > shownAtPress_) {
                if (!screen.Showing()) return head + "shown and closed";
                const FullScreenAdRequest& ad = *screen.ad();
                return head + FullScreenAdKindName(ad.kind) + " from " + ad.network + " on screen";
            }
            break;
        case Kind::SimpleBanner:
            if (simple) return head + "simple banner on screen";
            break;
        case Kind::SquareBanner:
            if (square) return head + "square banner on screen";
            break;
        case Kind::BothBanners:
            if (simple && square) return head + "both banners on screen";
            break;
        case Kind::NoBanner: return head + (simple || square ? "a banner is still on screen" : "no banner on screen");
    }
    // The reasons are independent and add up, so one press may list several.
    std::string why = head + "nothing shown.";
    if (call->kind == Kind::FullScreen && screen.Showing())
        why += std::string(" A full-screen ad (") + FullScreenAdKindName(screen.ad()->kind) + ") is already on screen.";
    if (AdsManager::ReviewMode()) why += " Review mode is on (remote Reviewbool).";
    // The gated test matters: other buttons do not refresh gateClosedAtPress_, which may still
    // hold the value of an earlier press.
    if (call->gated && gateClosedAtPress_) why += " The pacing timer had not run out.";
    if (call->byAdType) {
        const int64_t adType = CustomAdsScript::GetRemoteValue(CustomAdsScript::AdType).LongValue();
        // Only 0 and 1 pass; a remote value of 2 adds "Remote AdType 2 names no source."
        if (adType != 0 && adType != 1) why += " Remote AdType " + std::to_string(adType) + " names no source.";
    }
    // Both networks are checked whichever button was pressed, so an AdMob test can mention MAX as
    // well.
    if (PluginsInitializerScript* p = Plugins()) {
        if (p->AdmobIsInitialized != InitializationProcess::Successfull)
            why += std::string(" AdMob: ") + ToString(p->AdmobIsInitialized) + ".";
        if (p->MaxMediationIsInitialized != InitializationProcess::Successfull)
            why += std::string(" MAX: ") + ToString(p->MaxMediationIsInitialized) + ".";
    }
    // Adds a line only for the load states named in the button's row, in the inspector's order.
    if (AdLoadInspector* inspector = AdLoadInspector::current())
        for (const auto& r : inspector->Reports())
            for (const char* field : call->fields)
                if (r.field == field) why += "\n" + r.field + ": " + AdLoadInspector::Describe(r);
    return why;
}

void TestAdsScript::ShowAppOpen() {
    Asked("ShowAppOpen");
    if (AdsManager* ads = Ads()) ads->ShowAppOpen();
}
void TestAdsScript::ShowBanner() {
    Asked("ShowBanner");
    if (AdsManager* ads = Ads()) ads->ShowBanner(BannerType::SimpleBanner, BannerPosition::BottomCenter, true);
}
void TestAdsScript::ShowSqaureBanner() {
    Asked("ShowSqaureBanner");
    if (AdsManager* ads = Ads()) ads->ShowBanner(BannerType::SqaureBanner, BannerPosition::BottomCenter, true);
}
void TestAdsScript::ShowBothBanner() {
    Asked("ShowBothBanner");
    if (AdsManager* ads = Ads()) ads->ShowBanner(BannerType::Both, BannerPosition::TopCenter, false);
}
// Hiding is a ShowBanner request with the type NONE, and it succeeds when no filled banner is
// visible.
void TestAdsScript::HideBanner() {
    Asked("HideBanner");
    if (AdsManager* ads = Ads()) ads->ShowBanner(BannerType::NONE, BannerPosition::BottomCenter, true);
}
void TestAdsScript::AdmobIntersitial() {
    Asked("AdmobIntersitial");
    if (CustomAdsScript::Instance) CustomAdsScript::Instance->ShowIntersitial(InterstitialType::Admob, false, true);
}
void TestAdsScript::MAXIntersitial() {
    Asked("MAXIntersitial");
    // Passes false where the two tests below pass true, in step with the gated column of Calls.
    if (CustomAdsScript::Instance) CustomAdsScript::Instance->ShowIntersitial(InterstitialType::Mediation, false, true);
}
void TestAdsScript::GAValueIntersitiaModeTest() {
    // Read before the request, so that Outcome reports the gate this press met and not its state
    // some frames later.
    gateClosedAtPress_ = GateClosed();
    Asked("GAValueIntersitiaModeTest");
    if (CustomAdsScript::Instance) CustomAdsScript::Instance->ShowIntersitial(InterstitialType::Mediation, true, true);
}
// Sends the same request as GAValueIntersitiaModeTest; only the name in the result differs.
void TestAdsScript::GAValueIntersitialTimeTest() {
    gateClosedAtPress_ = GateClosed();
    Asked("GAValueIntersitialTimeTest");
    if (CustomAdsScript::Instance) CustomAdsScript::Instance->ShowIntersitial(InterstitialType::Mediation, true, true);
}
// Calls the AdMob adapter directly, without a RewardCallBack, unlike ShowRewarded.
void TestAdsScript::AdmobVideo() {
    Asked("AdmobVideo");
    if (AdsManager* ads = Ads()) ads->AdmobManager->ShowRewardBasedVideo();
}
void TestAdsScript::ShowRewarded() {
    Asked("ShowRewarded");
    // The callback is bound to this panel: if the panel is destroyed before the reward arrives,
    // the message is not printed.
    if (AdsManager* ads = Ads())
        ads->ShowRewardedVideo("TestIsWorking", RewardCallBack(*this, [] {
                                   Print::Message({Print::ADCallBackTag, "Reward Has Been Given"});
                               }));
}
// Calls the MAX adapter directly but can still end with an AdMob ad, so read the network named in
// the result to see which one answered.
void TestAdsScript::MAXVideo() {
    Asked("MAXVideo");
    if (AdsManager* ads = Ads()) ads->maxAds->ShowRewardedAd();
}

void TestAdsScript::ShowPingText(bool, const Ping& ping) { PingText->text = std::to_string(ping.time()); }

void TestAdsScript::TimerFinished() { Print::Message({"", "TimerFinished CallBack Called"}); }
