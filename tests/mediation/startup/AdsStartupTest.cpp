// Start-up with the ad side: the plug-in sequence and its poll, the app-open decision, the preloading
// chain, and the bounds on plug-ins that never answer, on the manual clock.
#include <gtest/gtest.h>

#include <limits>

#include "tests/mediation/ads/AdsFixture.h"

namespace {

using json = nlohmann::json;

// Every outside service answers at once.
json Instant() {
    return {
        {"admob", {{"init", {{"latency", 0}}}}},
        {"max", {{"init", {{"latency", 0}}}}},
        {"firebase", {{"dependencyLatency", 0}, {"defaultsLatency", 0}, {"fetchLatency", 0}, {"activateLatency", 0}}},
        {"consent", {{"updateLatency", 0}, {"loadLatency", 0}}}};
}

json With(json base, const json& over) {
    base.merge_patch(over);
    return base;
}

TEST(AdsStartupTest, FastestStartUpIsThePauseOnePollAndTheAppOpenDelay) {
    AdsFixture f(Instant());
    const double start = f.engine.realtimeSinceStartup();
    f.Start();
    ASSERT_TRUE(f.RunToReady(10));
    const double took = f.engine.realtimeSinceStartup() - start;
    EXPECT_GE(took, 2.5);
    EXPECT_LT(took, 2.6);
    EXPECT_EQ(f.facade->SeassionNumber(), 1);
    EXPECT_EQ(f.screen().shownCount(), 0) << "no app-open ad on the first launch";
    EXPECT_NEAR(f.facade->AdTimeExtra, 30 - 1, 0.05) << "armed with StartAdTime on launch 1, 1 s ago";
}

TEST(AdsStartupTest, AppOpenAdOnlyFromTheSecondLaunchWhenLoaded) {
    // The launch counter stops at its largest value instead of wrapping to a "first launch".
    for (int previous : {0, 1, std::numeric_limits<int>::max()}) {
        AdsFixture f(With(Instant(), {{"firebase", {{"fetchLatency", 1.5}}}}));
        f.store->SetInt("SeasionNumber", previous);
        f.Start();
        EXPECT_EQ(f.facade->SeassionNumber(), previous == std::numeric_limits<int>::max() ? previous : previous + 1);
        ASSERT_TRUE(
            f.engine.RunUntil([&] { return f.plugins->AllSDKInitialized == InitializationProcess::Successfull; }, 10));
        f.Run(0.1);
        if (previous == 0) {
            EXPECT_FALSE(f.screen().Showing());
            continue;
        }
        ASSERT_TRUE(f.screen().Showing());
        EXPECT_EQ(f.screen().ad()->kind, FullScreenAdKind::AppOpen);
        f.Run(1.5);
        EXPECT_FALSE(f.Ready()) << "the menu waits under the app-open ad";
        ASSERT_TRUE(f.RunToReady(10));
        EXPECT_FALSE(f.screen().Showing());
        EXPECT_EQ(f.ads->AppOpenCallBack, AdCallBack::Loaded) << "closed, then loaded again";
    }
}

TEST(AdsStartupTest, PluginsThatNeverAnswerAreGivenUpAfterTheBound) {
    struct Case {
        const char* name;
        json over;
    };
    for (const Case& c : {Case{"MAX", {{"max", {{"init", {{"result", "silent"}}}}}}},
                          Case{"AdMob", {{"admob", {{"init", {{"result", "silent"}}}}}}}}) {
        AdsFixture f(With(Instant(), c.over));
        f.Start();
        ASSERT_TRUE(f.RunToReady(1 + 10 + 3)) << c.name;
        EXPECT_GT(f.engine.realtimeSinceStartup(), 11) << c.name;
        const auto state =
            std::string(c.name) == "MAX" ? f.plugins->MaxMediationIsInitialized : f.plugins->AdmobIsInitialized;
        EXPECT_EQ(state, InitializationProcess::Failed) << c.name;
        f.Run(60);
        EXPECT_NE(f.ads->AdmobRewardedCallBack, AdCallBack::None) << c.name << ": the preloading chain ran";
    }
}

TEST(AdsStartupTest, OneGigabyteDeviceAndOfflineStillStart) {
    struct Case {
        const char* name;
        json over;
        InitializationProcess admob;
        AdCallBack rewarded;
    };
    for (const Case& c :
         {Case{"1 GB", {{"device", {{"memoryMB", 1024}}}}, InitializationProcess::Failed, AdCallBack::TimeOut},
          Case{"offline",
               {{"device", {{"reachable", false}}}},
               InitializationProcess::Successfull,
               AdCallBack::Failed}}) {
        AdsFixture f(With(Instant(), c.over));
        f.Start();
        ASSERT_TRUE(f.RunToReady(10)) << c.name;
        EXPECT_EQ(f.plugins->AdmobIsInitialized, c.admob) << c.name;
        EXPECT_EQ(f.plugins->MaxMediationIsInitialized, c.admob) << c.name;
        f.Run(60);
        EXPECT_EQ(f.ads->AdmobRewardedCallBack, c.rewarded) << c.name;
        EXPECT_FALSE(f.sdk->IsVideoLoaded());
    }
}

TEST(AdsStartupTest, ChainPassesOverNamesOutsideTheTableAndSettlesSilentLoadsByTimeOut) {
    AdsFixture f(With(Instant(), {{"admob", {{"formats", {{"interstitial", {{"answers", false}}}}}}}}));
    f.sdk->adsOrderScriptable.AdsCallingOrder = {"NoSuchAd", "AdmobIntersitial", "AdmobRewardedVideo"};
    f.Start();
    ASSERT_TRUE(f.RunToReady(10));
    f.Run(f.sdk->AdRequestTimeOutValue + 3);
    EXPECT_EQ(f.ads->AdmobIntersitialCallBack, AdCallBack::TimeOut);
    EXPECT_EQ(f.ads->AdmobRewardedCallBack, AdCallBack::Loaded);
    // The request that timed out without an answer is asked again by the retry rule, each new load bounded
    // by the same time-out: 2 s after the first time-out, 4 s after the second ...
    AdMobSdk& admob = AdMobSdk::current();
    EXPECT_EQ(admob.loads("interstitial"), 2);
    f.Run(f.sdk->AdRequestTimeOutValue + 4);
    EXPECT_EQ(admob.loads("interstitial"), 3);
    EXPECT_EQ(f.ads->AdmobIntersitialCallBack, AdCallBack::TimeOut);
}

TEST(AdsStartupTest, OnAFastNetworkMaxHearsTheAnswersToItsFirstLoads) {
    // As the shipped "instant" profile: every load answers at once too, so the start-up requests reach
    // MAX's within its first second.
    json formats = json::object();
    for (const char* name : {"banner", "squareBanner", "mrec", "interstitial", "rewarded", "appOpen"})
        formats[name] = {{"latency", 0}};
    json admob = formats, max = formats;
    admob.erase("mrec");
    max.erase("squareBanner");
    max.erase("appOpen");
    AdsFixture f(With(Instant(), {{"admob", {{"formats", admob}}}, {"max", {{"formats", max}}}}));
    f.Start();
    ASSERT_TRUE(f.RunToReady(10));
    f.Run(3 * f.sdk->AdRequestTimeOutValue);
    EXPECT_EQ(f.ads->MaxIntersitialCallBack, AdCallBack::Loaded);
    EXPECT_EQ(f.ads->MaxRewardedCallBack, AdCallBack::Loaded);
    EXPECT_EQ(MaxSdk::current().loads("interstitial"), 1);
    // A Mediation interstitial is then MAX's own, not AdMob's fall-back.
    f.facade->ShowIntersitial(InterstitialType::Mediation, false, true);
    ASSERT_TRUE(f.screen().Showing());
    EXPECT_EQ(f.screen().ad()->network, "MAX");
}

}  // namespace
