// The idle ad, the banner helper and the test panel, over the started framework; on the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "mediation/ads/AdLoadInspector.h"
#include "mediation/ads/BannerHelperScript.h"
#include "mediation/ads/NoActivityAdScript.h"
#include "mediation/ads/TestAdsScript.h"
#include "mediation/ads/TestPanelSwitch.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "tests/mediation/ads/AdsFixture.h"

namespace {

using json = nlohmann::json;

// Interstitials last 2 s here, which the waits below rely on to outlive them. Overrides merge into
// nested objects, so changing one format's fillRate keeps its length.
json Quick(const json& over = json::object()) {
    json p = {{"admob", {{"init", {{"latency", 0}}}, {"formats", {{"interstitial", {{"length", 2}}}}}}},
              {"max", {{"init", {{"latency", 0}}}, {"formats", {{"interstitial", {{"length", 2}}}}}}},
              {"firebase", {{"fetchLatency", 0}}},
              {"consent", {{"updateLatency", 0}}}};
    p.merge_patch(over);
    return p;
}

// Entries in extra win over the two defaults, so a test can also replace AdTime itself.
std::map<std::string, std::string> Server(std::map<std::string, std::string> extra = {}) {
    std::map<std::string, std::string> s{{"AdTime", "20"}, {"ShowVerbose", "true"}};
    for (auto& [k, v] : extra) s[k] = v;
    return s;
}

struct Idle : AdsFixture {
    using Values = std::map<std::string, std::string>;
    // The idle script is created before the framework starts. With start set to false the test
    // decides when start-up happens, and can look at the script while nothing is ready.
    explicit Idle(Values extra, bool start = true) : AdsFixture(Quick(), Server(std::move(extra))) {
        idle = &GameObject::Create("NoActivityAd").AddComponent<NoActivityAdScript>();
        if (!start) return;
        Start();
        EXPECT_TRUE(RunToReady(20));
        Run(10);  // the start-up requests settle
    }
    // Counts requests from the log, not from ads shown, so a request that review mode drops still
    // counts. Only a line equal to the whole text matches.
    int Requests() const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), "Ads Call : showing no activity ad here"));
    }
    // The press and the release each get a frame of their own, so the script sees the input on a
    // normal update and its idle time starts again.
    void Touch() {
        Input& input = Input::current();
        input.MouseButtonPressed(0, {10, 10});
        engine.Step();
        input.MouseButtonReleased(0, {10, 10});
        engine.Step();
    }
    NoActivityAdScript* idle;
};

// With a period of 30 s the checks fall at 29 s and 30.1 s, on either side of the request.
TEST(NoActivityAdTest, OneInterstitialPerIdlePeriodAfterNoActiveAdSeconds) {
    Idle f(Idle::Values{{"NoActiveAd", "30"}});
    f.Touch();
    f.Run(29);
    EXPECT_EQ(f.Requests(), 0);
    f.Run(1.1);
    EXPECT_EQ(f.Requests(), 1);
    EXPECT_TRUE(f.screen().Showing()) << "the request goes to the ad manager, not through the pacing gate";
    EXPECT_NEAR(f.facade->AdTimeExtra, 20, 0.1) << "and re-arms the pacing timer";
    // Four more periods fit into these 120 s, so a script that simply started counting again would
    // have asked four more times.
    f.Run(120);
    EXPECT_EQ(f.Requests(), 1) << "no more until the player touches the screen";
    f.Touch();
    // The touch has to clear this flag, because while it is set the script makes no further
    // request.
    EXPECT_FALSE(f.idle->_isIdle);
    f.Run(29);
    EXPECT_EQ(f.Requests(), 1);
    f.Run(1.1);
    EXPECT_EQ(f.Requests(), 2);
}

TEST(NoActivityAdTest, OffWhenNegativeAtOnceWhenZeroAndNothingBeforeStartUp) {
    {
        // The braces end each framework before the next one is built, so two of them never share
        // the static state.
        Idle off(Idle::Values{});  // "NoActiveAd" keeps its default, -1
        off.Run(200);
        EXPECT_EQ(off.Requests(), 0);
        // The time stays at zero, which shows that a negative setting stops the counting itself
        // and not just the request.
        EXPECT_EQ(off.idle->_idleTime, 0);
    }
    {
        // With a threshold of zero just one counted frame would be enough, so 30 s without a
        // request shows that the script really waits for start-up.
        Idle waiting(Idle::Values{{"NoActiveAd", "0"}}, false);
        waiting.Run(30);
        EXPECT_EQ(waiting.idle->_idleTime, 0) << "nothing counts before start-up is complete";
        waiting.Start();
        ASSERT_TRUE(waiting.engine.RunUntil(
            [&] { return waiting.plugins->AllSDKInitialized == InitializationProcess::Successfull; }, 20));
        waiting.engine.Step();
        EXPECT_EQ(waiting.Requests(), 1) << "the first frame without input after start-up asks";
    }
    Idle review(Idle::Values{{"NoActiveAd", "5"}, {"Reviewbool", "true"}});
    // The constructor has already run 10 s past readiness, twice the 5 s period, so the request
    // can fall in there. These 6 s then show that a dropped ad is not asked for again.
    review.Run(6);
    EXPECT_EQ(review.Requests(), 1);
    EXPECT_TRUE(review.idle->_isIdle) << "the idle period is spent even though review mode dropped the ad";
    EXPECT_EQ(review.screen().shownCount(), 0);
}

TEST(BannerHelperTest, AScreenShowsItsBannerWhileOpenAndHidesAllWhenItCloses) {
    Idle f(Idle::Values{});
    GameObject& screen = GameObject::Create("Screen");
    // The object stays inactive while the component is added and its fields are set, so the first
    // SetActive(true) already sees the chosen type and position.
    screen.SetActive(false);
    auto& helper = screen.AddComponent<BannerHelperScript>();
    helper.OnEnableBannerType = BannerType::SimpleBanner;
    helper.OnEnablebannerPosition = BannerPosition::BottomCenter;
    // Counts the visible banners of one shape, whatever their network; each true result adds 1.
    auto visible = [&](bool square) {
        int n = 0;
        for (const auto& [id, b] : f.screen().banners()) n += b.visible && b.square == square;
        return n;
    };
    // A square banner is put up first so that opening the screen has something to replace: the
    // simple banner must appear and the square one must go.
    f.facade->ShowBanner(BannerType::SqaureBanner, BannerPosition::TopCenter, true);
    ASSERT_EQ(visible(true), 1);
    screen.SetActive(true);
    EXPECT_EQ(visible(false), 1);
    EXPECT_EQ(visible(true), 0);
    screen.SetActive(false);
    EXPECT_EQ(visible(false) + visible(true), 0);

    // OnDisableCheck decides whether closing the screen hides the banners, so the simple banner
    // from the reopened screen must still be there.
    helper.OnDisableCheck = false;
    screen.SetActive(true);
    screen.SetActive(false);
    EXPECT_EQ(visible(false), 1) << "without the check a closing screen leaves the banners alone";
    CustomAdsScript::Instance = nullptr;
    // There is no check after this line; the test passes if enabling the helper without a facade
    // does not crash.
    screen.SetActive(true);  // no facade: nothing happens
}

// The screen is opened while no banner exists and is never reopened, so the request has to be
// remembered or repeated until the load arrives.
TEST(BannerHelperTest, AScreenOpenedBeforeItsBannerLoadedShowsItOnceItArrives) {
    Idle f(Idle::Values{}, false);
    GameObject& screen = GameObject::Create("Screen");
    auto& helper = screen.AddComponent<BannerHelperScript>();
    helper.OnEnableBannerType = BannerType::SimpleBanner;
    helper.OnEnablebannerPosition = BannerPosition::BottomCenter;
    auto shown = [&] {
        for (const auto& [id, b] : f.screen().banners())
            if (b.visible && !b.square) return true;
        return false;
    };
    EXPECT_FALSE(shown()) << "nothing has loaded before start-up";
    f.Start();
    // The predicate is checked as the clock runs, so the test ends as soon as the banner appears
    // and fails only after 60 s without one.
    EXPECT_TRUE(f.engine.RunUntil(shown, 60)) << "the open screen's banner never showed";
}

// Builds the panel by hand as the scene would: a script with its labels, a loading object and a
// button group as children. The panel stays inactive until each reference is set, because
// activating it starts the script's work.
struct Panel {
    explicit Panel(AdsFixture& f) {
        GameObject& go = GameObject::Create("TestPanel");
        go.SetActive(false);
        script = &go.AddComponent<TestAdsScript>();
        auto label = [&](const char* name) { return &GameObject::Create(name, &go.transform()).AddComponent<Text>(); };
        script->InitializationText = label("InitializationText");
        script->AdsStatus = label("AdsStatus");
        script->PingText = label("PingText");
        script->TimeText = label("TimeText");
        script->TimeTakenText = label("TimeTakenText");
        script->AdsDetails = label("AdsDetails");
        script->ResultText = label("ResultText");
        loading = &GameObject::Create("LoadingObject", &go.transform());
        buttons = &GameObject::Create("AdsButtonObject", &go.transform());
        // The buttons start hidden and the loading object visible, so a test can see them change
        // places once start-up is done.
        buttons->SetActive(false);
        script->LoadingObject = *loading;
        script->AdsButtonObject = *buttons;
        GameObject::Create("Inspector").AddComponent<AdLoadInspector>();
        go.SetActive(true);
        // One frame lets the activated script and the inspector run before the test looks at them.
        f.engine.Step();
    }
    TestAdsScript* script;
    GameObject* loading;
    GameObject* buttons;
};

TEST(TestPanelTest, StartsTheFrameworkWhenNothingHasThenShowsEveryStateAndTheButtons) {
    AdsFixture f(Quick(), Server());
    // Start() is not called in this test; opening the panel is what has to bring the framework up.
    Panel panel(f);
    EXPECT_EQ(f.facade->SeassionNumber(), 1) << "the panel started the framework";
    EXPECT_TRUE(panel.loading->activeSelf());
    ASSERT_TRUE(f.RunToReady(20));
    // Readiness is reached inside RunUntil, so the panel gets one more frame to react before its
    // objects are checked.
    f.engine.Step();
    EXPECT_FALSE(panel.loading->activeSelf());
    EXPECT_TRUE(panel.buttons->activeSelf());
    EXPECT_NE(std::find(f.lines.begin(), f.lines.end(), "Time Created"), f.lines.end());
    f.Run(10);
    // The consent state is read from the plugins instead of being fixed, since this test does not
    // depend on how that flow ended; the other services must all have succeeded.
    EXPECT_EQ(panel.script->InitializationText->text,
              "FireBase: Successfull\nAdmob: Successfull\nMAX: Successfull\nGA: Successfull\nGDPR: " +
                  std::string(ToString(f.plugins->GDPRInitialization)) + "\nAdjust: Successfull");
    EXPECT_EQ(panel.script->AdsStatus->text,
              "AppOpenCallBack: Loaded\nMaxBannerCallBack: Loaded\nAdmobBannerCallBack: Loaded\n"
              "MaxSquareBannerCallBack: Loaded\nAdmobSquareBannerCallBack: Loaded\nAdmobIntersitialCallBack: Loaded\n"
              "MaxIntersitialCallBack Remote: Loaded\nMaxRewardedCallBack Remote: Loaded\n"
              "AdmobRewardedCallBack Remote: Loaded");
    // The check counts the letter s as the unit of six durations, so any other lower-case s in
    // this text would change the result.
    EXPECT_EQ(std::count(panel.script->TimeTakenText->text.begin(), panel.script->TimeTakenText->text.end(), 's'), 6)
        << panel.script->TimeTakenText->text;
    EXPECT_TRUE(panel.script->TimeText->text.starts_with("Timer: ")) << panel.script->TimeText->text;

    // The buttons really show the ads, and the line says which one came from where; a second press while
    // one is up says why nothing came.
    panel.script->CallOperation("AdmobIntersitial");
    // The result line is not filled in by the call itself, so a short run comes before each
    // reading.
    f.Run(0.1);
    EXPECT_TRUE(f.screen().Showing());
    EXPECT_EQ(panel.script->ResultText->text, "AdmobIntersitial: interstitial from AdMob on screen");
    // The interstitial lasts 2 s and only 0.1 s has passed, so this press meets a screen that is
    // still taken.
    panel.script->CallOperation("MAXVideo");
    f.Run(0.1);
    EXPECT_TRUE(panel.script->ResultText->text.starts_with(
        "MAXVideo: nothing shown. A full-screen ad (interstitial) is already on screen."))
        << panel.script->ResultText->text;
    // Five seconds outlast the interstitial, which leaves the screen free for the app-open ad.
    f.Run(5);
    EXPECT_FALSE(f.screen().Showing());
    // The app-open ad is the adapters' own business (no showing flag): the line tells it all the same.
    ASSERT_EQ(f.ads->AppOpenCallBack, AdCallBack::Loaded);
    panel.script->CallOperation("ShowAppOpen");
    f.Run(0.1);
    ASSERT_TRUE(f.screen().Showing());
    EXPECT_EQ(panel.script->ResultText->text, "ShowAppOpen: app-open from AdMob on screen");
    f.screen().End(false);
    f.Run(1);
    panel.script->CallOperation("ShowBanner");
    f.Run(0.1);
    EXPECT_EQ(panel.script->ResultText->text, "ShowBanner: simple banner on screen");

    // Below zero the timer line keeps its last value.
    f.facade->AdTimeExtra = 0.05;
    f.Run(1);
    EXPECT_LT(f.facade->AdTimeExtra, 0);
    EXPECT_EQ(panel.script->TimeText->text, "Timer: 0.0");
}

TEST(TestPanelTest, WithoutFillTheFormatsShowTheirErrorsRetriesAndNextRetry) {
    // Zero latency makes each load fail at once, so several retries fit into the few seconds of
    // this test.
    json noFill = {{"admob", {{"formats", {{"interstitial", {{"fillRate", 0}, {"latency", 0}}}}}}},
                   {"max", {{"formats", {{"interstitial", {{"fillRate", 0}, {"latency", 0}}}}}}}};
    AdsFixture f(Quick(noFill), Server());
    f.Start();
    ASSERT_TRUE(f.RunToReady(20));
    // The panel is opened only after start-up, so it must notice the running framework; a session
    // number of 2 would mean it had started it again.
    Panel panel(f);
    EXPECT_EQ(f.facade->SeassionNumber(), 1) << "started once, by the splash";
    f.Run(3);
    const std::string& details = panel.script->AdsDetails->text;
    // Each line: the state (Failed, or TimeOut once the start-up timer has fired), the retry count, the
    // time to the waiting retry, the network's error.
    const std::regex admob("AdmobIntersitial: (Failed|TimeOut), retries [1-9], next in [0-9.]+ s, error 3 No fill\\.");
    const std::regex max(
        "MaxIntersitial: (Failed|TimeOut), retries [1-9], next in [0-9.]+ s, error 204 NoFill No Fill");
    EXPECT_TRUE(std::regex_search(details, admob)) << details;
    EXPECT_TRUE(std::regex_search(details, max)) << details;
    // The app-open format still has its fill, so it shows that a loaded format lists no error and
    // no waiting retry.
    EXPECT_NE(details.find("AppOpen: Loaded, retries 0\n"), std::string::npos) << details;
    panel.script->CallOperation("AdmobIntersitial");
    f.Run(0.1);
    EXPECT_FALSE(f.screen().Showing());
    const std::string& result = panel.script->ResultText->text;
    EXPECT_TRUE(result.starts_with("AdmobIntersitial: nothing shown.")) << result;
    // The result line must name the callback state and the network's error, so that the person
    // pressing the button learns why nothing came.
    EXPECT_NE(result.find("AdmobIntersitialCallBack: "), std::string::npos) << result;
    EXPECT_NE(result.find("error 3 No fill."), std::string::npos) << result;
}

}  // namespace

namespace {

TEST(TestPanelTest, F1OpensAndClosesThePanelOnlyInATestingBuild) {
    for (bool testing : {false, true}) {
        // The second argument marks a testing build; the same key presses are then expected to
        // open the panel in one pass and do nothing in the other.
        FrameworkFixture fx(json::object(), testing);
        GameObject& holder = GameObject::Create("TestPanel Canvas");
        auto& toggle = holder.AddComponent<TestPanelSwitch>();
        // The switch sits on the parent, so it keeps receiving frames while the panel below it is
        // inactive.
        GameObject& panel = GameObject::Create("TestPanel", &holder.transform());
        panel.SetActive(false);
        toggle.panel = panel;
        fx.engine.Step();
        Input& input = Input::current();
        input.KeyPressed(KeyCode::F1);
        fx.engine.Step();
        // The key has to be released and a frame run before the second press, or it would not
        // count as a new one.
        input.KeyReleased(KeyCode::F1);
        fx.engine.Step();
        EXPECT_EQ(panel.activeSelf(), testing);
        input.KeyPressed(KeyCode::F1);
        fx.engine.Step();
        // In a testing build this is the press that closes the panel; otherwise the panel was
        // never open.
        EXPECT_FALSE(panel.activeSelf());
    }
}

}  // namespace
