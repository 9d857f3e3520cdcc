/*
 * Routes prefixed names to remote configuration and the event outbox, and plain ones to the outbox
 * and the device. Callers ask Knows first, then Read, which cuts the prefix off and uses the rest
 * as the argument.
 */
#include "app/FrameworkNames.h"

#include "mediation/ads/CustomAdsScript.h"
#include "platform/engine/Engine.h"
#include "platform/host/Device.h"
#include "platform/host/EventOutbox.h"
#include "platform/host/SdkHost.h"
#include "platform/sdk/FirebaseRemoteConfig.h"

// Only the start of a prefixed name is tested, so "events:Other" is known here and gets its
// specific error from Read.
bool FrameworkNames::Knows(const std::string& name) {
    return name.rfind("remote:", 0) == 0 || name.rfind("remote-condition:", 0) == 0 || name.rfind("events:", 0) == 0 ||
           name == "rejected-events" || name == "toast";
}

std::optional<std::string> FrameworkNames::Read(Engine& /*engine*/, const std::string& name, std::string& error) {
    if (name.rfind("remote:", 0) == 0) {
        ConfigValue value = CustomAdsScript::GetRemoteValue(name.substr(7));
        // A static value means the key has neither an activated value nor a default, which keeps a
        // missing key apart from one holding an empty string.
        if (value.Source() == ValueSource::StaticValue) return std::string("(absent)");
        return value.StringValue();
    }
    if (name.rfind("remote-condition:", 0) == 0) {
        std::optional<bool> holds = FirebaseRemoteConfig::current().ConditionHolds(name.substr(17));
        if (!holds) error = "the remote-configuration template has no condition '" + name.substr(17) + "'";
        return holds ? std::optional<std::string>(*holds ? "true" : "false") : std::nullopt;
    }
    if (name.rfind("events:", 0) == 0) {
        std::string service = name.substr(7);
        // Checked before the outbox is asked, so a misspelt service gives an error instead of a
        // count.
        if (service != "GameAnalytics" && service != "Firebase" && service != "Adjust") {
            error = "unknown service '" + service + "' (GameAnalytics, Firebase or Adjust)";
            return std::nullopt;
        }
        return std::to_string(SdkHost::current().outbox().accepted(service));
    }
    if (name == "rejected-events") return std::to_string(SdkHost::current().outbox().rejected());
    if (name == "toast") return Device::current().lastToast();
    error = "unknown name '" + name + "'";
    return std::nullopt;
}
