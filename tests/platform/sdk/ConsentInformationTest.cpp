/*
 * Plays through the consent flow: update the consent information, load the form, show it, then
 * look at the status and at the values written to the store. Flow wraps these steps and turns the
 * callbacks into return values by running the engine until the answer is due. In the headless
 * fixture a simulated user answers the form; in windowed mode the test has to press a button of
 * the dialogue itself. An empty error means success throughout.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/host/Device.h"
#include "platform/sdk/ConsentInformation.h"
#include "platform/ui/Button.h"
#include "tests/platform/host/SdkFixture.h"

namespace {

using nlohmann::json;

// Holds references, so the fixture must be created first and outlive it.
struct Flow {
    explicit Flow(SdkFixture& fx) : fx(fx), info(ConsentInformation::current()) {}
    std::optional<FormError> Update(const ConsentRequestParameters& request = {}) {
        // Starts as an error, so a callback that never comes counts as a failure. The callback
        // replaces it, with an empty value on success.
        std::optional<FormError> error{FormError{-1, "no answer"}};
        info.Update(request, [&](std::optional<FormError> e) { error = e; });
        fx.Run(1);
        return error;
    }
    // Loads and shows the form; the headless user answers as the profile says.
    std::optional<FormError> LoadAndShow() {
        std::shared_ptr<ConsentForm> form;
        std::optional<FormError> error{FormError{-1, "no answer"}};
        ConsentForm::Load([&](std::shared_ptr<ConsentForm> f, std::optional<FormError> e) {
            form = f;
            error = e;
        });
        fx.Run(1);
        // On an error there may be no form, so this must return before form is used.
        if (error) return error;
        // Set to an error again, so that a form nobody dismisses is not mistaken for one that was
        // answered.
        error = FormError{-1, "not dismissed"};
        form->Show([&](std::optional<FormError> e) { error = e; });
        fx.Run(5);
        return error;
    }
    SdkFixture& fx;
    ConsentInformation& info;
};

TEST(ConsentInformationTest, InTheEeaTheFormIsRequiredUntilAnsweredAndItsAnswerIsStoredAsTcfValues) {
    SdkFixture fx(json{{"consent", {{"geography", "EEA"}, {"answer", "consent"}}}});
    Flow flow(fx);
    EXPECT_EQ(flow.info.consentStatus(), ConsentStatus::Unknown);
    ASSERT_FALSE(flow.Update());
    EXPECT_EQ(flow.info.consentStatus(), ConsentStatus::Required);
    EXPECT_TRUE(flow.info.IsConsentFormAvailable());
    ASSERT_FALSE(flow.LoadAndShow());
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(fx.store->GetInt(ConsentInformation::GdprAppliesKey, -1), 1);
    // One digit per TCF purpose, 1 for granted; a refusal stores eleven zeros instead.
    EXPECT_EQ(fx.store->GetString(ConsentInformation::PurposeConsentsKey), "11111111111");
    EXPECT_EQ(flow.info.consentStatus(), ConsentStatus::Obtained);
    // The second update must keep the stored answer and not fall back to Required.
    ASSERT_FALSE(flow.Update());
    EXPECT_EQ(flow.info.consentStatus(), ConsentStatus::Obtained) << "a later launch is not asked again";
}

TEST(ConsentInformationTest, ARefusalGrantsNoPurposeAndOutsideTheEeaNothingIsRequired) {
    {
        // The inner block ends this fixture before the next one is built, so the refusal does not
        // carry over.
        SdkFixture fx(json{{"consent", {{"geography", "EEA"}, {"answer", "refuse"}}}});
        Flow flow(fx);
        flow.Update();
        ASSERT_FALSE(flow.LoadAndShow());
        EXPECT_EQ(fx.store->GetString(ConsentInformation::PurposeConsentsKey), "00000000000");
    }

    // The default profile places the device outside the EEA.
    SdkFixture outside;
    Flow elsewhere(outside);
    ASSERT_FALSE(elsewhere.Update());
    EXPECT_EQ(elsewhere.info.consentStatus(), ConsentStatus::NotRequired);
    EXPECT_FALSE(elsewhere.info.IsConsentFormAvailable());
    EXPECT_EQ(outside.store->GetInt(ConsentInformation::GdprAppliesKey, -1), 0);
    EXPECT_TRUE(elsewhere.LoadAndShow()) << "no form can be built where none is needed";
}

TEST(ConsentInformationTest, TheDebugGeographyAppliesOnlyToATestDevice) {
    SdkFixture fx;
    Flow flow(fx);
    ConsentRequestParameters request;
    // The list names some other device, so the EEA setting must have no effect here.
    request.consentDebugSettings = ConsentDebugSettings{DebugGeography::EEA, {"SOMEONE-ELSE"}};
    flow.Update(request);
    EXPECT_EQ(flow.info.consentStatus(), ConsentStatus::NotRequired);
    std::string me = Device::current().deviceUniqueIdentifier();
    // The id is passed in upper case and must still match. The cast to unsigned char is needed
    // because toupper is undefined for negative char values.
    for (char& c : me) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    request.consentDebugSettings->testDeviceHashedIds = {me};
    flow.Update(request);
    EXPECT_EQ(flow.info.consentStatus(), ConsentStatus::Required);
}

TEST(ConsentInformationTest, OfflineOrOnAServerErrorTheUpdateFails) {
    {
        SdkFixture offline(json{{"device", {{"reachable", false}}}});
        auto error = Flow(offline).Update();
        ASSERT_TRUE(error);
        EXPECT_EQ(error->ErrorCode, 2);
    }
    SdkFixture broken(json{{"consent", {{"update", "error"}}}});
    // Here the device is online and the server's answer is the error.
    EXPECT_TRUE(Flow(broken).Update());
}

TEST(ConsentInformationTest, InTheWindowTheFormIsAModalDialogueThatWaitsForTheUser) {
    SdkFixture fx(json{{"consent", {{"geography", "EEA"}}}}, "", /*windowed=*/true);
    Flow flow(fx);
    flow.Update();
    std::shared_ptr<ConsentForm> form;
    ConsentForm::Load([&](std::shared_ptr<ConsentForm> f, std::optional<FormError>) { form = f; });
    fx.Run(1);
    ASSERT_TRUE(form);
    bool dismissed = false;
    // Set to true only when the form closes without an error.
    form->Show([&](std::optional<FormError> e) { dismissed = !e; });
    fx.Run(60);
    EXPECT_FALSE(dismissed) << "nobody answers for the user in the window";
    GameObject* refuse = fx.engine.FindObject("SDK Overlay/Consent Dialogue/Panel/Do not consent");
    ASSERT_NE(refuse, nullptr);
    // Fires the button's click event directly, without going through the pointer.
    refuse->GetComponent<Button>()->onClick.Invoke();
    // Gives the dialogue a moment to close and report back before the checks.
    fx.Run(0.1);
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(fx.store->GetString(ConsentInformation::PurposeConsentsKey), "00000000000");
    EXPECT_EQ(fx.engine.FindObject("SDK Overlay/Consent Dialogue"), nullptr) << "the dialogue is gone";
}

}  // namespace
