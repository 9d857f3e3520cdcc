/*
 * Exercises what the player or a tester sees during start-up, namely the loading messages and bar
 * and the statistics overlay, together with the low-memory notifications. Most loading tests set
 * AllSDKInitialized by hand and step the engine, so message times are exact; the last one runs the
 * real start-up to measure its delay. Low-memory tests raise the notification themselves and look
 * at the captured lines or at counters.
 */
#include <regex>

#include <gtest/gtest.h>

#include "mediation/startup/GameStatsScript.h"
#include "mediation/startup/LoadingScript.h"
#include "mediation/startup/LowMemoryScript.h"
#include "platform/device/MemoryPressure.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/mediation/ads/AdsFixture.h"

namespace {

using nlohmann::json;

// A loading display with its label and bar, started.
struct LoadingDisplay {
    explicit LoadingDisplay(FrameworkFixture& fx, bool upper = false, bool inUse = true) : fx(fx) {
        GameObject& go = GameObject::Create("Loading");
        // The object stays inactive until label, bar and flags are set, so the script first runs
        // with everything in place.
        go.SetActive(false);
        script = &go.AddComponent<LoadingScript>();
        text = &GameObject::Create("Text", &go.transform()).AddComponent<Text>();
        bar = &GameObject::Create("Bar", &go.transform()).AddComponent<Image>();
        // Half full on purpose: a bar that reads 0 later was reset by the script and not merely
        // left alone.
        bar->SetFillAmount(0.5f);
        script->LoadingText = text;
        script->LoadingFillImage = bar;
        script->IsUsingUpperCaseText = upper;
        script->IsUsingLoading = inUse;
        go.SetActive(true);
        // A frame of zero length starts the script without moving time, so the times recorded by
        // Run count from 0.
        fx.engine.Step(0);
    }
    // Steps of a quarter second (exact in binary, so the message changes fall on known frames), and
    // the text at every change with the time it appeared.
    std::vector<std::pair<double, std::string>> Run(double seconds) {
        std::vector<std::pair<double, std::string>> shown;
        // Run(60) takes 240 steps and Run(0.25) one. The times restart with every call, while the
        // script's own state carries on.
        for (double t = 0.25; t <= seconds + 1e-9; t += 0.25) {
            fx.engine.Step(0.25f);
            // The first frame is recorded even if the text did not change; after that only a
            // different text adds an entry.
            if (shown.empty() || shown.back().second != text->text) shown.emplace_back(t, text->text);
        }
        return shown;
    }
    // Held by reference, so the fixture must outlive the display; the tests declare it first.
    FrameworkFixture& fx;
    LoadingScript* script;
    Text* text;
    Image* bar;
};

TEST(LoadingScriptTest, ALongStartUpMovesThroughTheNormalThenTheLateMessagesAndStaysOnTheLast) {
    FrameworkFixture fx;
    LoadingDisplay display(fx);
    EXPECT_FLOAT_EQ(display.bar->fillAmount(), 0) << "the bar starts empty";
    fx.plugins->AllSDKInitialized = InitializationProcess::InProgress;
    auto shown = display.Run(60);
    // A message lasts five seconds and the next appears one step later, at 5 + 0.25. The ninth
    // comes at 40.25 and no entry follows up to 60, so the list does not wrap round.
    const std::vector<std::pair<double, std::string>> expected = {
        {0.25, "做好准备..."},
        {5.25, "Gathering Configurations..."},
        {10.25, "Generating World..."},
        {15.25, "Almost There..."},
        {20.25, "Taking More Time Than Usual..."},
        {25.25, "Sorry For The Delay..."},
        {30.25, "Hang On..."},
        {35.25, "Almost There... We Swear!..."},
        {40.25, "Thank You For Your Patience..."},
    };
    EXPECT_EQ(shown, expected);
    EXPECT_NEAR(display.bar->fillAmount(), 0.6f, 1e-3) << "a hundredth of the bar a second";

    fx.plugins->AllSDKInitialized = InitializationProcess::Successfull;
    display.Run(0.25);
    EXPECT_EQ(display.text->text, "走过...");
    // 0.6 from the slow minute plus 0.25 s at a full bar a second gives 0.85. One more quarter
    // would give 1.10, so the fill is held at 1.
    EXPECT_NEAR(display.bar->fillAmount(), 0.85f, 1e-3);
    display.Run(0.25);
    EXPECT_FLOAT_EQ(display.bar->fillAmount(), 1) << "a full bar a second, landing on 1";
}

TEST(LoadingScriptTest, NothingMovesWhenNotInUseOrBeforeStartUpBegins) {
    FrameworkFixture fx;
    {
        LoadingDisplay display(fx, false, false);
        // Written after the first frame, so any later write by the script would replace it and
        // show up.
        display.text->text = "authored";
        fx.plugins->AllSDKInitialized = InitializationProcess::InProgress;
        display.Run(10);
        EXPECT_EQ(display.text->text, "authored");
        EXPECT_FLOAT_EQ(display.bar->fillAmount(), 0) << "only the first frame's reset";
        EXPECT_EQ(display.script->Timer, 0);
    }
    // Set before the display is built, so the script sees None from its first frame. This display
    // is in use, which leaves the state as the only thing holding it back.
    fx.plugins->AllSDKInitialized = InitializationProcess::None;
    LoadingDisplay idle(fx);
    idle.Run(10);
    EXPECT_EQ(idle.text->text, "");
    EXPECT_FLOAT_EQ(idle.bar->fillAmount(), 0);
}

TEST(LoadingScriptTest, UpperCaseLeavesTheChineseMessagesAlone) {
    EXPECT_EQ(LoadingScript::UpperCase("做好准备..."), "做好准备...");
    EXPECT_EQ(LoadingScript::UpperCase("Almost There... We Swear!..."), "ALMOST THERE... WE SWEAR!...");
    FrameworkFixture fx;
    LoadingDisplay display(fx, true);
    fx.plugins->AllSDKInitialized = InitializationProcess::InProgress;
    // 5.25 s ends exactly on the first message change, hence two entries.
    auto shown = display.Run(5.25);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].second, "做好准备...");
    EXPECT_EQ(shown[1].second, "GATHERING CONFIGURATIONS...");
}

TEST(GameStatsScriptTest, TheLineFormat) {
    // 1000 / 60 is 16.67, shown as 16.7. The used memory is one byte short of 42 MB and prints 41,
    // so megabytes are cut off, not rounded.
    EXPECT_EQ(GameStatsScript::StatsText(60, 41 * 1048576 + 1048575, 52 * 1048576),
              "CPU:16.7ms\nFPS:60.00\nUsedMemory:41mb\nReservedMemory:52mb\n");
    // With no frames the frame time becomes a large finite number instead of a division by zero.
    EXPECT_EQ(GameStatsScript::StatsText(0, 0, 0), "CPU:100000000.0ms\nFPS:0.00\nUsedMemory:0mb\nReservedMemory:0mb\n");
}

TEST(GameStatsScriptTest, RefreshesEveryIntervalOfRealTimeWithItsOwnLabelAndThePingThenGoesWhenDisabled) {
    FrameworkFixture fx(json{{"device", {{"pingMs", 37}}}});
    GameObject& stats = GameObject::Create("GameStats");
    auto& script = stats.AddComponent<GameStatsScript>();
    script.tx_Color = {1, 0, 0, 1};
    fx.engine.Step(0);
    fx.Run(1.1);
    EXPECT_EQ(fx.engine.FindObject("FPS Display"), nullptr) << "the first refresh comes after 1.2 s";
    // 1.3 s in total, just past the first refresh, which is also what creates the display object.
    fx.Run(0.2);
    GameObject* display = fx.engine.FindObject("FPS Display");
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(script.gui);
    EXPECT_EQ(script.gui->color, glm::vec4(1, 0, 0, 1));
    // The ping is optional in the pattern because its answer may still be on the way at the first
    // refresh.
    const std::regex line(
        R"(CPU:[0-9]+\.[0-9]ms\nFPS:(59|60|61)\.[0-9]{2}\nUsedMemory:[0-9]+mb\nReservedMemory:[0-9]+mb\n(Ping:37)?)");
    EXPECT_TRUE(std::regex_match(script.gui->text, line)) << script.gui->text;
    // At 1.5 s the second refresh, due near 2.4 s, has not come, so the ping must reach the label
    // without waiting for it.
    fx.Run(0.2);
    EXPECT_TRUE(script.gui->text.ends_with("mb\nPing:37")) << script.gui->text;

    script.SetEnabled(false);
    fx.engine.Step();
    EXPECT_EQ(fx.engine.FindObject("FPS Display"), nullptr);
}

TEST(GameStatsScriptTest, TheOverlayIsActiveExactlyInTestingMode) {
    for (bool testing : {false, true}) {
        FrameworkFixture fx;
        GameObject& root = GameObject::Create("Root");
        root.SetActive(false);
        GameObject& stats = GameObject::Create("GameStats", &root.transform());
        auto& sdk = root.AddComponent<SDKManager>();
        // The fixture already has an SDKManager, so Instance is cleared to let this second one
        // wake as if it were the first.
        SDKManager::Instance = nullptr;
        sdk.gameStats = stats;
        sdk.InTestingMode = testing;
        root.SetActive(true);
        EXPECT_EQ(stats.activeSelf(), testing);
    }
}

TEST(LowMemoryScriptTest, TheNotificationFreesAndLogsUntilTheHandlerGoes) {
    FrameworkFixture fx(json::object(), false, {{"ShowVerbose", "true"}});
    fx.StartFirebase();
    // Opening the log through ShowVerbose also prints the line of remote values, which would upset
    // the counts below.
    fx.lines.clear();
    GameObject& go = GameObject::Create("LowMemory");
    go.AddComponent<LowMemoryScript>();
    auto& memory = MemoryPressure::current();
    memory.RaiseLowMemory();
    EXPECT_TRUE(fx.lines.empty()) << "registered before its first frame";
    fx.engine.Step();
    memory.RaiseLowMemory();
    EXPECT_EQ(fx.lines, std::vector<std::string>{"SDK Initialization : Optimizing Game On Low Memory"});
    GameObject::Destroy(go);
    // Destruction is given a frame to take effect before the next notification is raised.
    fx.engine.Step();
    memory.RaiseLowMemory();
    EXPECT_EQ(fx.lines.size(), 1u);
    // The count covers all three raises, including the two that no handler answered.
    EXPECT_EQ(memory.notifications(), 3);
}

TEST(MemoryPressureTest, ListenersMoveAndUnregisterOnce) {
    Engine engine;
    auto& memory = MemoryPressure::current();
    int a = 0, b = 0;
    auto first = memory.AddLowMemoryListener([&] { ++a; });
    // Declared outside the block so that the registration for b outlives the handle it was moved
    // from.
    Registration moved;
    {
        auto second = memory.AddLowMemoryListener([&] { ++b; });
        moved = std::move(second);
    }
    memory.RaiseLowMemory();
    EXPECT_EQ(a + b, 2) << "a moved-from handle unregisters nothing";
    // Assigning an empty handle unregisters the first listener. After the second raise a is still
    // 1, while b, held by moved, reaches 2.
    first = {};
    memory.RaiseLowMemory();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

}  // namespace

namespace {

TEST(MemoryPressureTest, WatchingTheKernelIsQuietWhereItIsNotOffered) {
    Engine engine;
    auto& memory = MemoryPressure::current();
    // The result depends on the machine: the name of the kernel source in use, or empty where
    // there is none. The test accepts either.
    const std::string source = memory.WatchSystem();
    EXPECT_TRUE(source.empty() || source == "psi" || source == "cgroup") << source;
    EXPECT_EQ(memory.WatchSystem(), source) << "one watch per engine";
    engine.Step();  // polled without blocking
}

TEST(LoadingScriptTest, InUseTheStartUpPollAppliesItsResultASecondAfterMeasuring) {
    for (bool inUse : {false, true}) {
        AdsFixture f(json{{"admob", {{"init", {{"latency", 0}}}}},
                          {"max", {{"init", {{"latency", 0}}}}},
                          {"firebase", {{"fetchLatency", 0}}},
                          {"consent", {{"updateLatency", 0}}}});
        LoadingDisplay display(f, false, inUse);
        // Set before Start, so the start-up poll finds the display from the beginning.
        f.sdk->loadingScript = display.script;
        f.Start();
        auto finished = [&] {
            return IsFinished(f.plugins->FirebaseInitialized) && IsFinished(f.plugins->AdmobIsInitialized) &&
                   IsFinished(f.plugins->GDPRInitialization);
        };
        ASSERT_TRUE(f.engine.RunUntil(finished, 30));
        // The delay is counted from the frame on which these three plug-ins have finished.
        const double at = f.engine.realtimeSinceStartup();
        ASSERT_TRUE(
            f.engine.RunUntil([&] { return f.plugins->AllSDKInitialized == InitializationProcess::Successfull; }, 5));
        const double lag = f.engine.realtimeSinceStartup() - at;
        if (inUse) {
            // At least the one second between measuring and applying must pass. The upper bound
            // leaves room for plug-ins that finish just after a measurement and wait for the next;
            // the 1e-6 absorbs rounding in the clock difference.
            EXPECT_GE(lag, 1.0 - 1e-6);
            EXPECT_LE(lag, 2.05);
        } else {
            EXPECT_LE(lag, 0.55);
        }
    }
}

}  // namespace
