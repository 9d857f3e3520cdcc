/*
 * Runs Firebase start-up as a chain of callbacks: ConfigFireBase checks dependencies,
 * InitializeAnalytics sets the defaults, FetchDataAsync fetches, and FetchComplete activates the
 * result before InitializeFirebaseVariables reports success. Each step starts the next from its
 * callback, so the order holds however long a step takes. Progress is written to the plug-in
 * initializer's FirebaseInitialized, which other code can read. Callbacks hold a Ref to the
 * manager and stop if it no longer refers to one.
 */
#include "mediation/analytics/FirebaseManager.h"

#include <ctime>

#include "mediation/ads/CustomAdsScript.h"
#include "mediation/analytics/AnalyticsManager.h"
#include "mediation/startup/PluginsInitializerScript.h"
#include "mediation/startup/Print.h"
#include "mediation/startup/SDKManager.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/FirebaseAnalytics.h"
#include "platform/sdk/FirebaseApp.h"
#include "platform/sdk/FirebaseRemoteConfig.h"

namespace {

// Without an SDKManager the state has nowhere to go and is dropped; the start-up chain itself
// carries on.
void SetState(InitializationProcess state) {
    if (SDKManager::Instance) SDKManager::Instance->pluginsInitializerScript->FirebaseInitialized = state;
}

// Booleans are written out here as "True" or "False"; the other kinds of default use the SDK's own
// text form.
std::string AsText(const ConfigDefault& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
    return FirebaseRemoteConfig::DefaultText(value);
}

}  // namespace

// With no engine there is no remote configuration to ask, so the caller gets a default-constructed
// value.
ConfigValue FirebaseManager::GetKey(const std::string& key) {
    if (!Engine::exists()) return {};
    return FirebaseRemoteConfig::current().GetValue(key);
}

void FirebaseManager::ConfigFireBase() {
    SetState(InitializationProcess::InProgress);
    Ref<FirebaseManager> self(this);
    FirebaseApp::current().CheckAndFixDependenciesAsync([self](DependencyStatus status) {
        if (!self) return;
        if (status != DependencyStatus::Available) {
            SetState(InitializationProcess::Failed);
            // The failure is also sent as an error event, which AnalyticsManager queues if
            // GameAnalytics has not started yet.
            if (AnalyticsManager::Instance)
                AnalyticsManager::Instance->SendErrorsEvent(std::string("ConfigFireBase : ") +
                                                            "Could not resolve all Firebase dependencies: " +
                                                            ToString(status));
            return;
        }
        self->app = &FirebaseApp::current();
        self->InitializeAnalytics();
    });
}

void FirebaseManager::InitializeAnalytics() {
    FirebaseAnalytics::current().SetAnalyticsCollectionEnabled(true);
    ConfigDefaults defaults = CustomAdsScript::AddRemoteConfigDefaultValues();
    Print::Message({Print::FirebaseTag, "Default Values"});
    Ref<FirebaseManager> self(this);
    // The defaults go in before the fetch, so a key has a value even if the fetch fails. They are
    // captured by copy because the local is gone when the callback logs them.
    FirebaseRemoteConfig::current().SetDefaultsAsync(defaults, [self, defaults] {
        if (!self) return;
        Print::Message({Print::FirebaseTag, "Default Values Are Set"});
        for (const auto& [key, value] : defaults)
            Print::Message({Print::FirebaseTag, "Key", key, "Value", AsText(value)});
        self->FetchDataAsync();
    });
}

void FirebaseManager::FetchDataAsync() {
    Print::Message({Print::FirebaseTag, "Fetching data"});
    Ref<FirebaseManager> self(this);
    // A cache age of zero asks for fresh values instead of accepting ones fetched earlier.
    FirebaseRemoteConfig::current().FetchAsync(0, [self](const FetchTask& task) {
        if (self) self->FetchComplete(task);
    });
}

void FirebaseManager::FetchComplete(const FetchTask& fetchTask) {
    if (!fetchTask.IsCompleted) {
        SetState(InitializationProcess::Failed);
        Print::Message({Print::FirebaseTag, "Fetch Failed", fetchTask.exceptionMessage});
    }
    auto& config = FirebaseRemoteConfig::current();
    const ConfigInfo& info = config.Info();
    // The outcome is taken from the configuration's last fetch status, not from the task: success
    // goes on to activation, while failure and a pending fetch both end the step as Failed.
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success: {
            Ref<FirebaseManager> self(this);
            // Fetched values can be read only after activation, so Successfull is set from this
            // callback and not when the fetch ends.
            config.ActivateAsync([self](bool) {
                if (!self) return;
                Print::Message({Print::FirebaseTag, "Remote data loaded and ready in"});
                self->InitializeFirebaseVariables();
            });
            break;
        }
        case LastFetchStatus::Failure:
            SetState(InitializationProcess::Failed);
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled) {
                std::time_t end = static_cast<std::time_t>(info.throttledEndTime);
                char text[64] = "";
                std::tm tm{};
                // The end time is formatted in UTC; if it cannot be converted, the text stays
                // empty and the log line ends after "until".
                if (gmtime_r(&end, &tm)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
                Print::Message({Print::FirebaseTag, std::string("Fetch throttled until ") + text});
            } else if (info.lastFetchFailureReason == FetchFailureReason::Error) {
                Print::Message({Print::FirebaseTag, "Fetch failed for unknown reason"});
            }
            break;
        case LastFetchStatus::Pending:
            SetState(InitializationProcess::Failed);
            Print::Message({Print::FirebaseTag, "Latest Fetch call still pending."});
            break;
    }
}

void FirebaseManager::InitializeFirebaseVariables() {
    SetState(InitializationProcess::Successfull);
    // The verbose switch is itself a remote value, so it can be read only now; it is applied
    // before the values are printed.
    if (SDKManager::Instance) SDKManager::Instance->SetVerbose(GetKey(CustomAdsScript::ShowVerbose).BooleanValue());
    CustomAdsScript::PrintRemoteValues();
}

// One answer covers all four consent types: '1' grants them all, anything else, including the
// unset value 0, denies them all.
void FirebaseManager::SendFirebaseConsentDetail(char16_t ad_Personalization) {
    FirebaseConsent c = ad_Personalization == u'1' ? FirebaseConsent::Granted : FirebaseConsent::Denied;
    FirebaseAnalytics::current().SetConsent({{ConsentType::AnalyticsStorage, c},
                                             {ConsentType::AdStorage, c},
                                             {ConsentType::AdUserData, c},
                                             {ConsentType::AdPersonalization, c}});
}
