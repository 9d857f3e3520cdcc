#include <gtest/gtest.h>

#include "mediation/startup/InternetChecker.h"
#include "mediation/startup/InternetConnectivity.h"
#include "mediation/startup/RequestTimeOut.h"
#include "platform/device/Ping.h"
#include "platform/host/Device.h"
#include "platform/ui/Button.h"
#include "tests/mediation/startup/FrameworkFixture.h"

namespace {

using nlohmann::json;

TEST(PrintTest, PiecesJoinWithSeparatorsOnceTheLineHasText) {
    struct Case {
        std::vector<std::string> pieces;
        const char* line;
    } cases[] = {
        {{"SDK Initialization", "Plugin", "Admob", "Status", "Successfull", "Time Taken", "0.8"},
         "SDK Initialization : Plugin : Admob : Status : Successfull : Time Taken : 0.8"},
        {{"GDPRTAG", "", "x"}, "GDPRTAG :  : x"},
        {{"", "x"}, "x"},
        {{"", "", "x", "y"}, "x : y"},
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Print::Join(c.pieces), c.line);
    EXPECT_EQ(Print::OneDecimal(0.84), "0.8");
}

TEST(PrintTest, NothingIsWrittenUntilRemoteConfigurationIsActiveAndSaysShowVerbose) {
    {
        FrameworkFixture quiet;  // "ShowVerbose" stays at its default, false
        Print::Message({Print::SDKTag, "before"});
        quiet.StartFirebase();
        ASSERT_EQ(quiet.plugins->FirebaseInitialized, InitializationProcess::Successfull);
        Print::Message({Print::SDKTag, "after"});
        EXPECT_TRUE(quiet.lines.empty());
    }
    FrameworkFixture fx(json::object(), false, {{"ShowVerbose", "true"}});
    Print::Message({Print::SDKTag, "before"});
    EXPECT_TRUE(fx.lines.empty()) << "the gate needs Firebase Successfull";
    fx.StartFirebase();
    Print::Message({Print::SDKTag, "after"});
    ASSERT_EQ(fx.lines.size(), 2u) << "the value line of remote configuration, then ours";
    EXPECT_EQ(fx.lines[1], "SDK Initialization : after");
    SDKManager::Instance = nullptr;
    Print::Message({Print::SDKTag, "no manager"});
    EXPECT_EQ(fx.lines.size(), 2u);
}

TEST(RequestTimeOutTest, FiresOnceAfterItsGameTimeThenGoesAwayAndSurvivesSceneLoads) {
    FrameworkFixture fx;
    fx.engine.RegisterScene(1, "Next", [] {});
    int fired = 0;
    SDKManager::StartRequestTimeOut("AdmobBannerTimeOut", 2, [&] { ++fired; });
    fx.engine.LoadScene(1);  // a load in the same frame does not take the timer with it
    fx.Run(1.9);
    EXPECT_EQ(fired, 0);
    fx.Run(0.2);
    EXPECT_EQ(fired, 1);
    fx.Run(0.1);
    EXPECT_EQ(fx.engine.FindObject("AdmobBannerTimeOut"), nullptr);

    SDKManager::StartRequestTimeOut("Zero", 0, [&] { ++fired; });
    EXPECT_EQ(fired, 1);
    fx.engine.Step();
    EXPECT_EQ(fired, 2) << "a 0-second timer fires on the next frame";

    fx.engine.SetTimeScale(0);
    SDKManager::StartRequestTimeOut("Paused", 1, [&] { ++fired; });
    fx.Run(5);
    EXPECT_EQ(fired, 2) << "game time stands still";
    fx.engine.SetTimeScale(1);
    fx.Run(1.1);
    EXPECT_EQ(fired, 3);
}

struct PingCase {
    json device;
    bool connected;
};

TEST(InternetConnectivityTest, AnEchoFasterThan120MsWithinASecondIsConnected) {
    for (const PingCase& c : {PingCase{{{"pingMs", 38}}, true}, PingCase{{{"pingMs", 120}}, false},
                              PingCase{{{"reachable", false}}, false}}) {
        FrameworkFixture fx(json{{"device", c.device}});
        std::optional<bool> verdict;
        int echo = 0;
        SDKManager::CheckInternetPing("Ping", [&](bool connected, const Ping& p) {
            verdict = connected;
            echo = p.time();
        });
        fx.Run(4);  // the probe counts one frame's time per 0.05 s step, so a second of it takes longer
        ASSERT_TRUE(verdict) << c.device.dump();
        EXPECT_EQ(*verdict, c.connected) << c.device.dump();
        EXPECT_EQ(InternetConnectivity::CheckingPing, static_cast<float>(echo));
        EXPECT_EQ(fx.engine.FindObject("Ping"), nullptr);
    }
}

TEST(InternetConnectivityTest, ASecondCheckWhileBusyStartsNoPingButItsThresholdApplies) {
    FrameworkFixture fx(json{{"device", {{"pingMs", 60}}}});
    auto& probe = GameObject::Create("Probe").AddComponent<InternetConnectivity>();
    int verdicts = 0;
    bool last = true;
    probe.CheckInternetConnection(1, 120, [&](bool c, const Ping&) {
        ++verdicts;
        last = c;
    });
    probe.CheckInternetConnection(1, 50, [&](bool, const Ping&) { ADD_FAILURE() << "no second probe"; });
    fx.Run(1.5);
    EXPECT_EQ(verdicts, 1);
    EXPECT_FALSE(last) << "60 ms is not below the stored 50 ms";
}

TEST(DeviceServicesTest, TheMemoryGatesAreStrictlyAboveOneAndTwoGigabytes) {
    struct Case {
        int memory;
        bool deviceCheck, above2Gate;
        bool valid, above2;
    } cases[] = {
        {1024, true, true, false, false}, {1025, true, true, true, false}, {1024, false, true, true, false},
        {2048, true, true, true, false},  {2049, true, true, true, true},  {4096, true, false, true, false},
    };
    for (const Case& c : cases) {
        FrameworkFixture fx(json{{"device", {{"memoryMB", c.memory}}}});
        fx.sdk->DeviceCheck = c.deviceCheck;
        fx.sdk->DeviceAbove2GB = c.above2Gate;
        EXPECT_EQ(fx.sdk->IsDeviceValid(), c.valid) << c.memory;
        EXPECT_EQ(fx.sdk->IsDeviceAbove2GB(), c.above2) << c.memory;
    }
}

TEST(DeviceServicesTest, TheAdvertisingIdIsEmptyWhenTheServiceIsMissing) {
    {
        FrameworkFixture fx;
        EXPECT_EQ(SDKManager::GetAndroidAdvertiserId().size(), 36u);
    }
    FrameworkFixture fx(json{{"device", {{"advertisingId", "refused"}}}});
    EXPECT_EQ(SDKManager::GetAndroidAdvertiserId(), "");
}

TEST(DeviceServicesTest, WithoutNetworkTheCheckerShowsTheDialogueWhoseOkOpensTheWifiSettings) {
    FrameworkFixture fx(json{{"device", {{"reachable", false}}}});
    auto& checker = GameObject::Create("Checker").AddComponent<InternetChecker>();
    fx.sdk->StartCheckingInternetConnection = true;
    fx.engine.Step();
    EXPECT_FALSE(fx.sdk->StartCheckingInternetConnection);
    checker.InternetConnectivity();
    checker.InternetConnectivity();
    EXPECT_TRUE(checker.DialogueIsOpened);
    Device& device = Device::current();
    EXPECT_EQ(std::count(device.actions().begin(), device.actions().end(), "dialogue: No Internet Connection"), 1)
        << "one dialogue while it is open";
    GameObject* ok = fx.engine.FindObject("SDK Overlay/Alert Dialogue/Panel/OK");
    ASSERT_NE(ok, nullptr);
    ok->GetComponent<Button>()->onClick.Invoke();
    EXPECT_FALSE(checker.DialogueIsOpened);
    EXPECT_EQ(device.actions().back(), "wifi-settings");
}

}  // namespace
