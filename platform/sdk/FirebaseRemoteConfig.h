#pragma once
// FirebaseRemoteConfig: the stand-in of Firebase Remote Config (FirebaseRemoteConfig::current()).
//
// Values "on the server" come from a template in Firebase Remote Config's own REST format
//   {"parameters": {"AdTime": {"defaultValue": {"value": "20"}, "valueType": "NUMBER"}}}
// (content/sdk/remote-config.json unless the app loads another). A parameter whose defaultValue says
// {"useInAppDefault": true} has no server value. Conditional values are not evaluated.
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
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/EngineService.h"
#include "platform/sdk/ConfigValue.h"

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

class RemoteConfigTemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FirebaseRemoteConfig : public EngineService<FirebaseRemoteConfig> {
public:
    explicit FirebaseRemoteConfig(Engine& engine);

    // Parses a template; throws RemoteConfigTemplateError naming the file and the parameter.
    static std::map<std::string, std::string> LoadTemplate(const std::filesystem::path& file);
    // The largest template file read.
    static constexpr std::uintmax_t kMaxTemplateBytes = 1 << 20;
    static std::map<std::string, std::string> ParseTemplate(const std::string& text, const std::string& source);
    void SetServerValues(std::map<std::string, std::string> values) { server_ = std::move(values); }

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

    SdkHost& host_;
    std::map<std::string, std::string> server_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    bool hasFetched_ = false;
    ConfigInfo info_;
};
