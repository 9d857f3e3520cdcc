/*
 * Answers the dependency check with a status and delay taken from the profile's "firebase"
 * section. The app exists only once an Available answer has been delivered, and FirebaseAnalytics
 * rejects what it receives until then.
 */
#include "platform/sdk/FirebaseApp.h"

#include "platform/engine/Engine.h"
#include "platform/host/SdkHost.h"

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavilableMissing: return "UnavilableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

FirebaseApp::FirebaseApp(Engine& /*engine*/) : host_(SdkHost::current()) {}

// The chosen name's position in the list is cast to the enum, so the list must keep the
// enumerators' order: "UnavailableInvalid" is at index 2 and becomes the status with value 2.
FirebaseApp::Answer FirebaseApp::Read(const SdkSection& section, Random& random) {
    static const std::vector<std::string> names = {"Available",           "UnavailableDisabled",
                                                   "UnavailableInvalid",  "UnavilableMissing",
                                                   "UnavailablePermission", "UnavailableUpdating",
                                                   "UnavailableUpdaterequired", "UnavailableOther"};
    std::string chosen = section.Choice("dependency", "Available", names);
    DependencyStatus status = DependencyStatus::UnavailableOther;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == chosen) status = static_cast<DependencyStatus>(i);
    return {status, section.Latency("dependencyLatency", 0.1, random)};
}

// Reads the section only to surface a bad setting; the local generator leaves the host's random
// sequence untouched.
void FirebaseApp::CheckProfile(const SdkProfile& profile) {
    Random scratch(1);
    Read(profile.Section("firebase"), scratch);
}

void FirebaseApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    Answer answer = Read(host_.Section("firebase"), host_.random());
    // The status is fixed at the call, but exists_ changes when the delay ends, just before the
    // callback, which can therefore log events at once. A later answer other than Available clears
    // it again.
    host_.Later(answer.latency, [this, status = answer.status, done = std::move(done)] {
        exists_ = status == DependencyStatus::Available;
        done(status);
    });
}
