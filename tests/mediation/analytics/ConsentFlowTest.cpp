/*
 * Drives the consent flow on a simulated device whose JSON profile sets geography, answer, delays
 * and reachability. The tests start the flow, advance the clock with fx.Run, then read the consent
 * flags, the plug-in state and the values handed to analytics. The last test leaves the flow out
 * and feeds stored purpose strings straight to OnShowForm.
 */
#include <gtest/gtest.h>

#include "platform/host/Device.h"
#include "platform/sdk/ConsentInformation.h"
#include "tests/mediation/startup/FrameworkFixture.h"

namespace {

using nlohmann::json;

const json kEea{{"consent", {{"geography", "EEA"}, {"answer", "consent"}, {"answerAfter", 3.0}}}};

TEST(ConsentFlowTest, OfflineTheFlowFailsAtOnce) {
    FrameworkFixture fx(json{{"device", {{"reachable", false}}}});
    fx.consent->StartGDPRConsentInitialization();
    // No Run comes before this check, so the failure has to be set inside the start call itself.
    EXPECT_EQ(fx.plugins->GDPRInitialization, InitializationProcess::Failed);
}

TEST(ConsentFlowTest, AnEeaUserAnswersTheFormOnceAndTheAnswerReachesTheAnalyticsManager) {
    FrameworkFixture fx(kEea);
    fx.consent->StartGDPRConsentInitialization();
    fx.Run(2);
    EXPECT_TRUE(fx.consent->DialogueWasLoadedAndShown);
    EXPECT_EQ(fx.plugins->GDPRInitialization, InitializationProcess::InProgress);
    // The clock now stands at 14 s, past the ten-second bound, so a false IsTimedOut shows that
    // the bound no longer applied.
    fx.Run(12);  // the user takes longer than the time-out, which the shown form disarms
    EXPECT_FALSE(fx.consent->IsTimedOut);
    EXPECT_EQ(fx.plugins->GDPRInitialization, InitializationProcess::Successfull);
    EXPECT_EQ(fx.analytics->ISGDPRAPPLIES, 1);
    EXPECT_EQ(fx.analytics->ISPERSONALIZEDADS, u'1');
    EXPECT_EQ(fx.store->GetString("IABTCF_PurposeConsents"), "11111111111");
    EXPECT_FALSE(fx.consent->DialogueWasLoadedAndShown) << "the reloaded form found consent obtained";

    // The next launch on this device: no form.
    fx.consent->StartGDPRConsentInitialization();
    // Two seconds were enough for the form to appear the first time, so its absence here means it
    // was not asked for.
    fx.Run(2);
    EXPECT_EQ(fx.plugins->GDPRInitialization, InitializationProcess::Successfull);
    EXPECT_FALSE(fx.consent->DialogueWasLoadedAndShown);
}

TEST(ConsentFlowTest, ATestingBuildAsksForTheEeaDebugGeography) {
    FrameworkFixture fx(json::object(), /*testing=*/true);
    fx.consent->StartGDPRConsentInitialization();
    fx.Run(1.5);
    EXPECT_TRUE(fx.consent->DialogueWasLoadedAndShown) << "the form shows although the profile is outside the EEA";
}

TEST(ConsentFlowTest, OutsideTheEeaThereIsNoFormAndTheFlowFails) {
    FrameworkFixture fx;
    fx.consent->StartGDPRConsentInitialization();
    fx.Run(2);
    EXPECT_EQ(fx.plugins->GDPRInitialization, InitializationProcess::Failed) << "Consent Form Is Not Available";
}

TEST(ConsentFlowTest, TenSecondsWithoutAShownFormFailTheFlowAndLateAnswersCannotRescueIt) {
    FrameworkFixture fx(json{{"consent", {{"geography", "EEA"}, {"updateLatency", 12.0}}}});
    fx.consent->StartGDPRConsentInitialization();
    // 10.5 s lies between the ten-second bound and the update's answer at 12 s.
    fx.Run(10.5);
    EXPECT_TRUE(fx.consent->IsTimedOut);
    EXPECT_EQ(fx.plugins->GDPRInitialization, InitializationProcess::Failed);
    // This takes the clock to 20.5 s, so the late answer has come in and must change nothing.
    fx.Run(10);
    EXPECT_EQ(fx.plugins->GDPRInitialization, InitializationProcess::Failed);
    EXPECT_FALSE(fx.consent->DialogueWasLoadedAndShown);
}

TEST(ConsentFlowTest, ThePurposeTextDecidesPersonalisedAds) {
    struct Case {
        const char* purposes;
        // A plain 0 means no decision yet, unlike the character '0'. Here purposes 5, 6 and 8 are
        // refused and the result is still '1'; in the next row the missing 3 and 4 turn it into
        // '0'.
        char16_t before, after;
    } cases[] = {
        {"1111001011", 0, u'1'},     // purposes 1-4, 7, 9, 10
        {"1100001011", 0, u'0'},     // only 1, 2, 7, 9, 10
        {"0111111111", u'1', u'1'},  // purpose 1 refused: unchanged
        {"111100101", 0, 0},         // shorter than 10: purpose 10 is not granted
        {"11111111111111", 0, u'1'},
    };
    for (const Case& c : cases) {
        FrameworkFixture fx;
        fx.store->SetString("IABTCF_PurposeConsents", c.purposes);
        fx.store->SetInt("IABTCF_gdprApplies", 1);
        fx.consent->ispersonlizd = c.before;
        fx.consent->OnShowForm(std::nullopt);
        EXPECT_EQ(fx.consent->ispersonlizd, c.after) << c.purposes;
        EXPECT_EQ(fx.analytics->ISPERSONALIZEDADS, c.after) << c.purposes;
        EXPECT_EQ(fx.consent->purposeConsentsDefault[0], static_cast<char16_t>(c.purposes[0]));
        // Holds for refused purposes too: the state says that the flow finished, not what was
        // granted.
        EXPECT_EQ(fx.plugins->GDPRInitialization, InitializationProcess::Successfull);
    }
}

}  // namespace
