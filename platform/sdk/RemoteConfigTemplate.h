#pragma once
// RemoteConfigTemplate: the values "on the server", a Remote Config template in the REST format the
// console exports:
//
//   {"conditions": [{"name": "android", "expression": "device.os == 'android'", "tagColor": "GREEN"}],
//    "parameters": {"ShowVerbose": {"defaultValue": {"value": "false"},
//                                   "conditionalValues": {"android": {"value": "true"}},
//                                   "valueType": "BOOLEAN", "description": "..."}},
//    "parameterGroups": {"Ads": {"description": "...", "parameters": {"AdTime": {...}}}},
//    "version": {...}}
//
// Groups only order the console's page: their parameters are parameters like the others, and a name
// may appear once in the whole template. A value is {"value": "text"}, {"useInAppDefault": true} or
// {"personalizationValue": {...}}; a personalization is chosen per user by the real service from
// analytics this stand-in does not have: it is sent as such, and the client reads the in-app default
// (FirebaseRemoteConfig says so). valueType is STRING,
// BOOLEAN, NUMBER, JSON or PARAMETER_VALUE_TYPE_UNSPECIFIED (no declared type). "version", "etag",
// descriptions and tag colours are read past.
//
// Resolve gives what the server sends one device: for each parameter the conditional value of the
// first condition (in the template's order) that holds for the device and that the parameter has a
// value for, else its default. A parameter whose winning value is the in-app default is not sent.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/RemoteConfigCondition.h"

class RemoteConfigTemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RemoteConfigTemplate {
public:
    struct Sent {
        std::string value;
        std::string valueType;         // as declared; "" when unspecified
        bool personalization = false;  // a personalization: no value this stand-in can choose
        bool operator==(const Sent&) const = default;
    };

    RemoteConfigTemplate() = default;
    // Throws RemoteConfigTemplateError naming `source` and the field ("t.json: conditions.eu: ...").
    static RemoteConfigTemplate FromJson(const nlohmann::json& doc, const std::string& source);
    // Plain values, no conditions.
    static RemoteConfigTemplate FromValues(const std::map<std::string, std::string>& values);

    std::map<std::string, Sent> Resolve(const RemoteConfigDevice& device) const;
    // Whether the condition `name` holds for `device`; nothing when the template has no such condition.
    std::optional<bool> ConditionHolds(const std::string& name, const RemoteConfigDevice& device) const;
    // Whether some condition asks for the user's percentile.
    bool UsesPercent() const;

private:
    struct Value {
        enum class Kind { InAppDefault, Text, Personalization } kind = Kind::InAppDefault;
        std::string text;
    };
    struct Parameter {
        std::string valueType;
        Value defaultValue;
        std::map<std::string, Value> conditionalValues;
    };
    std::vector<std::pair<std::string, RemoteConfigCondition>> conditions_;
    std::map<std::string, Parameter> parameters_;
};
