// The ad networks' stand-ins: start-up, load answers with each network's codes, full-screen ads on the
// screen (pause, real-time length, reward only when watched), banners, all on the manual clock.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/host/SdkHost.h"
#include "platform/sdk/AdMobSdk.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/MaxSdk.h"

namespace {

using json = nlohmann::json;

// Ids in the shape the two networks accept; the load tables below also try ids that are refused.
constexpr const char* kAdMobUnit = "ca-app-pub-1234567890123456/1234567890";
constexpr const char* kMaxUnit = "0123456789abcdef";

// Keeps the pause flags in order, so {true, false} means exactly one pause followed by one resume.
struct PauseProbe : Behaviour {
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class AdNetworkStandInTest : public ::testing::Test {
protected:
    void Use(json profile, bool windowed = false) {
        SdkHost::current().Configure(SdkProfile::FromJson(std::move(profile), "test.json"), "", windowed);
    }
    // Steps the engine in frames of 0.05 s, so timings in these tests are exact to about one
    // frame.
    void Run(double seconds) { engine.RunFor(seconds, 0.05f); }
    Engine engine;
};

TEST(AdNetworkStandInCases, AdMobStartsAfterItsLatencyOrThrowsOrNeverAnswers) {
    struct Case {
        const char* result;
        bool throws;
        bool answers;
    };
    for (Case c : {Case{"success", false, true}, Case{"failure", false, true}, Case{"exception", true, false},
                   Case{"silent", false, false}}) {
        // A new engine for each case, so an earlier start-up or a pending answer does not leak
        // into the next one.
        Engine e;
        SdkHost::current().Configure(
            SdkProfile::FromJson({{"admob", {{"init", {{"latency", 0.8}, {"result", c.result}}}}}}, "t"), "", false);
        std::optional<bool> ready;
        auto start = [&] { AdMobSdk::current().Initialize([&](AdMobInitStatus s) { ready = s.ready; }); };
        if (c.throws) {
            // The exception comes out of Initialize itself and not through the callback, so there
            // is nothing to wait for afterwards.
            EXPECT_THROW(start(), std::runtime_error) << c.result;
            continue;
        }
        start();
        // The latency is 0.8 s: no answer may have come after 0.7 s, and the answer must be there
        // after 0.9 s.
        e.RunFor(0.7, 0.05f);
        EXPECT_FALSE(ready) << c.result;
        e.RunFor(0.2, 0.05f);
        EXPECT_EQ(ready.has_value(), c.answers) << c.result;
        if (ready) {
            // A failed start still calls back, but with ready set to false; silence is the
            // separate "silent" case.
            EXPECT_EQ(*ready, std::string(c.result) == "success");
        }
    }
}

TEST(AdNetworkStandInCases, AdMobLoadErrorsCarryTheNetworksCodes) {
    struct Case {
        json profile;
        std::string unit;
        int code;  // -1: an ad
    };
    // The third row sets errorCode to 0 and expects 0 back, not NoFill: zero is a real code here
    // and must not be taken for "not set".
    const std::vector<Case> cases{
        {json::object(), kAdMobUnit, -1},
        {{{"admob", {{"formats", {{"interstitial", {{"fillRate", 0}}}}}}}}, kAdMobUnit, AdMobSdk::NoFill},
        {{{"admob", {{"formats", {{"interstitial", {{"fillRate", 0}, {"errorCode", 0}}}}}}}}, kAdMobUnit, 0},
        {{{"device", {{"reachable", false}}}}, kAdMobUnit, AdMobSdk::NetworkError},
        {json::object(), "not-a-unit", AdMobSdk::InvalidRequest},
    };
    for (const Case& c : cases) {
        Engine e;
        SdkHost::current().Configure(SdkProfile::FromJson(c.profile, "t"), "", false);
        // Starts at -2 for "no answer yet". The callback changes it to the error code, to -1 for
        // an ad, or to -3 if it got neither, a value no case expects.
        int got = -2;
        AdMobSdk::current().LoadInterstitial(c.unit, {}, [&](auto ad, std::optional<AdMobLoadError> error) {
            got = error ? error->code : (ad ? -1 : -3);
        });
        // No profile here sets a latency, so the default applies. It lies between 0.9 s and 1.1 s,
        // which is why other tests run 1.1 s after a load.
        e.RunFor(0.9, 0.05f);
        EXPECT_EQ(got, -2) << "answered before its latency";
        e.RunFor(0.2, 0.05f);
        EXPECT_EQ(got, c.code) << c.profile.dump();
    }
}

TEST_F(AdNetworkStandInTest, SilentFormatNeverAnswers) {
    Use({{"admob", {{"formats", {{"rewarded", {{"answers", false}}}}}}}});
    bool answered = false;
    AdMobSdk::current().LoadRewarded(kAdMobUnit, {}, [&](auto, auto) { answered = true; });
    // Ten minutes of engine time, far beyond the usual answer after about a second.
    Run(600);
    EXPECT_FALSE(answered);
}

TEST(AdNetworkStandInCases, RewardedVideoPausesTheGameAndPaysOnlyWhenWatchedToTheEnd) {
    // Same ad both times: it lasts 10 s, and with closeEarly the simulated viewer leaves after 3
    // s.
    for (bool closeEarly : {false, true}) {
        Engine e;
        SdkHost::current().Configure(
            SdkProfile::FromJson({{"admob",
                                   {{"formats", {{"rewarded", {{"length", 10}, {"revenue", 25000}}}}},
                                    {"viewer", {{"closeEarly", closeEarly}, {"closeAfter", 3}}}}}},
                                 "t"),
            "", false);
        auto& probe = GameObject::Create("Probe").AddComponent<PauseProbe>();
        std::shared_ptr<AdMobRewardedAd> ad;
        AdMobSdk::current().LoadRewarded(kAdMobUnit, {}, [&](auto a, auto) { ad = a; });
        e.RunFor(1.1, 0.05f);
        ASSERT_TRUE(ad && ad->CanShowAd());
        // The handlers share one list, so the test checks the order too: the reward must come
        // before "closed".
        std::vector<std::string> events;
        int64_t paid = 0;
        ad->OnAdFullScreenContentOpened += [&] { events.push_back("opened"); };
        ad->OnAdFullScreenContentClosed += [&] { events.push_back("closed"); };
        ad->OnAdPaid += [&](AdMobAdValue v) { paid = v.valueMicros; };
        ad->Show([&](AdMobReward) { events.push_back("reward"); });
        // Showing uses the ad up at once, so a second show needs a new load.
        EXPECT_FALSE(ad->CanShowAd());
        EXPECT_TRUE(AdScreen::current().Showing());
        EXPECT_EQ(e.timeScale(), 0);
        const double gameTime = e.time();
        // Stops just short of the 3 s early close, so the ad is up in both runs. RunFor still
        // moves the ad forward although the time scale is 0.
        e.RunFor(2.9, 0.05f);
        EXPECT_EQ(e.time(), gameTime) << "game time stands still under the ad";
        // Brings the total to 10.9 s, past the full 10 s length, so the ad has ended in both runs.
        e.RunFor(8, 0.05f);
        EXPECT_FALSE(AdScreen::current().Showing());
        EXPECT_EQ(e.timeScale(), 1);
        EXPECT_EQ(probe.pauses, (std::vector<bool>{true, false}));
        // The revenue comes for the showing, not for the watching: an ad closed early pays the
        // same. The amount is in micros, so 25000 is 0.025 of the currency unit.
        EXPECT_EQ(paid, 25000);
        if (closeEarly)
            EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
        else
            EXPECT_EQ(events, (std::vector<std::string>{"opened", "reward", "closed"}));
    }
}

TEST_F(AdNetworkStandInTest, WithAPersonLookingOnlyTheViewerEndsTheAd) {
    // The profile gives a length of 5 s, which in windowed mode is the countdown before the ad may
    // be closed, not the moment it ends.
    Use({{"admob", {{"formats", {{"interstitial", {{"length", 5}}}}}}}}, /*windowed=*/true);
    std::shared_ptr<AdMobInterstitialAd> ad;
    AdMobSdk::current().LoadInterstitial(kAdMobUnit, {}, [&](auto a, auto) { ad = a; });
    Run(1.1);
    ad->Show();
    AdScreen& screen = AdScreen::current();
    Run(2);
    EXPECT_FALSE(screen.Closable()) << "the countdown runs first";
    // Now 62 s into a 5 s ad: it may be closed, but it stays up until somebody ends it.
    Run(60);
    EXPECT_TRUE(screen.Showing());
    EXPECT_TRUE(screen.Closable());
    // End tells whether there was an ad to end: true the first time, false once the screen is
    // free.
    EXPECT_TRUE(screen.End(false));
    EXPECT_FALSE(screen.Showing());
    EXPECT_FALSE(screen.End(false));
}

TEST_F(AdNetworkStandInTest, AdMobBannerViewLoadsShowsAndPaysOncePerLoad) {
    Use({{"admob", {{"formats", {{"squareBanner", {{"revenue", 900}}}}}}}});
    auto view = AdMobSdk::current().CreateBannerView(kAdMobUnit, AdMobAdSize::MediumRectangle, AdMobAdPosition::Top);
    int loaded = 0, paid = 0;
    view->OnBannerAdLoaded += [&] { ++loaded; };
    view->OnAdPaid += [&](AdMobAdValue v) { paid += static_cast<int>(v.valueMicros); };
    view->LoadAd({});
    // Hidden before the load answers, so the banner gets filled without being seen. Loading and
    // earning can then be checked apart.
    view->Hide();
    Run(1.1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(paid, 0) << "a hidden banner earns nothing";
    // Explicit coordinates replace the Top position given at creation; the rectangle below starts
    // at this point.
    view->SetPosition(12, -3);
    view->Show();
    // The second Show must not pay again, as the payment belongs to the load: paid stays at 900,
    // not 1800.
    view->Show();
    Run(0.1);
    EXPECT_EQ(paid, 900);
    // There is one banner on the screen, so the first entry is the one made here. The reference
    // must not be used after Destroy, which removes the entry.
    const BannerPlacement& p = AdScreen::current().banners().begin()->second;
    EXPECT_TRUE(p.visible && p.filled && p.square);
    // The vector holds x, y, width and height; a medium rectangle is 300 by 250.
    EXPECT_EQ(AdScreen::BannerRect(p), glm::vec4(12, -3, 300, 250));
    view->Destroy();
    EXPECT_TRUE(AdScreen::current().banners().empty());
}

TEST(AdNetworkStandInCases, MaxLoadErrorsCarryTheNetworksCodes) {
    struct Case {
        json profile;
        std::string unit;
        // Whether the SDK is initialised before the load. The last case leaves it out and expects
        // the load to fail with Unspecified.
        bool start;
        MaxErrorCode code;  // NoFill with `filled` true below means an ad
        bool filled;
    };
    const std::vector<Case> cases{
        {json::object(), kMaxUnit, true, MaxErrorCode::NoFill, true},
        {{{"max", {{"formats", {{"interstitial", {{"fillRate", 0}}}}}}}}, kMaxUnit, true, MaxErrorCode::NoFill, false},
        {{{"max", {{"formats", {{"interstitial", {{"fillRate", 0}, {"errorCode", -5001}}}}}}}},
         kMaxUnit,
         true,
         MaxErrorCode::AdLoadFailed,
         false},
        {{{"device", {{"reachable", false}}}}, kMaxUnit, true, MaxErrorCode::NoNetwork, false},
        {json::object(), "ENTER_MREC_AD_UNIT_ID_HERE", true, MaxErrorCode::InvalidAdUnitId, false},
        {json::object(), kMaxUnit, false, MaxErrorCode::Unspecified, false},
    };
    for (const Case& c : cases) {
        Engine e;
        SdkHost::current().Configure(SdkProfile::FromJson(c.profile, "t"), "", false);
        MaxSdk& max = MaxSdk::current();
        if (c.start) {
            max.InitializeSdk();
            // The start-up answer arrives within 0.6 s under the default profile. Without this
            // wait the load would go out before the SDK is ready.
            e.RunFor(0.6, 0.05f);
            ASSERT_TRUE(max.IsInitialized());
        }
        std::optional<MaxErrorCode> failed;
        bool loaded = false;
        // MAX reports through events on the SDK's format object and not through a callback per
        // load, so the handlers must be added before the load call.
        max.Interstitial.OnAdLoadedEvent += [&](std::string, MaxSdkAdInfo) { loaded = true; };
        max.Interstitial.OnAdLoadFailedEvent += [&](std::string, MaxErrorInfo e) { failed = e.Code; };
        max.LoadInterstitial(c.unit);
        e.RunFor(1.1, 0.05f);
        EXPECT_EQ(loaded, c.filled) << c.profile.dump();
        // For an ad, the row's code has no meaning and is not checked.
        if (!c.filled) {
            ASSERT_TRUE(failed) << c.profile.dump();
            EXPECT_EQ(*failed, c.code) << c.profile.dump() << " " << MaxErrorCodeName(*failed);
        }
        EXPECT_EQ(max.IsInterstitialReady(c.unit), c.filled);
    }
}

TEST_F(AdNetworkStandInTest, MaxFullScreenAdsShowOnceAndOneAtATime) {
    Use({{"max", {{"formats", {{"rewarded", {{"length", 4}, {"revenue", 0.02}}}}}}}});
    MaxSdk& max = MaxSdk::current();
    max.InitializeSdk();
    Run(0.6);
    std::vector<std::string> events;
    // The handlers write into one list, so the comparison at the end fixes the order across
    // different events.
    max.Rewarded.OnAdDisplayFailedEvent += [&](std::string, MaxErrorInfo e, MaxSdkAdInfo) {
        events.push_back(std::string("display failed ") + MaxErrorCodeName(e.Code));
    };
    max.Rewarded.OnAdDisplayedEvent += [&](std::string, MaxSdkAdInfo) { events.push_back("displayed"); };
    max.Rewarded.OnAdReceivedRewardEvent += [&](std::string, MaxReward, MaxSdkAdInfo) { events.push_back("reward"); };
    max.Rewarded.OnAdHiddenEvent += [&](std::string, MaxSdkAdInfo) { events.push_back("hidden"); };
    max.Rewarded.OnAdRevenuePaidEvent += [&](std::string, MaxSdkAdInfo i) {
        // The revenue text is cut to four characters: 0.02 prints as "0.020000" and becomes
        // "0.02".
        events.push_back("paid " + i.AdFormat + " " + std::to_string(i.Revenue).substr(0, 4));
    };
    // Nothing is loaded yet, so this gives the first entry, FullscreenAdNotReady.
    max.ShowRewardedAd(kMaxUnit);
    Run(0.1);
    const std::string other = "fedcba9876543210";
    // Two units are loaded side by side, so the refusal below is due to the busy screen and not to
    // a missing ad.
    max.LoadRewardedAd(kMaxUnit);
    max.LoadRewardedAd(other);
    Run(1.1);
    max.ShowRewardedAd(kMaxUnit);
    // The ad counts as used as soon as it is shown, while it is still on the screen.
    EXPECT_FALSE(max.IsRewardedAdReady(kMaxUnit));
    max.ShowRewardedAd(other);  // the screen is taken
    // Runs past the ad's 4 s, so the reward and the hiding follow. The refused ad does not take
    // its turn afterwards: no second "displayed" appears.
    Run(5);
    EXPECT_EQ(events, (std::vector<std::string>{"display failed FullscreenAdNotReady", "displayed", "paid REWARDED 0.02",
                                                "display failed FullscreenAdAlreadyShowing", "reward", "hidden"}));
}

TEST_F(AdNetworkStandInTest, MaxBannersLoadHiddenAndRefresh) {
    Use({{"max", {{"formats", {{"banner", {{"refresh", 10}}}}}}}});
    MaxSdk& max = MaxSdk::current();
    max.InitializeSdk();
    Run(0.6);
    // Separate counters, because the failing MREC must not disturb the banner that loads beside
    // it.
    int loaded = 0, paid = 0, mrecFailed = 0;
    max.Banner.OnAdLoadedEvent += [&](std::string, MaxSdkAdInfo) { ++loaded; };
    max.Banner.OnAdRevenuePaidEvent += [&](std::string, MaxSdkAdInfo) { ++paid; };
    max.MRec.OnAdLoadFailedEvent += [&](std::string, MaxErrorInfo) { ++mrecFailed; };
    max.CreateBanner(kMaxUnit, MaxAdViewPosition::TopCenter);
    max.SetBannerExtraParameter(kMaxUnit, "adaptive_banner", "false");
    max.CreateMRec("ENTER_MREC_AD_UNIT_ID_HERE", MaxAdViewPosition::BottomCenter);
    Run(1.1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(mrecFailed, 1);
    // A created banner loads but stays hidden until ShowBanner, and while hidden it earns nothing.
    EXPECT_EQ(paid, 0);
    max.UpdateBannerPosition(kMaxUnit, MaxAdViewPosition::BottomCenter);
    max.ShowBanner(kMaxUnit);
    // Long enough for one 10 s refresh with its load, too short for a second. The first ad pays
    // when shown and the refreshed one when it arrives, which makes two payments.
    Run(11.5);
    EXPECT_EQ(loaded, 2) << "refreshed";
    EXPECT_EQ(paid, 2);
    EXPECT_EQ(max.bannerExtraParameter(kMaxUnit, "adaptive_banner"), "false");
    // MAX banners are filed under "max:banner/" plus the unit id, so a test can look one up
    // without a view object.
    const BannerPlacement& p = AdScreen::current().banners().at(std::string("max:banner/") + kMaxUnit);
    // The banner is 320 wide with 20 to its left and ends at 590 + 50 = 640, which is centred at
    // the bottom of an area of 360 by 640. The update moved it there from the top.
    EXPECT_EQ(AdScreen::BannerRect(p), glm::vec4(20, 590, 320, 50));
}

}  // namespace

namespace {

TEST(AdNetworkStandInCases, AProfileValueTheNetworkDoesNotHaveStopsTheGameBeforeItStarts) {
    struct Case {
        json profile;
        const char* error;  // a piece of the message, or nullptr when the profile is taken
    };
    // The codes differ between the networks: 3 is a valid AdMob code but refused for MAX. A
    // currency must be upper case, so "usd" is refused and "EUR" taken. An errorCode is checked
    // even without a fillRate of 0.
    const std::vector<Case> cases{
        {{{"admob", {{"formats", {{"interstitial", {{"fillRate", 0}, {"errorCode", -1}}}}}}}},
         "admob.formats.interstitial.errorCode: expected one of the network's load error codes 0, 1, 2, 3, not -1"},
        {{{"admob", {{"formats", {{"rewarded", {{"errorCode", 204}}}}}}}}, "admob.formats.rewarded.errorCode"},
        {{{"max", {{"formats", {{"interstitial", {{"errorCode", 3}}}}}}}}, "max.formats.interstitial.errorCode"},
        {{{"admob", {{"init", {{"result", 3.5}}}}}}, "admob.init.result: expected a text"},
        {{{"max", {{"init", {{"result", "banana"}}}}}}, "max.init.result: expected one of"},
        {{{"admob", {{"formats", {{"video", {{"latency", 1}}}}}}}}, "admob.formats.video: not a format of admob"},
        {{{"admob", {{"formats", {{"banner", {{"currency", "usd"}}}}}}}}, "admob.formats.banner.currency"},
        {{{"admob", {{"formats", {{"interstitial", {{"fillRate", 0}, {"errorCode", 0}}}}}}}}, nullptr},
        {{{"admob", {{"formats", {{"appOpen", {{"currency", "EUR"}}}}}}}}, nullptr},
        {{{"max", {{"formats", {{"rewarded", {{"errorCode", -5603}}}}}, {"init", {{"result", "exception"}}}}}},
         nullptr},
    };
    for (const Case& c : cases) {
        // Stays outside the try block: reading the JSON must succeed even for the bad rows, as the
        // refusal has to come from the networks' own checks.
        const SdkProfile profile = SdkProfile::FromJson(c.profile, "p.json");
        try {
            // Both checks run on a good profile, so settings for one network must not upset the
            // other's check.
            AdMobSdk::CheckProfile(profile);
            MaxSdk::CheckProfile(profile);
            // Reached when neither check threw, which is right just for the rows with a null
            // error.
            EXPECT_EQ(c.error, nullptr) << c.profile.dump() << " was taken";
        } catch (const SdkProfileError& e) {
            ASSERT_NE(c.error, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

TEST(AdNetworkStandInCases, AdMobRevenueIsPaidInTheFormatsCurrency) {
    Engine e;
    SdkHost::current().Configure(
        SdkProfile::FromJson({{"admob", {{"formats", {{"interstitial", {{"currency", "EUR"}, {"revenue", 5000}}}}}}}},
                             "t"),
        "", false);
    std::shared_ptr<AdMobInterstitialAd> ad;
    AdMobSdk::current().LoadInterstitial(kAdMobUnit, {}, [&](auto a, auto) { ad = a; });
    e.RunFor(1.1, 0.05f);
    ASSERT_TRUE(ad);
    // Stays empty until the event fires, so a missing payment is told apart from a payment of
    // zero.
    std::optional<AdMobAdValue> paid;
    ad->OnAdPaid += [&](AdMobAdValue v) { paid = v; };
    ad->Show();
    e.RunFor(0.1, 0.05f);
    ASSERT_TRUE(paid);
    // AdMob values are in micros: 5000 is 0.005 EUR. The MAX profile above gives its revenue in
    // whole currency units instead.
    EXPECT_EQ(paid->valueMicros, 5000);
    EXPECT_EQ(paid->currencyCode, "EUR");
}

}  // namespace
