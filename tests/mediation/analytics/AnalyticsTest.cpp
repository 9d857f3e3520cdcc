/*
 * Drives the analytics manager and reads back, from the fake host's outbox, which events each
 * service accepted and with what parameters. An event reaches the outbox only once its service has
 * started; until then it waits in the manager in a bounded queue, so the tests choose on purpose
 * which services to start and when. Parameters are mostly compared as whole JSON text, which makes
 * key order part of the expectation. The consent tests also depend on a stored flag that limits
 * the hand-off to once per install.
 */
#include <gtest/gtest.h>

#include "platform/sdk/Adjust.h"
#include "platform/sdk/FirebaseApp.h"
#include "platform/sdk/GameAnalytics.h"
#include "platform/sdk/MaxSdk.h"
#include "tests/mediation/startup/FrameworkFixture.h"

namespace {

using nlohmann::json;

class AnalyticsTest : public ::testing::Test {
protected:
    // The framework member is built before this body runs, so GameAnalytics is started inside the
    // new framework. Tests that need it stopped use FrameworkFixture directly.
    AnalyticsTest() { GameAnalytics::current().Initialize(); }
    // Returns the event names one service accepted, oldest first, looking at no more than the last
    // 100 rows of all services together.
    std::vector<std::string> Sent(const std::string& service) {
        std::vector<std::string> out;
        for (const auto& row : fx.host.outbox().RecentAccepted(100))
            if (row.service == service) out.push_back(row.event);
        return out;
    }
    FrameworkFixture fx;
};

TEST_F(AnalyticsTest, OneStartOpensALevelAndOneEndClosesIt) {
    ASSERT_EQ(AnalyticsManager::Instance.get(), fx.analytics);
    fx.facade->GameStartEvent();
    fx.facade->SendLevel_EndWin("normal");  // no end without a start
    fx.facade->SendLevel_Start(3, "normal");
    fx.facade->SendLevel_Start(4, "normal");  // already open
    fx.Run(2);
    // The level timer runs only while a level is open, and closing the level sets it back to zero.
    EXPECT_GT(fx.analytics->timer, 1.9f);
    fx.facade->SendLevel_EndWin("normal");
    EXPECT_EQ(fx.analytics->timer, 0);
    fx.facade->SendLevel_Start(4, "normal");
    // Leaving sends nothing but still closes the level; otherwise the start of level 5 below would
    // be ignored as a second opening.
    fx.facade->SendLevel_EndLeave("normal");  // closes without an event
    fx.facade->SendLevel_Start(5, "normal");
    fx.facade->SendLevel_EndLose("normal");
    // The end calls pass only the mode, so the level number comes from the start that opened the
    // level. The win is therefore reported for level 3, not for the ignored start of level 4.
    EXPECT_EQ(Sent("GameAnalytics"),
              (std::vector<std::string>{"Game_Started", "Start:Start_Level_3_normal", "Complete:Win_Level_3_normal",
                                        "Start:Start_Level_4_normal", "Start:Start_Level_5_normal",
                                        "Fail:Lose_Level_5_normal"}));
    fx.facade->SendLevel_Start(6, "normal");
    fx.engine.Quit();  // quitting with a level open closes it with leave
    EXPECT_FALSE(AnalyticsManager::LevelStartEventIsSent);
    EXPECT_EQ(fx.host.outbox().rejected(), 0);
}

TEST_F(AnalyticsTest, ASecondAnalyticsManagerGoesAwayAndTheFirstStays) {
    GameObject& second = GameObject::Create("Second");
    second.AddComponent<AnalyticsManager>();
    // The duplicate needs frames to remove itself before the lookup by name can come back empty.
    fx.engine.RunFrames(2);
    EXPECT_EQ(AnalyticsManager::Instance.get(), fx.analytics);
    EXPECT_EQ(fx.engine.FindObject("Second"), nullptr);
}

TEST_F(AnalyticsTest, ErrorAndAdEventsCarryTheirTextsAndPlacements) {
    fx.analytics->SendErrorsEvent("Error On ShowRewardedVideo: boom");
    fx.analytics->SendAdsEvent(AdsType::Mediation, AdsCall::ShowCall);  // ignored
    fx.analytics->SendAdsEvent(AdsType::Mediation, AdsCall::Impression);
    fx.analytics->SendRewardedVideoEvent("admob", "Drone_3_Unlock");
    auto rows = fx.host.outbox().RecentAccepted(10);
    // Four events were raised but only three rows are expected, because the ShowCall above is
    // dropped.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(
        rows[0].parameters,
        R"({"category":"error","severity":"critical","message":"all_try_catch_errosError On ShowRewardedVideo: boom"})");
    EXPECT_EQ(
        rows[1].parameters,
        R"({"category":"ads","ad_action":"show","ad_type":"interstitial","ad_sdk_name":"max","ad_placement":"intersitial"})");
    EXPECT_EQ(rows[2].event, "ads:reward_received:rewarded_video");
    // An upgrade's reason is its stored key, "@_Upgrade_Speed": the placement is made from it.
    fx.analytics->SendRewardedVideoEvent("max", "@_Upgrade_Speed");
    EXPECT_EQ(fx.host.outbox().rejected(), 0);
    EXPECT_EQ(
        fx.host.outbox().RecentAccepted(1)[0].parameters,
        R"({"category":"ads","ad_action":"reward_received","ad_type":"rewarded_video","ad_sdk_name":"max","ad_placement":"Upgrade_Speed"})");
    struct Case {
        std::string reason, placement;
    };
    // Characters a placement may not hold are dropped, and so is an underscore left at the front:
    // "@_Upgrade_Income" becomes "Upgrade_Income", and the Chinese name keeps only its 2. When
    // nothing is left the placement falls back to "rewarded_video", and 70 letters are cut to 64.
    for (const Case& c :
         {Case{"Drone_3_Unlock", "Drone_3_Unlock"}, Case{"OnDailyReward_2x", "OnDailyReward_2x"},
          Case{"@_Upgrade_Income", "Upgrade_Income"}, Case{"", "rewarded_video"}, Case{"@@", "rewarded_video"},
          Case{"关卡_2", "2"}, Case{std::string(70, 'r'), std::string(64, 'r')}})
        EXPECT_EQ(AnalyticsManager::AdPlacement(c.reason), c.placement) << c.reason;
    // A number without a format name gives the text "null", not an error.
    EXPECT_EQ(AnalyticsManager::AdFormatValue(6), "null");
    EXPECT_EQ(AnalyticsManager::AdFormatValue(2), "SqaureBanner");
}

TEST_F(AnalyticsTest, AdMobRevenueKeepsEveryMicroAndMaxRevenueNamesItsUnit) {
    // Adjust is started first because revenue raised earlier would wait in the queue and the
    // outbox would stay empty.
    Adjust::current().InitSdk({"q7r2xk9m4t1w", AdjustEnvironment::Production, AdjustLogLevel::Info});
    // 2^24 + 1 micros: single precision would report 16.777216.
    EXPECT_EQ(AnalyticsManager::MicrosToRevenue(16777217), 16.777217);
    EXPECT_EQ(AnalyticsManager::MicrosToRevenue(1234567890123), 1234567.890123);
    fx.analytics->PaidEventAdmob({16777217, "USD"}, AdFormat::Banner);
    // The MAX event joins the format name and the unit id with an underscore, so the row below
    // reads "SqaureBanner_mrec-unit-1". The amount is already in whole currency and is not divided
    // as micros are.
    fx.analytics->PaidEventMediation({0.0042, "AppLovin", "mrec-unit-1"}, AdFormat::SqaureBanner);
    // 2500 micros divided by a million is 0.0025.
    fx.analytics->PaidEventAdmob({2500, "EUR"}, AdFormat::Rewarded);  // in the currency AdMob names
    auto rows = fx.host.outbox().RecentAccepted(10);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].parameters,
              R"({"source":"admob_sdk","revenue":16.777217,"currency":"USD","environment":"Production"})");
    EXPECT_EQ(rows[1].parameters,
              R"({"source":"applovin_max_sdk","revenue":0.0042,"currency":"USD","ad_revenue_network":"AppLovin",)"
              R"("ad_revenue_unit":"SqaureBanner_mrec-unit-1","environment":"Production"})");
    EXPECT_EQ(rows[2].parameters,
              R"({"source":"admob_sdk","revenue":0.0025,"currency":"EUR","environment":"Production"})");
}

TEST(AnalyticsQueueTest, EventsRaisedBeforeTheirServiceHasStartedWaitForItInOrderUpToTheBound) {
    // AnalyticsTest would start GameAnalytics in its constructor, so this test builds the
    // framework itself and keeps both services stopped.
    FrameworkFixture fx;
    auto& outbox = fx.host.outbox();
    // MAX's start failure comes before GameAnalytics has started; AdMob revenue before Adjust has.
    fx.analytics->SendErrorsEvent("Error On MaxSdk.InitializeSdk: boom");
    fx.analytics->GameStartEvent();
    fx.analytics->PaidEventAdmob({1000, "USD"}, AdFormat::Banner);
    fx.Run(1);
    EXPECT_EQ(outbox.rejected(), 0);
    EXPECT_EQ(outbox.accepted(GameAnalytics::Service), 0);
    // Two events wait for GameAnalytics and one for Adjust, and this count covers both.
    EXPECT_EQ(fx.analytics->waitingEvents(), 3u);
    GameAnalytics::current().Initialize();
    // Raising a new event after the service has started must send the waiting ones first, or the
    // level start would overtake the game start.
    fx.analytics->SendLevelStart(1, "normal");  // after the waiting ones
    std::vector<std::string> sent;
    for (const auto& row : outbox.RecentAccepted(10)) sent.push_back(row.event);
    EXPECT_EQ(sent, (std::vector<std::string>{"error:critical", "Game_Started", "Start:Start_Level_1_normal"}));
    Adjust::current().InitSdk({"q7r2xk9m4t1w", AdjustEnvironment::Production, AdjustLogLevel::Info});
    // No new event is raised for Adjust, so its waiting revenue has to go out through the running
    // frames alone.
    fx.Run(0.1);
    EXPECT_EQ(outbox.accepted(Adjust::Service), 1);
    EXPECT_EQ(fx.analytics->waitingEvents(), 0u);
}

TEST(AnalyticsQueueTest, AServiceThatNeverStartsHoldsAtMostTheBound) {
    FrameworkFixture fx;
    // Ten events more than the bound are raised, so the queue has to discard some to stay at its
    // limit, and none may reach the outbox as rejected.
    for (size_t i = 0; i < AnalyticsManager::kMaxWaitingEvents + 10; ++i) fx.analytics->SendErrorsEvent("boom");
    fx.Run(1);
    EXPECT_EQ(fx.analytics->waitingEvents(), AnalyticsManager::kMaxWaitingEvents);
    EXPECT_EQ(fx.host.outbox().rejected(), 0);
}

TEST_F(AnalyticsTest, TheConsentIsHandedOnOncePerInstallAndOnlyAfterASuccessfulFlow) {
    Adjust::current().InitSdk({"q7r2xk9m4t1w", AdjustEnvironment::Production, AdjustLogLevel::Info});
    // The empty callback is enough, since only Firebase's own start matters here; the second that
    // follows gives it time to finish.
    FirebaseApp::current().CheckAndFixDependenciesAsync([](DependencyStatus) {});
    fx.Run(1);
    // A failed flow must send nothing and must not set the stored flag, or the successful call
    // below would find its work already done.
    fx.plugins->GDPRInitialization = InitializationProcess::Failed;
    fx.analytics->ConsentCallBack();
    EXPECT_TRUE(Sent("Adjust").empty());
    EXPECT_FALSE(MaxSdk::current().hasUserConsent());

    fx.plugins->GDPRInitialization = InitializationProcess::Successfull;
    // Both values are needed for the granted result: the first is a number, the second a UTF-16
    // character and not a digit.
    fx.analytics->SetConsentParameters(1, u'1');
    fx.analytics->ConsentCallBack();
    auto rows = fx.host.outbox().RecentAccepted(10);
    // One row goes to Firebase and one to Adjust, in that order; MAX gets its consent directly and
    // leaves no row.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(
        rows[0].parameters,
        R"({"consent":{"analytics_storage":"granted","ad_storage":"granted","ad_user_data":"granted","ad_personalization":"granted"}})");
    EXPECT_EQ(
        rows[1].parameters,
        R"({"granular_options":{"google_dma":{"eea":"1","ad_personalization":"1","ad_user_data":"1"}},"environment":"Production"})");
    EXPECT_EQ(fx.store->GetInt("ConsentWasGatheredAndSent"), 1);
    EXPECT_TRUE(MaxSdk::current().hasUserConsent());
    // The flag stored by the first hand-off stops this one, so the row count stays at two.
    fx.analytics->ConsentCallBack();
    EXPECT_EQ(fx.host.outbox().RecentAccepted(10).size(), 2u) << "a later launch only logs the flag";
}

// SetConsentParameters is never called here, so the hand-off works with the starting values, which
// must read as denied for Firebase and as 0 for Adjust.
TEST_F(AnalyticsTest, WithoutAFormTheHandOffSendsEverythingDenied) {
    Adjust::current().InitSdk({"q7r2xk9m4t1w", AdjustEnvironment::Production, AdjustLogLevel::Info});
    FirebaseApp::current().CheckAndFixDependenciesAsync([](DependencyStatus) {});
    fx.Run(1);
    fx.plugins->GDPRInitialization = InitializationProcess::Successfull;
    fx.analytics->ConsentCallBack();
    auto rows = fx.host.outbox().RecentAccepted(10);
    ASSERT_EQ(rows.size(), 2u);
    // Only a fragment of each row is searched for, so other keys could change without breaking
    // this test.
    EXPECT_NE(rows[0].parameters.find(R"("ad_personalization":"denied")"), std::string::npos);
    EXPECT_NE(rows[1].parameters.find(R"("eea":"0","ad_personalization":"0","ad_user_data":"0")"), std::string::npos);
}

}  // namespace
