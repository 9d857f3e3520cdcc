#pragma once
// FirebaseAnalytics: the stand-in of Firebase Analytics (FirebaseAnalytics::current()).
//
// LogEvent checks an event against Firebase's published limits and records it in the outbox (service
// "Firebase") or rejects it with the rule it broke:
//   - event and parameter names: 1 to 40 letters, digits and underscores, starting with a letter; not
//     starting with "firebase_", "google_" or "ga_"; event names not one of the reserved ones
//   - Firebase must exist (its dependency check answered Available) and collection must be enabled
// An event over the parameter limits is logged as Firebase logs it: the parameters beyond the 25th and
// those whose string value is longer than 100 characters are dropped, and the event carries the first
// such error as Firebase's analytics error code in "firebase_error" (4: a value too long, with the
// parameter's name in "firebase_error_value"; 5: too many parameters).
// SetConsent records the consent settings it received (event "consent").

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/EngineService.h"

class Engine;
class SdkHost;
class FirebaseApp;

struct Parameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};

enum class ConsentType { AnalyticsStorage, AdStorage, AdUserData, AdPersonalization };
enum class FirebaseConsent { Granted, Denied };

class FirebaseAnalytics : public EngineService<FirebaseAnalytics> {
public:
    explicit FirebaseAnalytics(Engine& engine);

    static constexpr const char* Service = "Firebase";

    void SetAnalyticsCollectionEnabled(bool enabled) { collection_ = enabled; }
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {});
    void SetConsent(const std::vector<std::pair<ConsentType, FirebaseConsent>>& consent);

    // The rule an event breaks, or nothing when it is accepted.
    static std::optional<std::string> Check(const std::string& name, const std::vector<Parameter>& parameters);
    // The parameters as Firebase keeps them: within its limits, with its error parameters added.
    static std::vector<Parameter> WithinLimits(std::vector<Parameter> parameters);
    static constexpr int64_t kErrorValueTooLong = 4;
    static constexpr int64_t kErrorTooManyParameters = 5;

private:
    SdkHost& host_;
    FirebaseApp& app_;
    bool collection_ = true;
};
