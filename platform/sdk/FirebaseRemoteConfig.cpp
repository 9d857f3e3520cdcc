#include "platform/sdk/FirebaseRemoteConfig.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/JsonFile.h"
#include "platform/host/SdkHost.h"

FirebaseRemoteConfig::FirebaseRemoteConfig(Engine& /*engine*/) : host_(SdkHost::current()) {}

std::map<std::string, std::string> FirebaseRemoteConfig::LoadTemplate(const std::filesystem::path& file) {
    std::string text;
    try {
        text = JsonFile::Read(file, kMaxTemplateBytes);
    } catch (const JsonFileError& e) {
        throw RemoteConfigTemplateError(e.what());
    }
    return ParseTemplate(text, file.string());
}

std::map<std::string, std::string> FirebaseRemoteConfig::ParseTemplate(const std::string& text,
                                                                        const std::string& source) {
    nlohmann::json doc;
    try {
        doc = JsonFile::Parse(text, source);
    } catch (const JsonFileError& e) {
        throw RemoteConfigTemplateError(e.what());
    }
    auto fail = [&](const std::string& where, const std::string& what) {
        throw RemoteConfigTemplateError(source + ": " + where + ": " + what);
    };
    if (!doc.is_object() || !doc.contains("parameters") || !doc["parameters"].is_object())
        fail("parameters", "expected an object of parameters");
    std::map<std::string, std::string> values;
    for (auto it = doc["parameters"].begin(); it != doc["parameters"].end(); ++it) {
        std::string where = "parameters." + it.key();
        if (it.key().empty()) fail(where, "a parameter needs a name");
        const auto& p = *it;
        if (!p.is_object()) fail(where, "expected an object");
        if (p.contains("valueType")) {
            const auto& t = p["valueType"];
            if (!t.is_string() || (t != "STRING" && t != "BOOLEAN" && t != "NUMBER" && t != "JSON"))
                fail(where + ".valueType", "expected \"STRING\", \"BOOLEAN\", \"NUMBER\" or \"JSON\"");
        }
        if (!p.contains("defaultValue")) continue;  // only conditional values: none applies here
        const auto& d = p["defaultValue"];
        if (!d.is_object()) fail(where + ".defaultValue", "expected an object");
        if (d.contains("useInAppDefault")) {
            if (!d["useInAppDefault"].is_boolean()) fail(where + ".defaultValue.useInAppDefault", "expected true or false");
            if (d["useInAppDefault"].get<bool>()) continue;
        }
        if (!d.contains("value") || !d["value"].is_string())
            fail(where + ".defaultValue.value", "expected the value as a text");
        values[it.key()] = d["value"].get<std::string>();
    }
    return values;
}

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
    Random scratch(1);
    Read(profile, scratch);
}

void FirebaseRemoteConfig::SetDefaultsAsync(const ConfigDefaults& defaults, std::function<void()> done) {
    for (const auto& [key, value] : defaults) defaults_[key] = DefaultText(value);
    host_.Later(Read(host_.profile(), host_.random()).defaultsLatency, std::move(done));
}

void FirebaseRemoteConfig::FetchAsync(double /*cacheExpirationSeconds*/, std::function<void(const FetchTask&)> done) {
    Settings s = Read(host_.profile(), host_.random());
    std::string mode = s.fetch;
    if (!s.reachable && mode != "never") mode = "failure";
    double latency = s.fetchLatency;
    info_.lastFetchStatus = LastFetchStatus::Pending;
    if (mode == "never") return;  // the task never completes
    host_.Later(latency, [this, mode, done = std::move(done)] {
        FetchTask task;
        if (mode == "success") {
            fetched_ = server_;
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
        bool changed = hasFetched_ && fetched_ != active_;
        if (hasFetched_) active_ = fetched_;
        done(changed);
    });
}

ConfigValue FirebaseRemoteConfig::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::RemoteValue};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::DefaultValue};
    return {};
}
