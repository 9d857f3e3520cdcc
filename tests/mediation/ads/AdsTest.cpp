// Showing ads after start-up: pacing, review mode, routing and MAX's fall-back to AdMob, rewards and
// their callbacks, retries, banners; on the manual clock.
#include <gtest/gtest.h>

#include <vector>

#include "tests/mediation/ads/AdsFixture.h"

namespace {

using json = nlohmann::json;

// Start-up and consent latencies are 0 so that tests wait only for what they measure. Full-screen
// ads get fixed lengths, 3 s for rewarded and 2 s for interstitial, and the timings in the tests
// below depend on them.
json Profile(const json& over = json::object()) {
    json p = {
        {"admob",
         {{"init", {{"latency", 0}}}, {"formats", {{"rewarded", {{"length", 3}}}, {"interstitial", {{"length", 2}}}}}}},
        {"max",
         {{"init", {{"latency", 0}}}, {"formats", {{"rewarded", {{"length", 3}}}, {"interstitial", {{"length", 2}}}}}}},
        {"firebase", {{"fetchLatency", 0}}},
        {"consent", {{"updateLatency", 0}}}};
    // A merge patch goes down into nested objects, so overriding only
    // max.formats.rewarded.fillRate keeps that format's length of 3 and MAX's zero latency. A null
    // in the patch would remove the key.
    p.merge_patch(over);
    return p;
}

// Started, every start-up request settled and the MAX handlers subscribed.
struct Started : AdsFixture {
    // The server map replaces the fixture's default instead of adding to it, so StartAdTime is
    // absent unless a test passes it.
    explicit Started(const json& over = json::object(), std::map<std::string, std::string> server = {{"AdTime", "20"}})
        : AdsFixture(Profile(over), std::move(server)) {
        Start();
        // A fatal gtest assertion cannot be used in a constructor, so a failed start is recorded
        // and the test body still runs.
        EXPECT_TRUE(RunToReady(20));
        Run(10);
    }
    GameObject& Owner(const char* name) { return GameObject::Create(name); }
};

// The video lasts 3 s and the payment follows 0.5 s later, so it is due at about 3.5 s. The checks
// fall at 3.05 s and 3.45 s, where nothing is paid yet, and at 3.6 s, where it is paid once.
TEST(AdsTest, RewardIsPaid0_5sAfterTheNetworkReportsItOnlyWhenWatched) {
    for (const char* source : {"MAX", "AdMob"}) {
        // Taking away MAX's rewarded fill is what makes AdMob the source in the second pass.
        Started f(std::string(source) == "AdMob" ? json{{"max", {{"formats", {{"rewarded", {{"fillRate", 0}}}}}}}}
                                                 : json::object());
        f.Run(200);  // MAX's failed rewarded loads keep retrying; AdMob's video is ready
        ASSERT_TRUE(f.facade->IsRewardedVideoLoaded()) << source;
        GameObject& screen = f.Owner("Screen");
        int paid = 0;
        // The callback travels with the object that owns it, which lets the ad manager drop it
        // when that object is gone.
        f.facade->ShowRewardedVideo("SpeedBoost", {screen, [&] { ++paid; }});
        ASSERT_TRUE(f.screen().Showing()) << source;
        EXPECT_EQ(f.screen().ad()->network, source);
        EXPECT_TRUE(SDKManager::IsAdShowing);
        f.Run(3.05);  // watched to the end: the network reports the reward and the ad closes
        EXPECT_FALSE(f.screen().Showing());
        EXPECT_EQ(paid, 0);
        f.Run(0.4);
        EXPECT_EQ(paid, 0);
        f.Run(0.15);
        EXPECT_EQ(paid, 1) << source;
        // The payment falls between 3.45 s and 3.6 s, so at most 0.15 s has run off the 20 s of
        // AdTime; the tolerance of 0.2 covers that.
        EXPECT_NEAR(f.facade->AdTimeExtra, 20, 0.2) << "a reward re-arms the pacing timer";
        f.Run(1);
        EXPECT_FALSE(SDKManager::IsAdShowing);
        EXPECT_EQ(f.ads->WaitingVideoRewards(), 0u);
    }
}

// Both networks' viewers close the ad after 1 s of its 3 s. What matters is that the first
// callback does not linger and get paid by the second video's reward.
TEST(AdsTest, AVideoClosedEarlyPaysNothingThenOrLaterAndALaterVideoPaysOnlyItsOwn) {
    for (const char* source : {"MAX", "AdMob"}) {
        json over = {{"admob", {{"viewer", {{"closeEarly", true}, {"closeAfter", 1}}}}},
                     {"max", {{"viewer", {{"closeEarly", true}, {"closeAfter", 1}}}}}};
        // This adds a formats key beside the viewer settings already in over, so the early close
        // still applies to MAX.
        if (std::string(source) == "AdMob") over["max"]["formats"] = {{"rewarded", {{"fillRate", 0}}}};
        Started f(over);
        f.Run(200);
        GameObject& first = f.Owner("First");
        GameObject& second = f.Owner("Second");
        std::vector<std::string> paid;
        f.facade->ShowRewardedVideo("Drone_1_Unlock", {first, [&] { paid.push_back("first"); }});
        ASSERT_TRUE(f.screen().Showing()) << source;
        f.Run(3);  // closed after 1 s
        EXPECT_TRUE(paid.empty()) << source;
        EXPECT_EQ(f.ads->WaitingVideoRewards(), 0u) << source << ": the closed video's callback is dropped";
        f.Run(10);  // reloaded
        f.facade->ShowRewardedVideo("Drone_2_Unlock", {second, [&] { paid.push_back("second"); }});
        ASSERT_TRUE(f.screen().Showing()) << source;
        // Ending the ad by hand takes effect at once, before the viewer's closeAfter of 1 s could
        // close it unwatched.
        f.screen().End(true);  // watched to its end
        f.Run(1);
        EXPECT_EQ(paid, (std::vector<std::string>{"second"})) << source;
        // A reward for a screen that has gone runs nothing.
        f.Run(10);
        GameObject& gone = f.Owner("Gone");
        f.facade->ShowRewardedVideo("SpeedBoost", {gone, [&] { paid.push_back("gone"); }});
        f.screen().End(true);
        // Destroying the owner right after the ad ends falls inside the 0.5 s delay before
        // payment, so the reward has been earned but its owner is gone when the callback comes
        // due.
        GameObject::Destroy(gone);
        f.Run(1);
        EXPECT_EQ(paid, (std::vector<std::string>{"second"})) << source;
        EXPECT_EQ(f.ads->WaitingVideoRewards(), 0u);
    }
}

// The order of close and reward report is not fixed, so a close without a reward cannot drop the
// callback at once. Here the report comes 0.1 s after the close and must still find it.
TEST(AdsTest, AMaxRewardReportedAfterItsVideoClosedStillPaysThatVideo) {
    Started f;
    GameObject& screen = f.Owner("Screen");
    int paid = 0;
    f.facade->ShowRewardedVideo("SpeedBoost", {screen, [&] { ++paid; }});
    ASSERT_TRUE(f.screen().Showing());
    ASSERT_EQ(f.screen().ad()->network, "MAX");
    f.screen().End(false);  // hidden first...
    f.Run(0.1);
    EXPECT_EQ(paid, 0);
    // End(false) reports no reward, so the handler is called directly to stand for the late
    // report.
    f.max->OnRewardedAdReceivedRewardEvent(f.max->RewardedAdUnitId, {}, {});  // ...then the reward report
    f.Run(0.6);
    EXPECT_EQ(paid, 1);
    // One more second shows that the close and the late report together do not pay twice.
    f.Run(1);
    EXPECT_EQ(paid, 1);
}

TEST(AdsTest, NoVideoAnywhereShowsTheToastAndDropsTheCallback) {
    Started f({{"admob", {{"formats", {{"rewarded", {{"fillRate", 0}}}}}}},
               {"max", {{"formats", {{"rewarded", {{"fillRate", 0}}}}}}}});
    GameObject& screen = f.Owner("Screen");
    bool paid = false;
    f.facade->ShowRewardedVideo("OnFillPanal_Reward", {screen, [&] { paid = true; }});
    // The toast tells the player, in Chinese, that the video is not ready; the comparison is on
    // the exact text.
    EXPECT_EQ(f.device().lastToast(), "视频没准备好");
    EXPECT_EQ(f.ads->WaitingVideoRewards(), 0u);
    f.Run(5);
    EXPECT_FALSE(paid);
    EXPECT_FALSE(f.screen().Showing());
}

TEST(AdsTest, ReviewModeDropsEveryRequest) {
    Started f(json::object(), std::map<std::string, std::string>{{"AdTime", "20"}, {"Reviewbool", "true"}});
    GameObject& screen = f.Owner("Screen");
    // With the timer already below zero, and a request that ignores it but asks for re-arming,
    // only review mode is left to stop the interstitial. Had the request gone through, AdTimeExtra
    // would be back at 20.
    f.facade->AdTimeExtra = -1;
    f.facade->ShowRewardedVideo("SpeedBoost", {screen, [] {}});
    f.facade->ShowIntersitial(InterstitialType::Mediation, false, true);
    f.facade->ShowBanner(BannerType::SimpleBanner, BannerPosition::BottomCenter, true);
    f.Run(0.1);
    EXPECT_EQ(f.ads->WaitingVideoRewards(), 0u);
    EXPECT_LT(f.facade->AdTimeExtra, 0) << "the timer is not re-armed";
    EXPECT_EQ(f.screen().shownCount(), 0);
    for (const auto& [id, banner] : f.screen().banners()) EXPECT_FALSE(banner.visible) << id;
}

TEST(AdsTest, PacingTableDecidesTheSourceAndTheReArming) {
    // One request and its expected outcome. withTimer makes the request wait for the pacing timer,
    // resetTimer asks for the timer to be re-armed, and timerOver says whether the timer has run
    // below zero beforehand.
    struct Row {
        InterstitialType type;
        bool withTimer, resetTimer, timerOver;
        const char* shown;  // network, or "" for none
        bool rearmed;
    };
    // A request held back by the timer leaves the timer alone even when it asks for a reset, as
    // the third row shows. The fourth row ignores the 5 s still left, shows MAX and re-arms to 20.
    // The last row casts 7, a type with no source, and expects neither an ad nor a reset.
    const std::vector<Row> rows{
        {InterstitialType::Mediation, true, true, true, "MAX", true},
        {InterstitialType::Mediation, true, false, true, "MAX", false},
        {InterstitialType::Mediation, true, true, false, "", false},
        {InterstitialType::Mediation, false, true, false, "MAX", true},
        {InterstitialType::Mediation, false, false, false, "MAX", false},
        {InterstitialType::Admob, true, true, true, "AdMob", true},
        {InterstitialType::Admob, true, false, true, "AdMob", false},
        {InterstitialType::Admob, true, false, false, "", false},
        {InterstitialType::Admob, false, true, false, "AdMob", true},
        {InterstitialType::Admob, false, false, false, "AdMob", false},
        {static_cast<InterstitialType>(7), false, true, true, "", false},
    };
    Started f;
    for (const Row& r : rows) {
        f.facade->AdTimeExtra = r.timerOver ? -5 : 5;
        f.Run(0.02);
        const double before = f.facade->AdTimeExtra;
        // The count is taken before the request, so the check below also catches an ad that was
        // shown and closed again at once.
        const int shown = f.screen().shownCount();
        f.facade->ShowIntersitial(r.type, r.withTimer, r.resetTimer);
        const std::string network = f.screen().Showing() ? f.screen().ad()->network : "";
        EXPECT_EQ(network, r.shown) << static_cast<int>(r.type) << r.withTimer << r.resetTimer << r.timerOver;
        EXPECT_EQ(f.screen().shownCount(), shown + (*r.shown ? 1 : 0));
        // Comparing a double exactly works because no frame runs between the request and this
        // line. A re-armed timer is still exactly 20, while an untouched one is near 4.98 or
        // -5.02.
        EXPECT_EQ(f.facade->AdTimeExtra == 20, r.rearmed) << before;
        f.screen().End(false);
        f.Run(3);  // reloaded
    }
}

// MAX is unavailable in two different ways here, first with no interstitial to show and then with
// a failed start-up state, and AdMob must step in both times.
TEST(AdsTest, MaxFallsBackToAdMobAndAdTypeChoosesTheSource) {
    Started f(json{{"max", {{"formats", {{"interstitial", {{"fillRate", 0}}}}}}}},
              std::map<std::string, std::string>{{"AdTime", "20"}, {"AdType", "1"}});
    f.lines.clear();
    f.sdk->ShowInterstitial();
    ASSERT_TRUE(f.screen().Showing());
    EXPECT_EQ(f.screen().ad()->network, "AdMob");
    f.screen().End(false);
    f.Run(3);
    // MAX's rewarded fill is not overridden in this profile, so it is the failed state and not an
    // empty slot that this half exercises.
    f.plugins->MaxMediationIsInitialized = InitializationProcess::Failed;
    f.sdk->ShowRewardedVideo();
    ASSERT_TRUE(f.screen().Showing());
    EXPECT_EQ(f.screen().ad()->network, "AdMob");
    f.screen().End(false);
}

// The same profile shows ads from both networks in the pacing table, so the empty screen comes
// from the AdType of 2 and not from a lack of fill.
TEST(AdsTest, AdTypeOutsideZeroAndOneShowsNothing) {
    Started f(json::object(), std::map<std::string, std::string>{{"AdTime", "20"}, {"AdType", "2"}});
    f.sdk->ShowInterstitial();
    EXPECT_FALSE(f.screen().Showing());
}

TEST(AdsTest, FailedLoadsAreRetriedAfter2To64Seconds) {
    // Started would run 10 s past readiness and miss the first short gaps, so this test drives the
    // plain fixture and watches from the first load.
    AdsFixture f(Profile({{"admob", {{"formats", {{"interstitial", {{"fillRate", 0}, {"latency", 0}}}}}}}}));
    AdMobSdk& sdk = AdMobSdk::current();
    f.Start();
    ASSERT_TRUE(f.engine.RunUntil([&] { return sdk.loads("interstitial") == 1; }, 30));
    std::vector<double> gaps;
    int loads = 1;
    double last = f.engine.time();
    f.engine.RunUntil(
        [&] {
            if (sdk.loads("interstitial") != loads) {
                loads = sdk.loads("interstitial");
                // Load times fall on frame boundaries, so each gap is rounded to whole seconds
                // before it is compared.
                gaps.push_back(std::round(f.engine.time() - last));
                last = f.engine.time();
            }
            return gaps.size() >= 7;
        },
        400);
    // The delay doubles with each failure and stops at 64: the sixth failure gives 2^6 = 64, and
    // the seventh would give 128 but stays at 64. The seven gaps add up to 190 s, well inside the
    // 400 s bound.
    EXPECT_EQ(gaps, (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
    EXPECT_EQ(AdmobEventListener::RetryDelay(1), 2);
    EXPECT_EQ(AdmobEventListener::RetryDelay(7), 64);
}

TEST(AdsTest, PlayButtonScenarioAsksForAnInterstitialOnMultiplesOfFive) {
    Started f;
    // Zero is a multiple of five but must not ask, while -5 does, because -5 % 5 is 0 in C++.
    for (int value : {0, 4, 6, 5, 10, -5}) {
        // A paced request would be held back with 5 s left, so an ad appearing here shows that
        // this path does not wait for the timer, though it does re-arm it.
        f.facade->AdTimeExtra = 5;
        f.facade->ShowAdOnPlayButtonSenario(value);
        const bool asked = value != 0 && value % 5 == 0;
        EXPECT_EQ(f.screen().Showing(), asked) << value;
        EXPECT_EQ(f.facade->AdTimeExtra == 20, asked) << value;
        f.screen().End(false);
        f.Run(3);
    }
}

// Only MAX's square format lacks fill, so one call for both shapes has to use MAX for the simple
// banner and AdMob for the square one.
TEST(AdsTest, BannersGoWhereTheTableSaysAndAdMobStandsInForMax) {
    Started f(json{{"max", {{"formats", {{"mrec", {{"fillRate", 0}}}}}}}});
    f.facade->ShowBanner(BannerType::Both, BannerPosition::TopCenter, true);
    const auto& banners = f.screen().banners();
    // Returns the visible banner of that network and shape, or null. The pointer leads into the
    // screen's own collection, so it is used at once and not kept.
    const auto visible = [&](const std::string& network, bool square) -> const BannerPlacement* {
        for (const auto& [id, b] : banners)
            if (b.visible && b.network == network && b.square == square) return &b;
        return nullptr;
    };
    ASSERT_TRUE(visible("MAX", false));
    // TopCenter places the square banner; the simple one goes to the bottom in spite of the
    // position passed.
    EXPECT_FALSE(visible("MAX", false)->top);
    ASSERT_TRUE(visible("AdMob", true)) << "the MAX square banner failed, so AdMob's shows";
    EXPECT_TRUE(visible("AdMob", true)->top);
    // Asking for NONE hides whatever is up, even with the same position and flag as the call that
    // showed it.
    f.facade->ShowBanner(BannerType::NONE, BannerPosition::TopCenter, true);
    for (const auto& [id, b] : banners) EXPECT_FALSE(b.visible) << id;
}

}  // namespace

namespace {

TEST(AdsMaxRetryTest, ASuccessfulLoadStartsMaxsRetriesAgainFromTwoSeconds) {
    // Builds a full profile with the given interstitial fill, so that the network's behaviour can
    // be switched while the framework is running.
    auto fill = [](double rate) {
        json p = Profile({{"max", {{"formats", {{"interstitial", {{"fillRate", rate}, {"latency", 0}}}}}}}});
        return SdkProfile::FromJson(p, "test profile");
    };
    AdsFixture f(Profile({{"max", {{"formats", {{"interstitial", {{"fillRate", 0}, {"latency", 0}}}}}}}}));
    f.sdk->adsOrderScriptable.AdsCallingOrder.clear();  // only this test's loads
    f.Start();
    ASSERT_TRUE(f.RunToReady(20));
    f.Run(6);  // MAX's handlers are subscribed 4 s after its start
    MaxSdk& max = MaxSdk::current();
    std::vector<double> gaps;
    double last = f.engine.time();
    int loads = max.loads("interstitial");
    // The gaps pile up across calls, so count is the total to reach and not the number of new
    // ones.
    auto watch = [&](size_t count) {
        f.engine.RunUntil(
            [&] {
                if (max.loads("interstitial") != loads) {
                    loads = max.loads("interstitial");
                    gaps.push_back(std::round(f.engine.time() - last));
                    last = f.engine.time();
                }
                return gaps.size() >= count;
            },
            120);
    };
    f.max->LoadInterstitial();
    watch(4);  // the load, then three retries
    // The first gap only measures the time until the manual load, so it is skipped; the rest are
    // the delays after the first, second and third failures.
    EXPECT_EQ(std::vector<double>(gaps.begin() + 1, gaps.end()), (std::vector<double>{2, 4, 8}));
    // The switch happens before the fourth retry, which comes 16 s after the third and therefore
    // finds an ad.
    f.host.Configure(fill(1), "", false);
    watch(5);  // the fourth try brings an ad
    f.Run(0.1);
    ASSERT_EQ(f.ads->MaxIntersitialCallBack, AdCallBack::Loaded);
    EXPECT_EQ(f.max->interstitialRetryAttempt, 0);
    f.host.Configure(fill(0), "", false);
    f.max->ShowInterstitial();
    f.screen().End(false);  // dismissed: reloaded at once, and that load fails
    const size_t before = gaps.size();
    // Two more loads are expected, the reload after the dismissal and its first retry. Without the
    // reset this would be the fifth failure in a row and the last gap would be 2^5 = 32 s.
    watch(before + 2);
    EXPECT_EQ(gaps.back(), 2) << "the retries start again from 2 s";
}

}  // namespace
