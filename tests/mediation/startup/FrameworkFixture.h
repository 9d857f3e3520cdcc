/*
 * Builds a running mediation scene in its constructor and takes its log sink down again in the
 * destructor. Tests call the components through the public pointers, move time with the inherited
 * Run, and read results from the components or from lines. Firebase is not started by
 * construction; that takes ConfigFireBase or StartFirebase.
 */
#pragma once
// The framework's components on one object, over the stand-ins of SdkFixture, with Print's lines
// captured. Start() runs one frame so that every component has started.

#include <string>
#include <vector>

#include "mediation/ads/CustomAdsScript.h"
#include "mediation/analytics/AnalyticsManager.h"
#include "mediation/analytics/FirebaseManager.h"
#include "mediation/analytics/GDPRConsentHandler.h"
#include "mediation/startup/PluginsInitializerScript.h"
#include "mediation/startup/Print.h"
#include "mediation/startup/SDKManager.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/FirebaseRemoteConfig.h"
#include "tests/platform/host/SdkFixture.h"

class FrameworkFixture : public SdkFixture {
public:
    explicit FrameworkFixture(const nlohmann::json& profile = nlohmann::json::object(), bool testing = false,
                              std::map<std::string, std::string> server = {})
        : SdkFixture(profile) {
        // Installed before any component exists, so lines printed while they wake are caught as
        // well.
        Print::SetSink([this](const std::string& line) { lines.push_back(line); });
        FirebaseRemoteConfig::current().SetServerValues(std::move(server));
        GameObject& root = GameObject::Create("QuillfenMediation");
        GameObject::DontDestroyOnLoad(root);
        // Components are added and wired while inactive, so SDKManager wakes with its references
        // and InTestingMode already set.
        root.SetActive(false);
        facade = &root.AddComponent<CustomAdsScript>();
        sdk = &root.AddComponent<SDKManager>();
        plugins = &root.AddComponent<PluginsInitializerScript>();
        firebase = &root.AddComponent<FirebaseManager>();
        consent = &root.AddComponent<GDPRConsentHandler>();
        analytics = &root.AddComponent<AnalyticsManager>();
        sdk->pluginsInitializerScript = plugins;
        sdk->firebaseManager = firebase;
        sdk->gDPRConsentHandler = consent;
        sdk->gameStats = GameObject::Create("GameStats", &root.transform());
        sdk->InTestingMode = testing;
        root.SetActive(true);
        engine.Step();
    }
    // The sink points at this fixture; left in place, a later print would write into a destroyed
    // vector.
    ~FrameworkFixture() { Print::SetSink({}); }

    // Runs the Firebase plug-in to its end.
    void StartFirebase() {
        // Three seconds is a fixed wait, not a check: a fetch that never answers is still in
        // progress on return.
        firebase->ConfigFireBase();
        Run(3);
    }

    std::vector<std::string> lines;
    CustomAdsScript* facade = nullptr;
    SDKManager* sdk = nullptr;
    PluginsInitializerScript* plugins = nullptr;
    FirebaseManager* firebase = nullptr;
    GDPRConsentHandler* consent = nullptr;
    AnalyticsManager* analytics = nullptr;
};
