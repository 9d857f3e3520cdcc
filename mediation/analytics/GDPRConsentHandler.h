#pragma once
// GDPRConsentHandler: the consent plug-in of the start-up sequence. It asks the consent SDK whether the
// user must be asked, shows the form when required (the 10-second time-out is disarmed while it is on
// screen), reads the IAB TCF values the form stored, and derives whether consent law applies and
// whether personalised ads were granted, for the analytics manager's one-time hand-off.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Component.h"

class ConsentForm;
struct FormError;

class GDPRConsentHandler : public Behaviour {
public:
    static constexpr const char* ConsentWasGatheredAndSentKey = "ConsentWasGatheredAndSent";

    std::shared_ptr<ConsentForm> _consentForm;
    bool IsTimedOut = false;
    bool DialogueWasLoadedAndShown = false;
    std::array<char16_t, 11> purposeConsents{};  // no operation reads or writes it
    std::array<char16_t, 11> purposeConsentsDefault{};
    char16_t purposeOneString = 0;
    char16_t ispersonlizd = 0;

    void StartGDPRConsentInitialization();
    void GetGDPRStatus();
    void OnConsentInfoUpdated(const std::optional<FormError>& error);
    void LoadConsentForm();
    void OnLoadConsentForm(std::shared_ptr<ConsentForm> consentForm, const std::optional<FormError>& error);
    void OnShowForm(const std::optional<FormError>& error);
    void ResetConsentInformation();

    static int ConsentWasGatheredAndSent();
    static void SetConsentWasGatheredAndSent(int value);
};
