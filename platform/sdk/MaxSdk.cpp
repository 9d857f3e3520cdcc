/*
 * Plays the part of the MAX ad SDK: it decides from the profile whether an ad loads, shows or
 * fails, and raises the matching events through Later. Full-screen ads use one slot per format and
 * ad unit, which goes from loading to ready and is used up by a successful show. Banners and MRECs
 * use views that, once created, keep loading new ads by themselves after each refresh period. Both
 * kinds share LoadError for the outcome of a load and Info for what their events carry. Loads fail
 * until InitializeSdk has succeeded.
 */
#include "platform/sdk/MaxSdk.h"

#include <regex>

#include "platform/engine/Engine.h"

namespace {

// The fallback figures for each format. The base entry supplies what the rows do not name, here
// the NoFill code and the network. Only the banner and mrec rows give a refresh period, 30
// seconds, because full-screen ads are loaded on request and LoadView alone reads that field.
std::map<std::string, AdFormatProfile> Defaults() {
    AdFormatProfile base;
    base.errorCode = static_cast<int>(MaxErrorCode::NoFill);
    base.network = "AppLovin";
    // format, revenue (dollars), seconds on screen, refresh
    return AdNetworkStandIn::FormatTable(base, {{"banner", 0.0004, 0, 30},
                                                {"mrec", 0.001, 0, 30},
                                                {"interstitial", 0.008, 5},
                                                {"rewarded", 0.015, 15},
                                                {"rewardedInterstitial", 0.01, 15}});
}

// Turns the format keys used in this code into the names carried by the ad info. Whatever is not
// one of the four tested keys counts as a rewarded interstitial, just as in EventsOf, so a new
// format has to be added in both.
const char* AdFormatText(const std::string& format) {
    if (format == "banner") return "BANNER";
    if (format == "mrec") return "MREC";
    if (format == "interstitial") return "INTER";
    if (format == "rewarded") return "REWARDED";
    return "REWARDED_INTER";
}

std::string Message(MaxErrorCode code) {
    switch (code) {
        case MaxErrorCode::NoFill: return "No Fill";
        case MaxErrorCode::FullscreenAdAlreadyShowing: return "Another full-screen ad is already showing";
        case MaxErrorCode::FullscreenAdNotReady: return "The ad is not ready to be shown";
        case MaxErrorCode::NetworkError: return "Network error";
        case MaxErrorCode::NetworkTimeout: return "The request timed out";
        case MaxErrorCode::NoNetwork: return "No network connection";
        case MaxErrorCode::AdLoadFailed: return "Every ad network failed to load an ad";
        case MaxErrorCode::InvalidAdUnitId:
            return "Invalid ad unit identifier";
        case MaxErrorCode::Unspecified: break;
    }
    return "Unspecified error";
}

// The prefix keeps a banner and an MREC apart even when they share an ad unit id. The same key
// names the placement on the ad screen.
std::string ViewKey(bool square, const std::string& unitId) { return (square ? "mrec/" : "banner/") + unitId; }

}  // namespace

const char* MaxErrorCodeName(MaxErrorCode code) {
    switch (code) {
        case MaxErrorCode::NoFill: return "NoFill";
        case MaxErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
        case MaxErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
        case MaxErrorCode::NetworkError: return "NetworkError";
        case MaxErrorCode::NetworkTimeout: return "NetworkTimeout";
        case MaxErrorCode::NoNetwork: return "NoNetwork";
        case MaxErrorCode::AdLoadFailed: return "AdLoadFailed";
        case MaxErrorCode::InvalidAdUnitId:
            return "InvalidAdUnitId";
        case MaxErrorCode::Unspecified: break;
    }
    return "Unspecified";
}

const char* MaxAdViewPositionName(MaxAdViewPosition position) {
    switch (position) {
        case MaxAdViewPosition::TopLeft: return "TopLeft";
        case MaxAdViewPosition::TopCenter: return "TopCenter";
        case MaxAdViewPosition::TopRight: return "TopRight";
        case MaxAdViewPosition::Centered: return "Centered";
        case MaxAdViewPosition::CenterLeft: return "CenterLeft";
        case MaxAdViewPosition::CenterRight: return "CenterRight";
        case MaxAdViewPosition::BottomLeft: return "BottomLeft";
        case MaxAdViewPosition::BottomCenter: return "BottomCenter";
        case MaxAdViewPosition::BottomRight: return "BottomRight";
    }
    return "TopLeft";
}

namespace {

const std::vector<int> kLoadErrorCodes{static_cast<int>(MaxErrorCode::NoFill),
                                       static_cast<int>(MaxErrorCode::Unspecified),
                                       static_cast<int>(MaxErrorCode::FullscreenAdAlreadyShowing),
                                       static_cast<int>(MaxErrorCode::FullscreenAdNotReady),
                                       static_cast<int>(MaxErrorCode::NetworkError),
                                       static_cast<int>(MaxErrorCode::NetworkTimeout),
                                       static_cast<int>(MaxErrorCode::NoNetwork),
                                       static_cast<int>(MaxErrorCode::AdLoadFailed),
                                       static_cast<int>(MaxErrorCode::InvalidAdUnitId)};

}  // namespace

// The constructor and CheckProfile pass the same section name, defaults and error codes; they must
// stay alike, or a profile could pass the check and then be read differently.
MaxSdk::MaxSdk(Engine& engine) : AdNetworkStandIn(engine, "max", Defaults(), kLoadErrorCodes) {}

void MaxSdk::CheckProfile(const SdkProfile& profile) {
    AdNetworkStandIn::CheckProfile(profile, "max", Defaults(), kLoadErrorCodes);
}

// The event is raised on failure too, carrying false. The flag is set before it, so a handler can
// start loading ads right away.
void MaxSdk::InitializeSdk() {
    StartUp("MaxSdk.InitializeSdk: the AppLovin SDK could not start", [this](bool ok) {
        initialized_ = ok;
        OnSdkInitializedEvent.Raise({ok});
    });
}

MaxSdk::FullScreenEvents& MaxSdk::EventsOf(const std::string& format) {
    if (format == "interstitial") return Interstitial;
    if (format == "rewarded") return Rewarded;
    return RewardedInterstitial;
}

// Reads the format's profile at the time of the call, so network and revenue can differ between
// two calls when the profile changes.
MaxSdkAdInfo MaxSdk::Info(const std::string& format, const std::string& unitId) const {
    const AdFormatProfile f = this->format(format);
    return {unitId, AdFormatText(format), f.network, "", f.revenue};
}

// Counts the loads started, including those that fail or never answer, and for banners and MRECs
// the automatic refreshes too. A Load that is ignored because the slot is busy does not count.
int MaxSdk::loads(const std::string& format) const {
    auto it = loads_.find(format);
    return it == loads_.end() ? 0 : it->second;
}

// Returns the first reason a load fails, or nothing when an ad arrives. The order matters: an
// uninitialised SDK hides a bad id, and a bad id hides a missing connection. An id must be exactly
// 16 hexadecimal digits, so "0123456789abcdef" passes and the same text without its last digit
// does not. The fill is asked about last, and when there is none the code set in the profile is
// reported.
std::optional<MaxErrorInfo> MaxSdk::LoadError(const AdFormatProfile& format, const std::string& unitId) {
    static const std::regex kUnit("[0-9a-fA-F]{16}");
    auto error = [](MaxErrorCode code, std::string message) { return MaxErrorInfo{code, std::move(message)}; };
    if (!initialized_) return error(MaxErrorCode::Unspecified, "The SDK has not been initialized");
    if (!std::regex_match(unitId, kUnit))
        return error(MaxErrorCode::InvalidAdUnitId, "Invalid ad unit identifier '" + unitId + "'");
    if (!online()) return error(MaxErrorCode::NoNetwork, Message(MaxErrorCode::NoNetwork));
    if (!Fills(format)) {
        auto code = static_cast<MaxErrorCode>(format.errorCode);
        return error(code, Message(code));
    }
    return std::nullopt;
}

void MaxSdk::Load(const std::string& format, const std::string& unitId) {
    Slot& slot = slots_[format + "/" + unitId];
    if (slot.loading || slot.ready) return;  // one ad per unit at a time
    ++loads_[format];
    const AdFormatProfile f = this->format(format);
    slot.loading = true;
    // The slot stays loading with no answer to come, so later calls for this unit return at the
    // check above.
    if (!f.answers) return;
    const int generation = ++slot.generation;
    // The outcome is settled now and only announced after the latency, so going offline during the
    // wait does not change it.
    auto error = LoadError(f, unitId);
    Later(f.latency, [this, format, unitId, generation, error] {
        Slot& s = slots_[format + "/" + unitId];
        if (s.generation != generation) return;
        // The slot is updated before the event is raised. A failure handler can therefore call
        // Load again at once, and a loaded handler finds Ready true.
        s.loading = false;
        s.ready = !error;
        if (error)
            EventsOf(format).OnAdLoadFailedEvent.Raise(unitId, *error);
        else
            EventsOf(format).OnAdLoadedEvent.Raise(unitId, Info(format, unitId));
    });
}

// Looks the slot up with find, so asking about an unknown unit does not create one.
bool MaxSdk::Ready(const std::string& format, const std::string& unitId) const {
    auto it = slots_.find(format + "/" + unitId);
    return it != slots_.end() && it->second.ready;
}

// Outcomes are reported by events, since nothing is returned. The info is taken once at the start,
// so the display, reward, revenue and hidden events of one showing all carry the same network and
// revenue even if the profile changes while the ad is open.
void MaxSdk::Show(const std::string& format, const std::string& unitId) {
    const MaxSdkAdInfo info = Info(format, unitId);
    auto failed = [this, format, unitId, info](MaxErrorCode code) {
        Later(0, [this, format, unitId, info, code] {
            EventsOf(format).OnAdDisplayFailedEvent.Raise(unitId, {code, Message(code)}, info);
        });
    };
    if (!Ready(format, unitId)) return failed(MaxErrorCode::FullscreenAdNotReady);
    const AdFormatProfile f = this->format(format);
    // This exit and the one for a busy screen leave the slot ready, so the same ad can be tried
    // again without another load.
    if (f.displayFails) return failed(MaxErrorCode::Unspecified);
    FullScreenAdRequest request;
    // Rewarded interstitials count as Rewarded here, so they get the reward callback as well; only
    // plain interstitials go without.
    request.kind = format == "interstitial" ? FullScreenAdKind::Interstitial : FullScreenAdKind::Rewarded;
    request.network = "MAX";
    request.source = f.network;
    request.length = f.length;
    request.viewer = viewer();
    if (request.kind == FullScreenAdKind::Rewarded)
        request.watched = [this, format, unitId, info] {
            EventsOf(format).OnAdReceivedRewardEvent.Raise(unitId, {"coins", 1}, info);
        };
    request.closed = [this, format, unitId, info] { EventsOf(format).OnAdHiddenEvent.Raise(unitId, info); };
    if (!AdScreen::current().Show(std::move(request))) return failed(MaxErrorCode::FullscreenAdAlreadyShowing);
    // Cleared only once the screen has taken the ad. From here on the unit needs a new Load.
    slots_[format + "/" + unitId].ready = false;  // an ad shows once
    Later(0, [this, format, unitId, info] {
        // Displayed comes before revenue within one callback, so listeners see the two in that
        // order.
        EventsOf(format).OnAdDisplayedEvent.Raise(unitId, info);
        EventsOf(format).OnAdRevenuePaidEvent.Raise(unitId, info);
    });
}

// ---- banners and MRECs ----

MaxSdk::View* MaxSdk::FindView(bool square, const std::string& unitId) {
    auto it = views_.find(ViewKey(square, unitId));
    return it == views_.end() ? nullptr : &it->second;
}

// Creating a view that already exists starts it over: its width, extras, fixed position and filled
// state go back to their defaults. It is placed before its first ad is there, so the screen knows
// the view while it is still unfilled.
void MaxSdk::CreateView(bool square, const std::string& unitId, MaxAdViewPosition position) {
    View& view = views_[ViewKey(square, unitId)];
    view = View{};
    view.square = square;
    view.position = position;
    PlaceView(square, unitId);
    LoadView(square, unitId, ++view.generation);
}

// One round of a loop that keeps itself going: load, announce, wait for the refresh period, load
// again. With the default period of 30 a banner asks for its next ad 30 seconds after the previous
// answer, whether that was an ad or a failure. A period of 0 ends the loop after this answer.
void MaxSdk::LoadView(bool square, const std::string& unitId, int generation) {
    const std::string format = square ? "mrec" : "banner";
    ++loads_[format];
    const AdFormatProfile f = this->format(format);
    // Without an answer there is no refresh either, so the loop stops here.
    if (!f.answers) return;
    auto error = LoadError(f, unitId);
    Later(f.latency, [this, square, unitId, generation, error, format] {
        View* view = FindView(square, unitId);
        if (!view || view->generation != generation) return;
        AdViewEvents& events = square ? MRec : Banner;
        if (error) {
            events.OnAdLoadFailedEvent.Raise(unitId, *error);
        } else {
            // A failed refresh does not reach this point, so a view that already had an ad stays
            // filled with it. Clearing paid gives each new ad its own revenue event.
            view->filled = true;
            view->paid = false;
            PlaceView(square, unitId);
            events.OnAdLoadedEvent.Raise(unitId, Info(format, unitId));
            // Comes after the loaded event; a view hidden at this moment is paid for later, when
            // SetViewVisible shows it.
            PayView(square, unitId);
        }
        // The SDK keeps a created view loading: a new ad after each refresh period, a new try after a failure.
        const double period = this->format(format).refresh;  // re-read: the profile may have changed
        if (period > 0) Later(period, [this, square, unitId, generation] {
                View* v = FindView(square, unitId);
                if (v && v->generation == generation) LoadView(square, unitId, generation);
            });
    });
}

// Has an effect only after CreateView, and only on banners; an MREC has a fixed size.
void MaxSdk::SetBannerWidth(const std::string& unitId, float width) {
    if (View* view = FindView(false, unitId)) {
        view->width = width;
        PlaceView(false, unitId);
    }
}

// Extras are stored for reading back and do not affect the placement. A missing view and a missing
// key both read as an empty string.
void MaxSdk::SetBannerExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) {
    if (View* view = FindView(false, unitId)) view->extras[key] = value;
}

std::string MaxSdk::bannerExtraParameter(const std::string& unitId, const std::string& key) const {
    auto it = views_.find(ViewKey(false, unitId));
    if (it == views_.end()) return "";
    auto e = it->second.extras.find(key);
    return e == it->second.extras.end() ? "" : e->second;
}

// Showing a view can trigger its revenue, because an ad that loaded while hidden has not been paid
// for yet.
void MaxSdk::SetViewVisible(bool square, const std::string& unitId, bool visible) {
    View* view = FindView(square, unitId);
    if (!view) return;
    view->visible = visible;
    PlaceView(square, unitId);
    PayView(square, unitId);
}

void MaxSdk::Move(bool square, const std::string& unitId, MaxAdViewPosition position) {
    if (View* view = FindView(square, unitId)) {
        view->position = position;
        // A fixed point outranks the named position in PlaceView, so it must be cleared or this
        // move would have no effect.
        view->fixed.reset();
        PlaceView(square, unitId);
    }
}

void MaxSdk::Move(bool square, const std::string& unitId, float x, float y) {
    if (View* view = FindView(square, unitId)) {
        view->fixed = glm::vec2(x, y);
        PlaceView(square, unitId);
    }
}

// Hands the view's whole state to the ad screen under its key. It has to be called after each
// change to width, position, visibility or fill, because the screen gets only what is passed here.
void MaxSdk::PlaceView(bool square, const std::string& unitId) {
    View* view = FindView(square, unitId);
    if (!view) return;
    BannerPlacement p;
    p.network = "MAX";
    p.square = square;
    p.size = square ? glm::vec2(300, 250) : glm::vec2(view->width, 50);
    const int code = static_cast<int>(view->position);
    p.top = code <= 2;
    p.fixed = view->fixed;
    // Position codes 0, 1, 6 and 7 keep the result of the test above. Of the rest, 2 to 5 count as
    // top and 8 does not, so codes 3 to 5 are the ones this line changes.
    if (!p.fixed && code != 1 && code != 7 && code != 0 && code != 6) p.top = code < 6;
    // Codes 0 and 6 are turned into points on the left edge. For a banner, whose height is 50,
    // code 6 gives x 0 and y the screen height less 50; code 0 gives the point (0, 0).
    if (!p.fixed && (code == 0 || code == 6)) p.fixed = glm::vec2(0, code == 0 ? 0 : AdScreen::kScreenSize.y - p.size.y);
    p.visible = view->visible;
    p.filled = view->filled;
    AdScreen::current().PlaceBanner("max:" + ViewKey(square, unitId), p);
}

// Pays for an ad once, as soon as it is both loaded and visible, whichever happens last; that is
// why both LoadView and SetViewVisible call it. The paid mark is set before the event is queued,
// so hiding and showing the view again does not pay twice for the same ad.
void MaxSdk::PayView(bool square, const std::string& unitId) {
    View* view = FindView(square, unitId);
    if (!view || !view->visible || !view->filled || view->paid) return;
    view->paid = true;
    const MaxSdkAdInfo info = Info(square ? "mrec" : "banner", unitId);
    Later(0, [this, square, unitId, info] { (square ? MRec : Banner).OnAdRevenuePaidEvent.Raise(unitId, info); });
}
