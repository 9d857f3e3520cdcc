/*
 * Loads a server template, resolves it for this device when a fetch answers, and lets activation
 * decide which of the resolved values the app reads. Values pass through three stages, server_,
 * fetched_ and active_, and a lookup sees only the last of them, then the in-app defaults. Each
 * asynchronous call reads the profile when it is made and hands its answer to the host's Later, so
 * the work of a fetch or an activation happens when the answer is due. An activation before the
 * first successful fetch reports false and leaves the active values as they were.
 */
#include "platform/sdk/FirebaseRemoteConfig.h"

#include <strings.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <regex>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/JsonFile.h"
#include "platform/host/Device.h"
#include "platform/host/SdkHost.h"

FirebaseRemoteConfig::FirebaseRemoteConfig(Engine& /*engine*/) : host_(SdkHost::current()) {}

RemoteConfigTemplate FirebaseRemoteConfig::LoadTemplate(const std::filesystem::path& file) {
    std::string text;
    try {
        // A file over kMaxTemplateBytes (1 << 20, that is 1048576 bytes) or one that cannot be
        // read surfaces as RemoteConfigTemplateError, so callers have one exception type to catch
        // for reading, syntax and content.
        text = JsonFile::Read(file, kMaxTemplateBytes);
    } catch (const JsonFileError& e) {
        throw RemoteConfigTemplateError(e.what());
    }
    return ParseTemplate(text, file.string());
}

RemoteConfigTemplate FirebaseRemoteConfig::ParseTemplate(const std::string& text, const std::string& source) {
    nlohmann::json doc;
    try {
        doc = JsonFile::Parse(text, source);
    } catch (const JsonFileError& e) {
        throw RemoteConfigTemplateError(e.what());
    }
    return RemoteConfigTemplate::FromJson(doc, source);
}

// Remote values arrive as text, so defaults are turned into text too and both can be handed out as
// the same ConfigValue. A float default of 20 dumps as "20.0" and becomes "20", while 0.5 stays
// "0.5". The trimming applies only to floats: a string default "v2.0" keeps its ending.
std::string FirebaseRemoteConfig::DefaultText(const ConfigDefault& value) {
    struct {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(float f) const { return nlohmann::json(f).dump(); }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        std::string operator()(const std::string& s) const { return s; }
    } text;
    std::string s = std::visit(text, value);
    // JSON writes whole floats as "20.0"; Firebase keeps the shortest text.
    if (std::holds_alternative<float>(value) && s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0)
        s.resize(s.size() - 2);
    return s;
}

// Every caller reads all the settings, even when it needs a single latency, and the three
// latencies are read in a fixed order from the same generator. Reordering them could change which
// random number each one gets.
FirebaseRemoteConfig::Settings FirebaseRemoteConfig::Read(const SdkProfile& profile, Random& random) {
    auto section = profile.Section("firebase");
    Settings s;
    s.fetch = section.Choice("fetch", "success", {"success", "failure", "throttled", "pending", "never", "incomplete"});
    s.defaultsLatency = section.Latency("defaultsLatency", 0.01, random);
    s.fetchLatency = section.Latency("fetchLatency", 0.4, random);
    s.activateLatency = section.Latency("activateLatency", 0.05, random);
    s.reachable = profile.Section("device").Flag("reachable", true);
    return s;
}

void FirebaseRemoteConfig::CheckProfile(const SdkProfile& profile) {
    // A private generator keeps the check from advancing the host's random sequence.
    Random scratch(1);
    Read(profile, scratch);
}

// The defaults are stored at once and only the callback waits, so GetValue can return them before
// done runs. Keys merge into earlier defaults: a repeated key takes the newest value, and keys not
// named here stay. Both maps must be written together, since activation checks types against
// defaults_ and GetValue reads defaultTexts_.
void FirebaseRemoteConfig::SetDefaultsAsync(const ConfigDefaults& defaults, std::function<void()> done) {
    for (const auto& [key, value] : defaults) {
        defaults_[key] = value;
        defaultTexts_[key] = DefaultText(value);
    }
    host_.Later(Read(host_.profile(), host_.random()).defaultsLatency, std::move(done));
}

// The cache expiration is ignored, so each call is a new fetch. The mode and latency are fixed at
// the call, but the template is resolved when the answer comes, so a template set in between is
// the one that counts. A "failure" or "throttled" answer still has IsCompleted true; callers tell
// it from a success through Info().
void FirebaseRemoteConfig::FetchAsync(double /*cacheExpirationSeconds*/, std::function<void(const FetchTask&)> done) {
    Settings s = Read(host_.profile(), host_.random());
    std::string mode = s.fetch;
    // Being offline turns every other mode, "success" included, into a failure; "never" stays
    // silent.
    if (!s.reachable && mode != "never") mode = "failure";
    double latency = s.fetchLatency;
    // Set before the early return below, so a fetch that never answers leaves the status Pending.
    info_.lastFetchStatus = LastFetchStatus::Pending;
    if (mode == "never") return;  // the task never completes
    host_.Later(latency, [this, mode, done = std::move(done)] {
        FetchTask task;
        if (mode == "success") {
            fetched_ = server_.Resolve(ThisDevice());
            hasFetched_ = true;
            info_.lastFetchStatus = LastFetchStatus::Success;
        } else if (mode == "failure") {
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Error;
        } else if (mode == "throttled") {
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Throttled;
            using namespace std::chrono;
            info_.throttledEndTime = duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + 3600;
        } else if (mode == "incomplete") {
            task.IsCompleted = false;
            task.exceptionMessage = "The fetch task did not complete";
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Error;
        }
        // "pending": the answer comes while the status is still Pending
        done(task);
    });
}

void FirebaseRemoteConfig::ActivateAsync(std::function<void(bool)> done) {
    host_.Later(Read(host_.profile(), host_.random()).activateLatency, [this, done = std::move(done)] {
        // With nothing fetched, active_ stays untouched and the callback still runs, so callers
        // are not left waiting.
        if (!hasFetched_) return done(false);
        std::map<std::string, std::string> active;
        for (const auto& [key, value] : fetched_) {
            // Personalization is tested first, so such a value is never checked for its type.
            std::string why = value.personalization ? "a personalization, which only the real service chooses"
                                                    : Unconvertible(key, value);
            if (!why.empty()) {
                auto fallback = defaults_.find(key);
                // A NUMBER "soon" for the key "timer" with a default of 20 logs: timer: "soon" is
                // not a number; the in-app default 20 is used. The key is then left out of the new
                // map, which is what makes GetValue fall through to the default.
                host_.Error("Firebase Remote Config",
                            key + ": " + (value.personalization ? "" : "\"" + value.value + "\" is not ") + why +
                                (fallback == defaults_.end()
                                     ? "; the key reads as having no value"
                                     : "; the in-app default " + DefaultText(fallback->second) + " is used"));
                continue;
            }
            active[key] = value.value;
        }
        // The callback gets true only when the set of usable values differs from the one in force;
        // activating the same fetch twice gives false the second time. The whole map is replaced,
        // so a key that has gone from the server stops having a remote value.
        const bool changed = active != active_;
        active_ = std::move(active);
        done(changed);
    });
}

// Both the declared type and the default's type must accept the text. "15.5" passes as a NUMBER
// but is refused for a key whose default is an int32_t, with "a whole number" as the answer. A key
// without a default is held only to its declared type.
std::string FirebaseRemoteConfig::Unconvertible(const std::string& key, const RemoteConfigTemplate::Sent& value) const {
    static const std::regex number("-?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][-+]?[0-9]+)?"), whole("-?[0-9]+");
    const std::string& text = value.value;
    // The pattern must match the whole text because strtod alone would take "0x10" or leading
    // spaces. The finite test then refuses texts such as "1e999", which look right but overflow to
    // infinity.
    auto isNumber = [&] { return std::regex_match(text, number) && std::isfinite(std::strtod(text.c_str(), nullptr)); };
    auto isWhole = [&] {
        if (!std::regex_match(text, whole)) return false;
        // strtoll sets errno on overflow but does not clear it on success, so an older ERANGE
        // would otherwise refuse a good number.
        errno = 0;
        std::strtoll(text.c_str(), nullptr, 10);
        return errno != ERANGE;
    };
    auto isBoolean = [&] {
        for (const char* word : {"1", "true", "t", "yes", "y", "on", "0", "false", "f", "no", "n", "off"})
            if (strcasecmp(text.c_str(), word) == 0) return true;
        return false;
    };
    if (value.valueType == "NUMBER" && !isNumber()) return "a number";
    if (value.valueType == "BOOLEAN" && !isBoolean()) return "a boolean";
    if (value.valueType == "JSON" && !nlohmann::json::accept(text)) return "JSON";
    auto in = defaults_.find(key);
    if (in == defaults_.end()) return "";
    if (std::holds_alternative<bool>(in->second) && !isBoolean()) return "a boolean";
    if (std::holds_alternative<float>(in->second) && !isNumber()) return "a number";
    if (std::holds_alternative<int32_t>(in->second) && !isWhole()) return "a whole number";
    return "";
}

RemoteConfigDevice FirebaseRemoteConfig::ThisDevice() {
    Device::Settings d = Device::Read(host_.profile());
    RemoteConfigDevice device{d.os, d.appVersion, d.country, d.language, ""};
    // The id is made only when a condition needs it, so a template without percentages draws nothing
    // from the profile's random generator.
    if (server_.UsesPercent()) device.installationId = Device::current().StoredId("firebase-installation-id");
    return device;
}

std::optional<bool> FirebaseRemoteConfig::ConditionHolds(const std::string& name) {
    return server_.ConditionHolds(name, ThisDevice());
}

// An activated empty string still wins over the default, because presence in the map decides and
// not the text.
ConfigValue FirebaseRemoteConfig::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::RemoteValue};
    if (auto it = defaultTexts_.find(key); it != defaultTexts_.end()) return {it->second, ValueSource::DefaultValue};
    return {};
}
