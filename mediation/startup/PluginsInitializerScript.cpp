/*
 * Starts the plug-ins one after another and decides when start-up counts as complete.
 * StartInitializingPlugins walks the authored order, and InitialzeThisPlugin marks each one in
 * progress, calls its start method and waits for its state field to finish.
 * CheckSDKStatusToProceed polls alongside and looks at Firebase, Admob and GDPR only, so start-up
 * can complete while another plug-in is still being waited for. The two routines meet only in the
 * state fields and the TimeTaken clock.
 */
#include "mediation/startup/PluginsInitializerScript.h"

#include <algorithm>
#include <exception>

#include "mediation/ads/AdMobAds.h"
#include "mediation/ads/AdsManager.h"
#include "mediation/ads/CustomAdsScript.h"
#include "mediation/ads/MaxAds.h"
#include "mediation/analytics/AnalyticsManager.h"
#include "mediation/analytics/FirebaseManager.h"
#include "mediation/analytics/GDPRConsentHandler.h"
#include "mediation/startup/Print.h"
#include "mediation/startup/LoadingScript.h"
#include "mediation/startup/SDKManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/sdk/Adjust.h"
#include "platform/sdk/GameAnalytics.h"

void PluginsInitializerScript::Start() { LastTime = 0; }

void PluginsInitializerScript::Update() {
    if (AllSDKInitialized != InitializationProcess::Successfull) TimeTaken += Time::deltaTime();
}

// Returns a reference so that callers can both read and write the plug-in's own field.
InitializationProcess& PluginsInitializerScript::StateOf(PluginsInUse plugin) {
    switch (plugin) {
        case PluginsInUse::Max: return MaxMediationIsInitialized;
        case PluginsInUse::Admob: return AdmobIsInitialized;
        case PluginsInUse::GA: return GameAnalyticsInitialization;
        case PluginsInUse::Adjust: return AdjustInitialization;
        case PluginsInUse::Firebase: return FirebaseInitialized;
        case PluginsInUse::GDPR: return GDPRInitialization;
    }
    // A value outside the enumeration lands here, which keeps the returned reference valid.
    return CurrentProcess;
}

Routine PluginsInitializerScript::StartInitializingPlugins() {
    for (PluginsInUse p : PluginOrder) Print::Message({Print::SDKTag, "Order", ToString(p)});
    Print::Message({Print::SDKTag, std::string(70, '-')});
    // AllSDKInitialized is still None during this second, so the loading display does not move
    // yet.
    co_await WaitForSeconds(1);
    AllSDKInitialized = InitializationProcess::InProgress;
    Print::Message({Print::SDKTag, "Initializing......."});
    // Must come after the state is set to InProgress, because the poll ends itself at once in any
    // other state.
    StartCoroutine(CheckSDKStatusToProceed());
    // The loop suspends between plug-ins; iterating over a copy keeps it valid if PluginOrder is
    // changed meanwhile.
    const std::vector<PluginsInUse> order = PluginOrder;
    for (PluginsInUse p : order) {
        // Awaited as a child: the next plug-in starts in the frame this one finished, not a frame later.
        co_await InitialzeThisPlugin(p);
        // InitialzeThisPlugin ends by copying a finished state into CurrentProcess, so this wait
        // is entered only if something has changed it since.
        if (!IsFinished(CurrentProcess)) {
            WaitUntil finished{[this] { return IsFinished(CurrentProcess); }};
            co_await finished;
        }
    }
    // A plug-in the authored order leaves out is never started; the completion poll must not wait for it.
    for (PluginsInUse p : {PluginsInUse::Firebase, PluginsInUse::Admob, PluginsInUse::GDPR})
        if (StateOf(p) == InitializationProcess::None) {
            // With the order GA, Admob, for example, Firebase and GDPR are still None here and
            // become Failed, which the poll accepts as finished.
            StateOf(p) = InitializationProcess::Failed;
            Print::Message({Print::SDKTag, "Plugin", ToString(p), "Status", "Failed", "not in the plug-in order"});
        }
    // Runs after each ordered plug-in has finished or been given up, whether it succeeded or
    // failed.
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->ConsentCallBack();
}

Routine PluginsInitializerScript::InitialzeThisPlugin(PluginsInUse value) {
    // Both states are set before the start method runs, because that method may finish at once and
    // its result must not be overwritten.
    StateOf(value) = InitializationProcess::InProgress;
    CurrentProcess = InitializationProcess::InProgress;
    switch (value) {
        case PluginsInUse::Max: InitialzeMaxMediation(); break;
        case PluginsInUse::Admob: InitialzeAdmob(); break;
        case PluginsInUse::GA: InitialzeGameAnalytics(); break;
        case PluginsInUse::Adjust: InitialzeAdjust(); break;
        case PluginsInUse::Firebase: InitialzeFirebase(); break;
        case PluginsInUse::GDPR: InitializeGDPR(); break;
    }
    // A plug-in whose SDK never answers is given up after PluginAnswerTimeOut real seconds, so a player
    // always reaches the game; the consent flow has its own bound and is waited for.
    const double giveUpAt = Time::realtimeSinceStartup() + PluginAnswerTimeOut;
    const bool bounded = value != PluginsInUse::GDPR;
    WaitUntil finished{[this, value, giveUpAt, bounded] {
        return IsFinished(StateOf(value)) || (bounded && Time::realtimeSinceStartup() >= giveUpAt);
    }};
    if (!IsFinished(StateOf(value))) co_await finished;  // a plug-in that started at once costs no frame
    // Still unfinished here means the time ran out: a plug-in started at real second 12 with the
    // default limit is given up at 22.
    if (!IsFinished(StateOf(value))) {
        StateOf(value) = InitializationProcess::Failed;
        Print::Message({Print::SDKTag, "Plugin", ToString(value), "gave no answer within",
                        Print::OneDecimal(PluginAnswerTimeOut), "seconds"});
    }
    CurrentProcess = StateOf(value);
    // If TimeTaken is 4.5 and the previous plug-in finished at 3.0, this one took 1.5 seconds. The
    // clock stops when start-up completes, so time after that is not counted.
    const float taken = TimeTaken - LastTime;
    LastTime = TimeTaken;
    PluginTimeTaken[value] = taken;
    Print::Message({Print::SDKTag, "Plugin", ToString(value), "Status", ToString(CurrentProcess), "Time Taken",
                    Print::OneDecimal(taken)});
}

Routine PluginsInitializerScript::CheckSDKStatusToProceed() {
    // Ends the chain of polls: the run scheduled after success returns here.
    if (AllSDKInitialized != InitializationProcess::InProgress) co_return;
    // Failed counts as finished, so a plug-in that could not start does not hold the player back.
    // Max, GA and Adjust are not consulted.
    const bool done = IsFinished(FirebaseInitialized) && IsFinished(AdmobIsInitialized) &&
                      IsFinished(GDPRInitialization);
    // With the splash loading display in use the result applies a second after it was measured.
    auto loading = SDKManager::Instance ? SDKManager::Instance->loadingScript : Ref<LoadingScript>();
    const bool usingLoading = loading && loading->IsUsingLoading;
    if (usingLoading) co_await WaitForSecondsRealtime(1);
    if (done) {
        // Set before the summary line is printed; it also stops Update from adding to TimeTaken.
        AllSDKInitialized = InitializationProcess::Successfull;
        auto sdk = SDKManager::Instance;
        if (sdk) sdk->StartCheckingInternetConnection = true;
        const int launches = CustomAdsScript::Instance ? CustomAdsScript::Instance->SeassionNumber() : 0;
        // Session numbers 0 and 1 pass false, 2 and above pass true; without a CustomAdsScript the
        // number is 0.
        if (sdk) sdk->AppOpenForMainMenu(launches > 1);
        if (CustomAdsScript::Instance) CustomAdsScript::Instance->ResetTimerOnStartAdTime();
        Print::Message({Print::SDKTag, "All Plugins", ToString(AllSDKInitialized), "Time Takken",
                        Print::OneDecimal(TimeTaken)});
    }
    // Exactly one of the two waits runs in each pass, so the poll repeats about every second with
    // the loading display and every half second without it.
    if (!usingLoading) co_await WaitForSecondsRealtime(0.5f);
    StartCoroutine(CheckSDKStatusToProceed());
}

void PluginsInitializerScript::InitializeGDPR() {
    auto sdk = SDKManager::Instance;
    // Only starts the flow; the handler reports the result through GDPRInitialization. Without a
    // manager nobody would, so it fails here at once.
    if (sdk)
        sdk->gDPRConsentHandler->StartGDPRConsentInitialization();
    else
        GDPRInitialization = InitializationProcess::Failed;
}

void PluginsInitializerScript::InitialzeFirebase() {
    auto sdk = SDKManager::Instance;
    if (sdk)
        sdk->firebaseManager->ConfigFireBase();
    else
        FirebaseInitialized = InitializationProcess::Failed;
}

void PluginsInitializerScript::InitialzeAdmob() {
    auto sdk = SDKManager::Instance;
    // Failing straight away spares the sequence the full answer time-out on a device that is not
    // valid.
    if (!sdk || !sdk->IsDeviceValid()) {
        AdmobIsInitialized = InitializationProcess::Failed;
        return;
    }
    sdk->adsManager->AdmobManager->InitializeAdmob();
}

void PluginsInitializerScript::InitialzeMaxMediation() {
    auto sdk = SDKManager::Instance;
    // Asks more of the device than Admob does: it must also pass the 2GB check. The null test
    // comes first because the others use the manager.
    if (!sdk || !sdk->IsDeviceValid() || !sdk->IsDeviceAbove2GB()) {
        MaxMediationIsInitialized = InitializationProcess::Failed;
        return;
    }
    try {
        sdk->adsManager->maxAds->InitializeMaxMediation();
    } catch (const std::exception&) {
        // An exception becomes a Failed state, so the sequence moves on to the next plug-in.
        MaxMediationIsInitialized = InitializationProcess::Failed;
    }
}

void PluginsInitializerScript::InitialzeGameAnalytics() {
    GameAnalytics& ga = GameAnalytics::current();
    ga.Initialize();
    ga.SubscribeMaxImpressions();
    // No answer is awaited, so InitialzeThisPlugin finds a finished state and goes on in the same
    // frame.
    GameAnalyticsInitialization = InitializationProcess::Successfull;
}

void PluginsInitializerScript::InitialzeAdjust() {
    auto sdk = SDKManager::Instance;
    // Works on a copy, falling back to a default configuration without a manager; the chosen
    // environment is written back so that the manager's configuration agrees.
    AdjustConfig config = sdk ? sdk->adjust : AdjustConfig{};
    config.environment = sdk && sdk->InTestingMode ? AdjustEnvironment::Sandbox : AdjustEnvironment::Production;
    if (sdk) sdk->adjust.environment = config.environment;
    Print::Message({Print::SDKTag, "Adjust Environment", ToString(config.environment)});
    Adjust::current().InitSdk(config);
    AdjustInitialization = InitializationProcess::Successfull;
}
