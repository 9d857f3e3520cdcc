#pragma once
// FrameworkScene: builds the framework's persistent objects in the splash scene, one object per
// component under a root kept alive across scene loads:
//
//   QuillfenMediation                 root (kept alive)
//     CustomAdsScript                 the facade the game calls
//     SDKManager                      the hub, with the settings of framework.json and InTestingMode
//     PluginsInitializer              PluginsInitializerScript with the authored PluginOrder
//     FirebaseManager, GDPRConsentHandler, AnalyticsManager, GameLinks (with the store links)
//
// The app calls Configure before the splash is built (the --testing flag, content/sdk/framework.json);
// without it the framework uses content/sdk/framework.json of the content folder.

#include "scenes/FrameworkContent.h"

class GameObject;

class FrameworkScene {
public:
    struct Settings {
        bool testing = false;
        FrameworkContent content;
    };
    static void Configure(Settings settings);
    static const Settings& settings();

    // Returns the root object.
    static GameObject& Build();
};
