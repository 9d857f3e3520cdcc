/*
 * Runs the consent dialogue as a chain: GetGDPRStatus updates the consent information,
 * OnConsentInfoUpdated loads a form if there is one, and OnLoadConsentForm shows it only while
 * consent is required. OnShowForm then reads the stored answers, works out whether ads may be
 * personalized and hands the result to AnalyticsManager. Each outcome is written to
 * GDPRInitialization, which AnalyticsManager checks before it sends consent. IsTimedOut is shared
 * by the steps, so that an answer arriving after the time limit does not carry the chain further.
 */
#include "mediation/analytics/GDPRConsentHandler.h"

#include <algorithm>
#include <cctype>

#include "mediation/analytics/AnalyticsManager.h"
#include "mediation/startup/PluginsInitializerScript.h"
#include "mediation/startup/Print.h"
#include "mediation/startup/SDKManager.h"
#include "platform/engine/Engine.h"
#include "platform/host/Device.h"
#include "platform/sdk/ConsentInformation.h"
#include "platform/store/PreferenceStore.h"

namespace {

// Points into the live initializer, so use the result at once and do not store it. It is null when
// there is no SDKManager.
InitializationProcess* State() {
    auto sdk = SDKManager::Instance;
    if (!sdk) return nullptr;
    return &sdk->pluginsInitializerScript->GDPRInitialization;
}

void SetState(InitializationProcess value) {
    if (InitializationProcess* s = State()) *s = value;
}

ConsentInformation& Info() { return ConsentInformation::current(); }

std::string Char(char16_t c) { return c == 0 ? std::string() : std::string(1, static_cast<char>(c)); }

}  // namespace

// Reads 0, meaning not sent yet, both when nothing was stored and when there is no preference
// store.
int GDPRConsentHandler::ConsentWasGatheredAndSent() {
    return PreferenceStore::HasCurrent() ? PreferenceStore::current().GetInt(ConsentWasGatheredAndSentKey, 0) : 0;
}

void GDPRConsentHandler::SetConsentWasGatheredAndSent(int value) {
    if (PreferenceStore::HasCurrent()) PreferenceStore::current().SetInt(ConsentWasGatheredAndSentKey, value);
}

// Clears both flags first, so a repeated start is not stopped by an earlier time-out. Without a
// network it fails at once instead of waiting for the limit.
void GDPRConsentHandler::StartGDPRConsentInitialization() {
    IsTimedOut = false;
    DialogueWasLoadedAndShown = false;
    if (Device::current().internetReachability() == NetworkReachability::NotReachable) {
        SetState(InitializationProcess::Failed);
        return;
    }
    GetGDPRStatus();
}

void GDPRConsentHandler::GetGDPRStatus() {
    Print::Message({Print::GDPRTag, "获取状态..."});
    SetState(InitializationProcess::InProgress);
    Ref<GDPRConsentHandler> self(this);
    // The limit is set before the update is requested, so it also covers an SDK that never
    // answers.
    SDKManager::StartRequestTimeOut("GDPRConsentDialogue", 10, [self] {
        if (!self) return;
        InitializationProcess* state = State();
        // Fails only a step that is still open with no dialogue on screen. Once the form is shown
        // the user may take as long as they like, and a step that has already finished keeps its
        // result.
        if (state && *state == InitializationProcess::InProgress && !self->DialogueWasLoadedAndShown) {
            *state = InitializationProcess::Failed;
            self->IsTimedOut = true;
            Print::Message({Print::GDPRTag, "IsTimedOut"});
        }
    });
    // The consent SDK's answers already arrive on the main thread.
    auto done = [self](std::optional<FormError> error) {
        if (self) self->OnConsentInfoUpdated(error);
    };
    ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    // A testing build asks the SDK to treat this device as being in the EEA, so the dialogue can
    // be tried from anywhere. The debug geography works only for listed test devices, hence the
    // device's own id in upper case.
    if (SDKManager::Instance && SDKManager::Instance->InTestingMode) {
        std::string id = Device::current().deviceUniqueIdentifier();
        std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        Print::Message({Print::GDPRTag, "ID", id});
        ConsentDebugSettings debug;
        debug.debugGeography = DebugGeography::EEA;
        debug.testDeviceHashedIds = {id};
        request.consentDebugSettings = debug;
        Info().Update(request, done);
        return;
    }
    if (!IsTimedOut) Info().Update(request, done);
    Print::Message({Print::GDPRTag, "Update"});
}

// An error or a missing form ends the step as Failed. The error is checked before the time-out, so
// it is logged even when it comes late.
void GDPRConsentHandler::OnConsentInfoUpdated(const std::optional<FormError>& error) {
    Print::Message({Print::GDPRTag, "OnConsentInfoUpdated"});
    if (error) {
        SetState(InitializationProcess::Failed);
        Print::Message({Print::GDPRTag, error->Message});
        return;
    }
    if (IsTimedOut) return;
    if (Info().IsConsentFormAvailable()) {
        Print::Message({Print::GDPRTag, "Consent Form Is Available"});
        LoadConsentForm();
    } else {
        SetState(InitializationProcess::Failed);
        Print::Message({Print::GDPRTag, "Consent Form Is Not Available"});
    }
}

void GDPRConsentHandler::LoadConsentForm() {
    Print::Message({Print::GDPRTag, "LoadConsentForm"});
    if (IsTimedOut) return;
    Ref<GDPRConsentHandler> self(this);
    ConsentForm::Load([self](std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
        if (self) self->OnLoadConsentForm(std::move(form), error);
    });
}

void GDPRConsentHandler::OnLoadConsentForm(std::shared_ptr<ConsentForm> consentForm,
                                           const std::optional<FormError>& error) {
    Print::Message({Print::GDPRTag, "OnLoadConsentForm"});
    if (error) {
        SetState(InitializationProcess::Failed);
        Print::Message({Print::GDPRTag, error->Message});
        return;
    }
    if (IsTimedOut) return;
    // The form is kept in a member so that it stays alive while it is on screen, after this method
    // has returned.
    _consentForm = std::move(consentForm);
    ConsentStatus status = Info().consentStatus();
    if (status == ConsentStatus::Required) {
        Print::Message({Print::GDPRTag, "Show"});
        // Set before Show, because the time-out looks at this flag to tell a waiting user from an
        // SDK that does not answer.
        DialogueWasLoadedAndShown = true;
        Ref<GDPRConsentHandler> self(this);
        _consentForm->Show([self](std::optional<FormError> showError) {
            if (self) self->OnShowForm(showError);
        });
        return;
    }
    Print::Message({Print::GDPRTag, "Consent Status", ToString(status)});
    DialogueWasLoadedAndShown = false;
    // No consent is required from the user now, so the step succeeds without showing anything.
    SetState(InitializationProcess::Successfull);
}

// Runs when the dialogue closes. The answers come from the preference store, where the consent SDK
// writes them, and not from the callback.
void GDPRConsentHandler::OnShowForm(const std::optional<FormError>& error) {
    if (error) {
        SetState(InitializationProcess::Failed);
        Print::Message({Print::GDPRTag, error->Message});
        return;
    }
    SetState(InitializationProcess::Successfull);
    Print::Message({Print::GDPRTag, "Consent Status", ToString(Info().consentStatus())});

    std::string purposes;
    int gdprApplies = 0;
    if (PreferenceStore::HasCurrent()) {
        purposes = PreferenceStore::current().GetString(ConsentInformation::PurposeConsentsKey, "");
        gdprApplies = PreferenceStore::current().GetInt(ConsentInformation::GdprAppliesKey, 0);
    }
    Print::Message({Print::GDPRTag, "purposeConsents", purposes, "Length", std::to_string(purposes.size())});
    Print::Message({Print::GDPRTag, "GdprApplies", std::to_string(gdprApplies)});
    // Starts from all '0', so positions past the end of a short text count as refused and nothing
    // is left from an earlier answer.
    purposeConsentsDefault.fill(u'0');
    // An empty text skips the whole evaluation, and AnalyticsManager keeps the values it had.
    if (!purposes.empty()) {
        // Bounded by both lengths: a longer text is cut at the array's size, a shorter one leaves
        // the rest at '0'.
        for (size_t i = 0; i < purposes.size() && i < purposeConsentsDefault.size(); ++i) {
            purposeConsentsDefault[i] = static_cast<char16_t>(static_cast<unsigned char>(purposes[i]));
            Print::Message({Print::GDPRTag, "purposeConsents values", std::to_string(i), std::string(1, purposes[i])});
        }
        // Purpose p is position p - 1; a purpose beyond the end of the text is not granted.
        auto granted = [&](std::initializer_list<size_t> ps) {
            // The length is tested before the character is read, so a short text is never read
            // past its end.
            return std::all_of(ps.begin(), ps.end(), [&](size_t p) { return p <= purposes.size() && purposes[p - 1] == '1'; });
        };
        // The larger set is tested first because it contains the smaller one, which would
        // otherwise match every time. "1111001011" has purposes 1, 2, 3, 4, 7, 9 and 10 and gives
        // '1'; "1100001011" lacks 3 and 4 and gives '0'.
        if (granted({1, 2, 3, 4, 7, 9, 10}))
            ispersonlizd = u'1';
        else if (granted({1, 2, 7, 9, 10}))
            ispersonlizd = u'0';
        purposeOneString = purposeConsentsDefault[0];
        if (AnalyticsManager::Instance) {
            AnalyticsManager::Instance->ISGDPRAPPLIES = gdprApplies;
            AnalyticsManager::Instance->ISPERSONALIZEDADS = ispersonlizd;
        }
    }
    Print::Message({Print::GDPRTag, "purposeConsents", purposes, "GdprApplies", std::to_string(gdprApplies)});
    Print::Message({Print::GDPRTag, "ispersonalized ads", Char(ispersonlizd)});
    // Loads a form again after the answer; if the status is no longer Required, OnLoadConsentForm
    // keeps the new form without showing it.
    if (!IsTimedOut) LoadConsentForm();
}

// Resets the SDK's consent information only; the flag written by SetConsentWasGatheredAndSent is
// not changed here.
void GDPRConsentHandler::ResetConsentInformation() { Info().Reset(); }
