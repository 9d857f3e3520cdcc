#pragma once
// FirebaseManager: starts Firebase as one plug-in of the start-up sequence (dependency check, analytics
// collection, remote-configuration defaults, fetch, activation), reports FirebaseInitialized, and reads
// remote values by key. Also carries the Firebase consent call of the consent hand-off.

#include <string>

#include "platform/engine/Component.h"
#include "platform/sdk/ConfigValue.h"

class FirebaseApp;
struct FetchTask;

class FirebaseManager : public Behaviour {
public:
    FirebaseApp* app = nullptr;  // the default app, once the dependency check found it

    void ConfigFireBase();
    void InitializeAnalytics();
    void FetchDataAsync();
    void FetchComplete(const FetchTask& fetchTask);
    void InitializeFirebaseVariables();

    // Remote configuration's value for `key`; uses no state of the manager.
    static ConfigValue GetKey(const std::string& key);

    void SendFirebaseConsentDetail(char16_t ad_Personalization);
};
