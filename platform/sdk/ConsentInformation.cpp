/*
 * Simulates a consent flow whose outcomes come from the profile and arrive later through the
 * host's timer. Update settles the geography and whether a form exists, Load hands out a form only
 * if one does, and Show passes the user's or the profile's choice to Answer. Answer stores it in
 * the preferences, or in memory when there is no store, and consentStatus derives the status from
 * that and the last successful Update.
 */
#include "platform/sdk/ConsentInformation.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/Engine.h"
#include "platform/host/Device.h"
#include "platform/host/Overlay.h"
#include "platform/host/SdkHost.h"
#include "platform/store/PreferenceStore.h"

namespace {

constexpr int kGoogleCmpId = 300;
constexpr int kPurposes = 11;

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

}  // namespace

const char* ToString(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

// Each operation calls this afresh, so a profile change takes effect from the next call. The
// random source is passed on for the three latencies.
ConsentInformation::Settings ConsentInformation::Read(const SdkProfile& profile, Random& random) {
    auto section = profile.Section("consent");
    Settings s;
    s.update = section.Choice("update", "ok", {"ok", "error", "never"});
    s.load = section.Choice("load", "ok", {"ok", "error"});
    s.show = section.Choice("show", "ok", {"ok", "error"});
    s.updateLatency = section.Latency("updateLatency", 0.3, random);
    s.loadLatency = section.Latency("loadLatency", 0.2, random);
    s.answerAfter = section.Latency("answerAfter", 1.0, random);
    s.eea = section.Choice("geography", "NotEEA", {"EEA", "NotEEA"}) == "EEA";
    s.formAvailable = section.Flag("formAvailable", true);
    s.consents = section.Choice("answer", "consent", {"consent", "refuse"}) == "consent";
    return s;
}

// Runs Read only for the exception it throws on an unusable section. The scratch generator keeps
// the check from advancing the host's random sequence.
void ConsentInformation::CheckProfile(const SdkProfile& profile) {
    Random scratch(1);
    Read(profile, scratch);
}

ConsentInformation::ConsentInformation(Engine& engine) : engine_(engine), host_(SdkHost::current()) {}

// Profile, reachability and geography are all read at the time of the call; the delay only
// postpones the result. Going offline while the request is pending therefore doesn't change its
// answer.
void ConsentInformation::Update(const ConsentRequestParameters& request,
                                std::function<void(std::optional<FormError>)> done) {
    Settings s = Read(host_.profile(), host_.random());
    std::string mode = s.update;
    double latency = s.updateLatency;
    bool offline = Device::current().internetReachability() == NetworkReachability::NotReachable;
    // With "never" the callback is dropped and no state changes, so a caller waiting for it needs
    // its own timeout.
    if (mode == "never") return;
    bool eea = s.eea;
    if (request.consentDebugSettings && request.consentDebugSettings->debugGeography != DebugGeography::Disabled) {
        const auto& ids = request.consentDebugSettings->testDeviceHashedIds;
        // The device id is put in upper case but the listed ids are compared as given, so they
        // must be in upper case to match.
        std::string me = Upper(Device::current().deviceUniqueIdentifier());
        if (std::find(ids.begin(), ids.end(), me) != ids.end())
            eea = request.consentDebugSettings->debugGeography == DebugGeography::EEA;
    }
    bool available = s.formAvailable;
    // Being offline wins over a profile error. Both failures return before any member is written,
    // so the result of an earlier successful Update stays in force.
    host_.Later(latency, [this, mode, offline, eea, available, done = std::move(done)] {
        if (offline) return done(FormError{2, "Error making request: no network connection."});
        if (mode == "error") return done(FormError{1, "Invalid response from server."});
        updated_ = true;
        eea_ = eea;
        formAvailable_ = eea && available;
        // Outside the EEA no form is offered, so the 0 is written here; inside it, Answer writes
        // the key.
        if (!eea && PreferenceStore::HasCurrent()) PreferenceStore::current().SetInt(GdprAppliesKey, 0);
        done(std::nullopt);
    });
}

// Before a successful Update the status is Unknown, whatever is stored. In the EEA only a stored 3
// (Obtained) counts as answered; a missing key reads as 0 and gives Required.
ConsentStatus ConsentInformation::consentStatus() const {
    if (!updated_) return ConsentStatus::Unknown;
    if (!eea_) return ConsentStatus::NotRequired;
    int stored = PreferenceStore::HasCurrent() ? PreferenceStore::current().GetInt(StatusKey, 0)
                                               : static_cast<int>(memoryStatus_);
    return stored == static_cast<int>(ConsentStatus::Obtained) ? ConsentStatus::Obtained : ConsentStatus::Required;
}

// Clearing the update flag makes the status Unknown until the next successful Update, which in the
// EEA then gives Required, because the stored status is no longer Obtained.
void ConsentInformation::Reset() {
    updated_ = false;
    memoryStatus_ = ConsentStatus::Unknown;
    if (PreferenceStore::HasCurrent()) {
        PreferenceStore& store = PreferenceStore::current();
        store.SetInt(StatusKey, static_cast<int>(ConsentStatus::Unknown));
        store.SetString(PurposeConsentsKey, "");
    }
}

void ConsentInformation::Answer(bool consented) {
    memoryStatus_ = ConsentStatus::Obtained;
    if (!PreferenceStore::HasCurrent()) return;
    // The form's answer is one: its keys are written together or not at all.
    PreferenceStore& store = PreferenceStore::current();
    auto batch = store.Begin();
    store.SetInt(CmpSdkIdKey, kGoogleCmpId);
    store.SetInt(GdprAppliesKey, eea_ ? 1 : 0);
    // One character per purpose: a consent stores "11111111111", a refusal eleven zeros. Either
    // way the status below becomes Obtained, since it records that the user answered, not what
    // they chose.
    store.SetString(PurposeConsentsKey, std::string(kPurposes, consented ? '1' : '0'));
    store.SetInt(StatusKey, static_cast<int>(ConsentStatus::Obtained));
    batch.Commit();
}

// The failure mode is fixed at the call, but availability is checked when the delay ends, so an
// Update that completes in between still counts. Without a successful Update the result is error
// 4.
void ConsentForm::Load(std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> done) {
    SdkHost& host = SdkHost::current();
    auto s = ConsentInformation::Read(host.profile(), host.random());
    host.Later(s.loadLatency, [mode = s.load, done = std::move(done)] {
        auto& info = ConsentInformation::current();
        if (mode == "error") return done(nullptr, FormError{3, "Form failed to load."});
        if (!info.IsConsentFormAvailable()) return done(nullptr, FormError{4, "No available form can be built."});
        done(std::make_shared<ConsentForm>(), std::nullopt);
    });
}

void ConsentForm::Show(std::function<void(std::optional<FormError>)> dismissed) {
    SdkHost& host = SdkHost::current();
    auto s = ConsentInformation::Read(host.profile(), host.random());
    const std::string& mode = s.show;
    // A form can be shown once. A failure set by the profile returns before the form is marked as
    // shown, so the same form can be tried again; a used form reports error 5 even when the
    // profile also asks for a failure.
    if (shown_ || mode == "error") {
        host.Later(0, [dismissed = std::move(dismissed), again = shown_] {
            dismissed(FormError{again ? 5 : 6, again ? "The form was already used." : "Form failed to show."});
        });
        return;
    }
    shown_ = true;
    // The answer is stored before the callback runs, so the callback already sees the new status.
    // The lambda holds its own copy of the callback and no pointer to the form, so the form may be
    // released while the answer is pending.
    auto answer = [dismissed](bool consented) {
        ConsentInformation::current().Answer(consented);
        dismissed(std::nullopt);
    };
    if (host.windowed()) {
        Overlay::current().Dialogue(
            DialogueName, "Your privacy",
            "We and our partners use your data to show\npersonalised ads and to measure them.\n"
            "Do you consent?",
            {{ConsentLabel, [answer] { answer(true); }}, {RefuseLabel, [answer] { answer(false); }}});
        return;
    }
    host.Later(s.answerAfter, [answer, consented = s.consents] { answer(consented); });
}
