#pragma once
// PluginsInitializerScript: the plug-in start-up sequence and the state of every plug-in, which the rest
// of the framework reads (the log gate reads FirebaseInitialized, the consent flow writes
// GDPRInitialization). Start-up is complete when AllSDKInitialized is Successfull.

#include <vector>

#include "mediation/startup/InitializationProcess.h"
#include "mediation/startup/PluginsInUse.h"
#include "platform/engine/Component.h"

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
};
