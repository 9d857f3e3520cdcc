#pragma once
// PluginsInitializerScript: the plug-in start-up sequence and the state of every plug-in, which the rest
// of the framework reads (the log gate reads FirebaseInitialized, the consent flow writes
// GDPRInitialization). Start-up is complete when AllSDKInitialized is Successfull.

#include <vector>

#include "mediation/startup/InitializationProcess.h"
#include "mediation/startup/PluginsInUse.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class PluginsInitializerScript : public Behaviour {
public:
    std::vector<PluginsInUse> PluginOrder;  // authored start order

    InitializationProcess AllSDKInitialized = InitializationProcess::None;
    InitializationProcess GDPRInitialization = InitializationProcess::None;
    InitializationProcess FirebaseInitialized = InitializationProcess::None;
    InitializationProcess AdmobIsInitialized = InitializationProcess::None;
    InitializationProcess MaxMediationIsInitialized = InitializationProcess::None;
    InitializationProcess GameAnalyticsInitialization = InitializationProcess::None;
    InitializationProcess AdjustInitialization = InitializationProcess::None;
    InitializationProcess CurrentProcess = InitializationProcess::None;

    float TimeTaken = 0;  // game seconds since start, frozen once start-up is complete
    float LastTime = 0;   // TimeTaken when the previous plug-in finished

    // The longest wait, in real seconds, for a plug-in that never answers; it is then given up as
    // Failed and the sequence goes on. The consent flow bounds its own wait (its form may be on screen).
    float PluginAnswerTimeOut = 10;

    Routine StartInitializingPlugins();
    Routine InitialzeThisPlugin(PluginsInUse value);
    Routine CheckSDKStatusToProceed();
    void InitializeGDPR();
    void InitialzeFirebase();
    void InitialzeAdmob();
    void InitialzeMaxMediation();
    void InitialzeGameAnalytics();
    void InitialzeAdjust();

    // A plug-in's own state field.
    InitializationProcess& StateOf(PluginsInUse plugin);

protected:
    void Start() override;
    void Update() override;
};
