/*
 * Checks analytics events against naming and size rules and records each one in the outbox as
 * accepted or rejected. LogEvent first looks at the app and collection state, then has Check test
 * the names; a broken name rejects the whole event. Oversized parameters don't: WithinLimits trims
 * them and adds error parameters. Consent settings need only the app to exist.
 */
#include "platform/sdk/FirebaseAnalytics.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/host/EventOutbox.h"
#include "platform/host/SdkHost.h"
#include "platform/sdk/FirebaseApp.h"

namespace {

constexpr size_t kMaxName = 40;
constexpr size_t kMaxParameters = 25;
constexpr size_t kMaxStringValue = 100;

const char* const kReservedPrefixes[] = {"firebase_", "google_", "ga_"};
const char* const kReservedEvents[] = {
    "ad_activeview", "ad_click", "ad_exposure", "ad_query", "ad_reward", "adunit_exposure", "app_background",
    "app_clear_data", "app_exception", "app_remove", "app_store_refund", "app_store_subscription_cancel",
    "app_store_subscription_convert", "app_store_subscription_renew", "app_uninstall", "app_update", "app_upgrade",
    "dynamic_link_app_open", "dynamic_link_app_update", "dynamic_link_first_open", "error", "first_open",
    "first_visit", "in_app_purchase", "notification_dismiss", "notification_foreground", "notification_open",
    "notification_receive", "os_update", "session_start", "session_start_with_rollout", "user_engagement"};

// Counts characters, not bytes, by skipping UTF-8 continuation bytes (binary 10xxxxxx). "é" is two
// bytes, C3 A9, and counts as 1.
size_t Utf8Length(const std::string& s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The text in `what` opens the message, so one check serves events and parameters. Prefixes match
// only at the start and in the same case: "ga_x" is refused, "game_start" passes.
std::optional<std::string> CheckName(const std::string& what, const std::string& name) {
    if (name.empty() || name.size() > kMaxName)
        return what + " must be 1 to 40 characters long (\"" + name + "\" has " + std::to_string(name.size()) + ")";
    if (!std::isalpha(static_cast<unsigned char>(name[0])))
        return what + " must start with a letter (\"" + name + "\")";
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return what + " may hold only letters, digits and underscores (\"" + name + "\")";
    for (const char* prefix : kReservedPrefixes)
        if (name.rfind(prefix, 0) == 0) return what + " must not start with the reserved prefix \"" + prefix + "\"";
    return std::nullopt;
}

}  // namespace

FirebaseAnalytics::FirebaseAnalytics(Engine& /*engine*/) : host_(SdkHost::current()), app_(FirebaseApp::current()) {}

// Only names are tested here, and the first broken rule is returned. Values are left to
// WithinLimits, which drops parameters instead of refusing the event.
std::optional<std::string> FirebaseAnalytics::Check(const std::string& name, const std::vector<Parameter>& parameters) {
    if (auto broken = CheckName("the event name", name)) return broken;
    for (const char* reserved : kReservedEvents)
        if (name == reserved) return "\"" + name + "\" is a reserved event name";
    for (const Parameter& p : parameters)
        if (auto broken = CheckName("a parameter name", p.name)) return broken;
    return std::nullopt;
}

// Long strings go first, and only what remains is counted. Of 27 parameters with one string of 101
// characters, 26 are left, the last is cut to make 25, and the error stays 4 with the long one's
// name, because the first error recorded is kept.
std::vector<Parameter> FirebaseAnalytics::WithinLimits(std::vector<Parameter> parameters) {
    std::vector<Parameter> error;
    std::erase_if(parameters, [&](const Parameter& p) {
        const auto* text = std::get_if<std::string>(&p.value);
        if (!text || Utf8Length(*text) <= kMaxStringValue) return false;
        if (error.empty()) error = {{"firebase_error", kErrorValueTooLong}, {"firebase_error_value", p.name}};
        return true;
    });
    if (parameters.size() > kMaxParameters) {
        parameters.resize(kMaxParameters);
        if (error.empty()) error = {{"firebase_error", kErrorTooManyParameters}};
    }
    // The error parameters are added after the cut so that they can't be cut themselves; a trimmed
    // event may thus hold up to 27. Their "firebase_" names would fail CheckName, so Check has to
    // run on the caller's list, before this.
    parameters.insert(parameters.end(), error.begin(), error.end());
    return parameters;
}

void FirebaseAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    std::optional<std::string> broken;
    if (!app_.exists())
        broken = "Firebase has not been initialised (its dependency check has not answered Available)";
    else if (!collection_)
        broken = "analytics collection is disabled";
    else
        broken = Check(name, parameters);
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // A rejected event is recorded with the parameters as the caller gave them, an accepted one
    // with the trimmed list. If a name occurs twice, the later value replaces the earlier one in
    // the JSON object.
    for (const Parameter& p : broken ? parameters : WithinLimits(parameters))
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    std::string shape = nlohmann::ordered_json{{"name", name}, {"params", params}}.dump();
    if (broken) {
        host_.outbox().Reject(Service, name, *broken, shape);
        host_.Error(Service, "rejected event \"" + name + "\": " + *broken);
        return;
    }
    host_.outbox().Accept(Service, name, shape);
}

void FirebaseAnalytics::SetConsent(const std::vector<std::pair<ConsentType, FirebaseConsent>>& consent) {
    // Indexed by the value of ConsentType, so the order must follow that enum. A new enumerator
    // needs its name added here, or the lookup below runs past the end.
    static const char* const names[] = {"analytics_storage", "ad_storage", "ad_user_data", "ad_personalization"};
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    for (const auto& [type, status] : consent)
        settings[names[static_cast<int>(type)]] = status == FirebaseConsent::Granted ? "granted" : "denied";
    std::string shape = nlohmann::ordered_json{{"consent", settings}}.dump();
    if (!app_.exists()) {
        std::string rule = "Firebase has not been initialised (its dependency check has not answered Available)";
        host_.outbox().Reject(Service, "consent", rule, shape);
        host_.Error(Service, "rejected the consent settings: " + rule);
        return;
    }
    host_.outbox().Accept(Service, "consent", shape);
}
