#pragma once
// FirebaseRemoteConfig: the stand-in of Firebase Remote Config (FirebaseRemoteConfig::current()).
//
// Values "on the server" come from a template in Firebase Remote Config's own REST format
// (RemoteConfigTemplate; content/sdk/remote-config.json unless the app loads another). A fetch gets
// what the server sends this device: the template resolved for the profile's "device" section
// (os, appVersion, country, language) and this install's id (kept in the data folder as
// firebase-installation-id, read only when a condition asks for the user's percentile).
//
// Activation keeps a fetched value only when it converts to its type: the parameter's declared
// valueType and the type of the in-app default of the key (a number for float and integer defaults,
// a whole number for integer ones, a boolean for bool ones). Any other value ("soon" for a NUMBER,
// "maybe" for a BOOLEAN, "0x10", " 15 ") reads as the in-app default, with one error line naming the
// key, so a typo on the server cannot turn a 30 s timer into 0. A personalization reads as the in-app
// default too, with a line that says so.
//
// SetDefaultsAsync, FetchAsync and ActivateAsync answer later on the main thread, as the profile's
// "firebase" section says:
//   "defaultsLatency", "fetchLatency", "activateLatency"   seconds, or [min, max]
//   "fetch"   "success" | "failure" | "throttled" | "pending" | "never" (no answer at all) |
//             "incomplete" (the task ends without completing)
// A fetch also fails when the device is offline (profile "device.reachable" false). GetValue reads the
// activated value, else the default, else the static value.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/EngineService.h"
#include "platform/sdk/ConfigValue.h"
#include "platform/sdk/RemoteConfigTemplate.h"

class Engine;
class Random;
class SdkHost;
class SdkProfile;

using ConfigDefault = std::variant<bool, float, int32_t, std::string>;
using ConfigDefaults = std::vector<std::pair<std::string, ConfigDefault>>;

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    int64_t throttledEndTime = 0;  // seconds since the Unix epoch
};

struct FetchTask {
    bool IsCompleted = true;
    std::string exceptionMessage;
};

class FirebaseRemoteConfig : public EngineService<FirebaseRemoteConfig> {
public:
    explicit FirebaseRemoteConfig(Engine& engine);

    // Parses a template; throws RemoteConfigTemplateError naming the file and the parameter or condition.
    static RemoteConfigTemplate LoadTemplate(const std::filesystem::path& file);
    // The largest template file read.
    static constexpr std::uintmax_t kMaxTemplateBytes = 1 << 20;
    static RemoteConfigTemplate ParseTemplate(const std::string& text, const std::string& source);
    void SetTemplate(RemoteConfigTemplate server) { server_ = std::move(server); }
    // Plain values on the server, no conditions.
    void SetServerValues(const std::map<std::string, std::string>& values) {
        server_ = RemoteConfigTemplate::FromValues(values);
    }
    // Whether the template's condition `name` holds for this device now; nothing when there is none.
    std::optional<bool> ConditionHolds(const std::string& name);

    // The text a typed default is kept as ("20", "-1", "false").
    static std::string DefaultText(const ConfigDefault& value);

    void SetDefaultsAsync(const ConfigDefaults& defaults, std::function<void()> done);
    void FetchAsync(double cacheExpirationSeconds, std::function<void(const FetchTask&)> done);
    void ActivateAsync(std::function<void(bool activated)> done);

    ConfigValue GetValue(const std::string& key) const;
    // Throws SdkProfileError when the profile's part for this stand-in cannot be used.
    static void CheckProfile(const SdkProfile& profile);
    const ConfigInfo& Info() const { return info_; }

private:
    struct Settings {
        std::string fetch;
        double defaultsLatency, fetchLatency, activateLatency;
        bool reachable;
    };
    static Settings Read(const SdkProfile& profile, Random& random);
    RemoteConfigDevice ThisDevice();
    // Why `value` does not convert for `key`, or "" when it does.
    std::string Unconvertible(const std::string& key, const RemoteConfigTemplate::Sent& value) const;

    SdkHost& host_;
    RemoteConfigTemplate server_;
    std::map<std::string, ConfigDefault> defaults_;
    std::map<std::string, std::string> defaultTexts_;  // the same as read back (asked every frame)
    std::map<std::string, RemoteConfigTemplate::Sent> fetched_;
    std::map<std::string, std::string> active_;
    bool hasFetched_ = false;
    ConfigInfo info_;
};
