#pragma once
// ConsentInformation and ConsentForm: the stand-in of Google's User Messaging Platform consent SDK.
//
// Update(request, done) answers later ("consent.updateLatency") with an error when the device is
// offline or the profile says "consent.update": "error", or never with "never". Afterwards
// ConsentStatus() is NotRequired outside the EEA, and in the EEA Required until a form was answered,
// Obtained after. The geography is the profile's "consent.geography" ("EEA" or "NotEEA"), unless the
// request carries debug settings naming this device as a test device: then their debug geography.
// IsConsentFormAvailable() is "consent.formAvailable" (default true).
//
// ConsentForm::Load answers after "consent.loadLatency" ("consent.load": "error" fails it). Show puts
// the form up: in the window a modal dialogue (Consent, Do not consent) that waits for the user;
// headless the profile answers for the user ("consent.answer": "consent" or "refuse", after
// "consent.answerAfter" seconds). The answer is written where the real SDK writes it, the device's
// preferences (the PreferenceStore): "IABTCF_gdprApplies" (1 in the EEA, else 0),
// "IABTCF_PurposeConsents" (one '1' or '0' per TCF purpose, purpose 1 first: all '1' for a consent, all
// '0' for a refusal), "IABTCF_CmpSdkID", and the SDK's own consent status.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/EngineService.h"

class Engine;
class Random;
class SdkHost;
class SdkProfile;

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

const char* ToString(ConsentStatus status);

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> consentDebugSettings;
};

struct FormError {
    int ErrorCode = 0;
    std::string Message;
};

class ConsentInformation : public EngineService<ConsentInformation> {
public:
    explicit ConsentInformation(Engine& engine);

    // Keys of the device's preferences.
    static constexpr const char* GdprAppliesKey = "IABTCF_gdprApplies";
    static constexpr const char* PurposeConsentsKey = "IABTCF_PurposeConsents";
    static constexpr const char* CmpSdkIdKey = "IABTCF_CmpSdkID";
    static constexpr const char* StatusKey = "UMP_consentStatus";

    void Update(const ConsentRequestParameters& request, std::function<void(std::optional<FormError>)> done);
    ConsentStatus consentStatus() const;
    bool IsConsentFormAvailable() const { return formAvailable_; }
    bool inEea() const { return eea_; }
    void Reset();

    // The form's answer (called by ConsentForm).
    void Answer(bool consented);

    // The profile's "consent" section. Throws SdkProfileError when it cannot be used.
    struct Settings {
        std::string update, load, show;
        double updateLatency, loadLatency, answerAfter;
        bool eea, formAvailable, consents;
    };
    static Settings Read(const SdkProfile& profile, Random& random);
    static void CheckProfile(const SdkProfile& profile);

private:
    Engine& engine_;
    SdkHost& host_;
    bool updated_ = false;
    bool eea_ = false;
    bool formAvailable_ = false;
    ConsentStatus memoryStatus_ = ConsentStatus::Unknown;  // without a PreferenceStore
};

class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
public:
    static void Load(std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> done);
    void Show(std::function<void(std::optional<FormError>)> dismissed);

    static constexpr const char* DialogueName = "Consent Dialogue";
    static constexpr const char* ConsentLabel = "Consent";
    static constexpr const char* RefuseLabel = "Do not consent";

private:
    bool shown_ = false;
};
