#pragma once
// FirebaseApp: the stand-in of the Firebase app and its dependency check (FirebaseApp::current()).
// CheckAndFixDependenciesAsync answers later with the profile's "firebase.dependency" status (default
// "Available") after "firebase.dependencyLatency" seconds; once it has answered Available the default
// app exists and Firebase Analytics accepts events.

#include <functional>
#include <string>

#include "platform/engine/EngineService.h"

class Engine;
class Random;
class SdkHost;
class SdkProfile;
class SdkSection;

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavilableMissing,  // Firebase's own spelling
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther
};

const char* ToString(DependencyStatus status);

class FirebaseApp : public EngineService<FirebaseApp> {
public:
    explicit FirebaseApp(Engine& engine);

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    // Throws SdkProfileError when the profile's part for this stand-in cannot be used.
    static void CheckProfile(const SdkProfile& profile);
    bool exists() const { return exists_; }
    const std::string& name() const { return name_; }

private:
    struct Answer {
        DependencyStatus status;
        double latency;
    };
    static Answer Read(const SdkSection& firebase, Random& random);

    SdkHost& host_;
    bool exists_ = false;
    std::string name_ = "__FIRAPP_DEFAULT";
};
