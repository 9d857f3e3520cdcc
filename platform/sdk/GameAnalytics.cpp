/*
 * Checks each event against rules for its category and records it in the host's outbox as accepted
 * or rejected. The public New... methods build a short event name and a JSON shape, work out the
 * first broken rule if there is one, and pass all three to Send, which alone talks to the outbox.
 * A rule check returns an empty optional when the input is good and a readable sentence when it is
 * not. Initialize must come first: events sent earlier are rejected and are not kept for later.
 */
#include "platform/sdk/GameAnalytics.h"

#include <cctype>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/host/EventOutbox.h"
#include "platform/host/SdkHost.h"

namespace {

using Json = nlohmann::ordered_json;

// An empty string passes here; CheckText refuses it by length first.
bool AllowedText(const std::string& s) {
    for (char c : s) {
        // isalnum is undefined for negative values, which a plain char can hold for bytes above
        // 127.
        auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != ' ' && c != '-' && c != '_' && c != '.' && c != '(' && c != ')' && c != '!' &&
            c != '?')
            return false;
    }
    return true;
}

// Length is tested before content and is counted in bytes. With max 32, a text of 33 letters gets
// the length message, and "a/b" gets the message about allowed characters.
std::optional<std::string> CheckText(const std::string& what, const std::string& s, size_t max) {
    if (s.empty() || s.size() > max)
        return what + " must be 1 to " + std::to_string(max) + " characters long (\"" + s + "\" has " +
               std::to_string(s.size()) + ")";
    if (!AllowedText(s))
        return what + " may hold only letters, digits, spaces and - _ . ( ) ! ? (\"" + s + "\")";
    return std::nullopt;
}

const char* Name(GAProgressionStatus s) {
    switch (s) {
        case GAProgressionStatus::Start: return "Start";
        case GAProgressionStatus::Complete: return "Complete";
        case GAProgressionStatus::Fail: return "Fail";
        default: return "Undefined";
    }
}
// The severity, action and type names are looked up by enum value, so each table must keep the
// order of its enum in the header. A new enumerator needs an entry at the same place, or the index
// runs past the end or picks a wrong name.
const char* Name(GAErrorSeverity s) {
    static const char* const names[] = {"undefined", "debug", "info", "warning", "error", "critical"};
    return names[static_cast<int>(s)];
}
const char* Name(GAAdAction a) {
    static const char* const names[] = {"undefined", "clicked", "show", "failed_show", "reward_received", "request",
                                        "loaded"};
    return names[static_cast<int>(a)];
}
const char* Name(GAAdType t) {
    static const char* const names[] = {"undefined", "video", "rewarded_video", "playable", "interstitial",
                                        "offer_wall", "banner", "app_open"};
    return names[static_cast<int>(t)];
}

}  // namespace

GameAnalytics::GameAnalytics(Engine& /*engine*/) : host_(SdkHost::current()) {}

void GameAnalytics::Initialize() { initialized_ = true; }

// Splits on every ':' and keeps empty pieces, so that they fail the length check: "a::b" gives
// "a", "" and "b", and the middle one is refused. An empty id gives one empty segment and is
// refused the same way. The number of segments is tested first, so "a:b:c:d:e:f" is reported as
// having 6 whatever its segments hold.
std::optional<std::string> GameAnalytics::CheckDesign(const std::string& eventId) {
    std::vector<std::string> segments;
    size_t start = 0;
    while (true) {
        size_t colon = eventId.find(':', start);
        segments.push_back(eventId.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    if (segments.size() > 5)
        return "a design event id has at most 5 segments (\"" + eventId + "\" has " + std::to_string(segments.size()) +
               ")";
    for (const std::string& s : segments)
        if (auto broken = CheckText("a design event id segment", s, 32)) return broken;
    return std::nullopt;
}

// Empty second and third levels mean they are not used, while the first is required. A third level
// without a second is refused because the joined id would hide the gap: "Start:world:boss" would
// read as if "boss" were the second level.
std::optional<std::string> GameAnalytics::CheckProgression(GAProgressionStatus status, const std::string& p1,
                                                           const std::string& p2, const std::string& p3) {
    if (status == GAProgressionStatus::Undefined) return "a progression event needs the status Start, Complete or Fail";
    if (auto broken = CheckText("progression01", p1, 64)) return broken;
    if (!p2.empty())
        if (auto broken = CheckText("progression02", p2, 64)) return broken;
    if (!p3.empty()) {
        if (p2.empty()) return "progression03 needs progression02";
        if (auto broken = CheckText("progression03", p3, 64)) return broken;
    }
    return std::nullopt;
}

// A broken rule takes precedence over the missing Initialize, so a malformed event sent too early
// is reported for its content. Rejected events also reach the outbox, with their shape and the
// reason, and are logged as an error as well.
void GameAnalytics::Send(const std::string& event, const std::string& shape, std::optional<std::string> broken) {
    if (!broken && !initialized_) broken = "GameAnalytics is not initialised (Initialize was not called)";
    if (broken) {
        host_.outbox().Reject(Service, event, *broken, shape);
        host_.Error(Service, "rejected event \"" + event + "\": " + *broken);
        return;
    }
    host_.outbox().Accept(Service, event, shape);
}

void GameAnalytics::NewDesignEvent(const std::string& eventId) {
    Send(eventId, Json{{"category", "design"}, {"event_id", eventId}}.dump(), CheckDesign(eventId));
}

// Levels are joined after the status name, so Complete with "world1" and "level3" becomes
// "Complete:world1:level3". The id is built even for input that will be refused, because the
// rejection is recorded under it.
void GameAnalytics::NewProgressionEvent(GAProgressionStatus status, const std::string& p1, const std::string& p2,
                                        const std::string& p3) {
    std::string id = std::string(Name(status)) + ":" + p1;
    if (!p2.empty()) id += ":" + p2;
    if (!p3.empty()) id += ":" + p3;
    Send(id, Json{{"category", "progression"}, {"event_id", id}}.dump(), CheckProgression(status, p1, p2, p3));
}

// The message is limited only in length: an empty one passes, and its characters are not
// restricted as those of ids are. The event name holds just the severity, for example
// "error:critical"; the message travels in the shape.
void GameAnalytics::NewErrorEvent(GAErrorSeverity severity, const std::string& message) {
    std::optional<std::string> broken;
    if (severity == GAErrorSeverity::Undefined)
        broken = "an error event needs a severity";
    else if (message.size() > 8192)
        broken = "an error message must be at most 8192 characters (it has " + std::to_string(message.size()) + ")";
    std::string event = std::string("error:") + Name(severity);
    Send(event, Json{{"category", "error"}, {"severity", Name(severity)}, {"message", message}}.dump(), broken);
}

// The rules are tried in order and only the first one broken is reported. An accepted event is
// named by action and type, for example "ads:show:rewarded_video".
void GameAnalytics::NewAdEvent(GAAdAction action, GAAdType type, const std::string& sdkName,
                               const std::string& placement) {
    std::optional<std::string> broken;
    if (action == GAAdAction::Undefined)
        broken = "an ad event needs an action";
    else if (type == GAAdType::Undefined)
        broken = "an ad event needs an ad type";
    else if (sdkName.empty() || sdkName.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
        broken = "an ad SDK name may hold only lower-case letters, digits and underscores (\"" + sdkName + "\")";
    else
        broken = CheckText("an ad placement", placement, 64);
    std::string event = std::string("ads:") + Name(action) + ":" + Name(type);
    Send(event,
         Json{{"category", "ads"},
              {"ad_action", Name(action)},
              {"ad_type", Name(type)},
              {"ad_sdk_name", sdkName},
              {"ad_placement", placement}}
             .dump(),
         broken);
}
