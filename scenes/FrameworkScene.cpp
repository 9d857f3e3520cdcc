/*
 * Holds one settings value shared by the whole process and builds from it a tree of component
 * objects for ads and analytics. Configure replaces that value and Build reads it, so Configure
 * has to run before Build to have an effect on the tree. Build keeps the root inactive while it
 * creates the parts, links them and hands them the settings, then activates it as its last step.
 */
#include "scenes/FrameworkScene.h"

#include "mediation/ads/CustomAdsScript.h"
#include "mediation/analytics/AnalyticsManager.h"
#include "mediation/analytics/FirebaseManager.h"
#include "mediation/analytics/GDPRConsentHandler.h"
#include "mediation/analytics/GameLinks.h"
#include "mediation/startup/PluginsInitializerScript.h"
#include "mediation/startup/SDKManager.h"
#include "platform/engine/GameObject.h"
#include "scenes/AdsFramework.h"
#include "scenes/ContentLoader.h"

namespace {

// Until the app configures the framework, it runs on the authored settings of the content folder.
FrameworkScene::Settings& Current() {
    // Initialised on the first call, whichever function makes it. Configure comes through here
    // too, so framework.json is read even when its values are about to be replaced, and an error
    // in it surfaces there.
    static FrameworkScene::Settings settings{
        .testing = false, .content = FrameworkContent::Load(ContentLoader::ContentDirectory() / "sdk" / "framework.json")};
    return settings;
}

template <class T>
T& Part(const std::string& name, GameObject& root) {
    // As a child of the inactive root, the new object does not wake its component on AddComponent,
    // which leaves Build time to fill it in.
    GameObject& go = GameObject::Create(name, &root.transform());
    return go.AddComponent<T>();
}

}  // namespace

void FrameworkScene::Configure(Settings settings) { Current() = std::move(settings); }

const FrameworkScene::Settings& FrameworkScene::settings() { return Current(); }

GameObject& FrameworkScene::Build() {
    const Settings& s = Current();
    GameObject& root = GameObject::Create("QuillfenMediation");
    GameObject::DontDestroyOnLoad(root);
    root.SetActive(false);  // every reference is set before any component wakes

    Part<CustomAdsScript>("CustomAdsScript", root);
    auto& sdk = Part<SDKManager>("SDKManager", root);
    auto& plugins = Part<PluginsInitializerScript>("PluginsInitializer", root);
    auto& firebase = Part<FirebaseManager>("FirebaseManager", root);
    auto& consent = Part<GDPRConsentHandler>("GDPRConsentHandler", root);
    Part<AnalyticsManager>("AnalyticsManager", root);
    auto& links = Part<GameLinks>("GameLinks", root);

    plugins.PluginOrder = s.content.pluginOrder;
    sdk.pluginsInitializerScript = plugins;
    sdk.firebaseManager = firebase;
    sdk.gDPRConsentHandler = consent;
    sdk.AdRequestTimeOutValue = s.content.adRequestTimeOut;
    sdk.DeviceCheck = s.content.deviceCheck;
    sdk.DeviceAbove2GB = s.content.deviceAbove2GB;
    sdk.InTestingMode = s.testing;
    sdk.adjust.appToken = s.content.adjustAppToken;
    links.RateUs = s.content.rateUs;
    links.MoreGames = s.content.moreGames;
    links.PrivacyPolicy = s.content.privacyPolicy;

    AdsFramework::Build(root, sdk, plugins);
    root.SetActive(true);
    return root;
}
