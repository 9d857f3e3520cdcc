// A console-exported template with a platform, a country and a percent condition, evaluated for the
// shipped profile, the eea profile and a custom one, through the whole start-up of the game: the
// values the game reads on its menu are the ones the server would have sent that device.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "mediation/ads/CustomAdsScript.h"
#include "mediation/startup/SDKManager.h"
#include "platform/host/SdkHost.h"
#include "platform/host/SdkProfile.h"
#include "platform/sdk/FirebaseRemoteConfig.h"
#include "scenes/AdsFramework.h"
#include "scenes/FrameworkScene.h"
#include "tests/scenes/GameFixture.h"

namespace {

struct Install {
    const char* name;
    const char* profile;  // a shipped profile's name, or a profile's JSON laid over the shipped one
    const char* installationId;
    bool ios, eea, firstHalf;
    const char *AdTime, *NoActiveAd, *AdType, *ShowVerbose;  // as read by the game
};

void PrintTo(const Install& d, std::ostream* os) { *os << d.name; }

// Percentiles for the seed "launch": 33333333-… 12.50, 55555555-… 5.27, 11111111-… 83.71.
const Install kDevices[] = {
    {"shipped", "", "33333333-0000-4000-8000-000000000000", false, false, true, "25", "60", "1", "false"},
    // The eea condition comes before first_half in the template, so it wins for AdTime.
    {"eea", "eea", "55555555-0000-4000-8000-000000000000", false, true, true, "45", "60", "1", "false"},
    {"custom", R"({"device": {"os": "ios", "country": "BR", "language": "pt-BR", "appVersion": "2.3"}})",
     "11111111-0000-4000-8000-000000000000", true, false, false, "30", "-1", "0", "true"},
};

class RemoteConditionsTest : public GameFixture, public ::testing::WithParamInterface<Install> {
protected:
    void TearDown() override { std::filesystem::remove_all(dataDir_); }
    std::filesystem::path dataDir_ =
        std::filesystem::temp_directory_path() / ("tarnwick-conditions-" + std::to_string(::getpid()));
};

TEST_P(RemoteConditionsTest, TheGameReadsTheValuesTheServerWouldSendThisDevice) {
    const Install& d = GetParam();
    SDKManager::IsAdShowing = false;
    const std::filesystem::path sdk = ContentLoader::ContentDirectory() / "sdk";
    SdkProfile profile = SdkProfile::Load(sdk / "profile.json");
    const std::string overlay = d.profile;
    if (overlay.rfind("{", 0) == 0)
        profile.Overlay(SdkProfile::FromJson(nlohmann::json::parse(overlay), "custom.json"));
    else if (!overlay.empty())
        profile.Overlay(SdkProfile::Load(sdk / "profiles" / (overlay + ".json")));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    std::ofstream(dataDir_ / "firebase-installation-id") << d.installationId << '\n';

    SdkHost::current().Configure(profile, dataDir_.string(), false);
    auto& config = FirebaseRemoteConfig::current();
    config.SetTemplate(
        FirebaseRemoteConfig::LoadTemplate(std::filesystem::path(TARNWICK_TEST_DATA) / "remote-conditions.json"));
    FrameworkScene::Configure({.testing = false, .content = FrameworkContent::Load(sdk / "framework.json")});
    AdsFramework::Configure(AdsContent::Load(sdk / "ads.json"));
    RegisterGameScenes(engine, AuthoredLevels());
    engine.LoadScene(static_cast<int>(Scenes::Splash));
    ASSERT_TRUE(RaceSetUp({}, 90)) << "the menu never came";

    EXPECT_EQ(config.ConditionHolds("ios"), d.ios);
    EXPECT_EQ(config.ConditionHolds("eea"), d.eea);
    EXPECT_EQ(config.ConditionHolds("first_half"), d.firstHalf);
    EXPECT_EQ(CustomAdsScript::GetRemoteValue("AdTime").StringValue(), d.AdTime);
    EXPECT_EQ(CustomAdsScript::GetRemoteValue("NoActiveAd").StringValue(), d.NoActiveAd);
    EXPECT_EQ(CustomAdsScript::GetRemoteValue("AdType").StringValue(), d.AdType);
    EXPECT_EQ(CustomAdsScript::GetRemoteValue("ShowVerbose").StringValue(), d.ShowVerbose);
    // The pacing timer was armed from the value this device got (StartAdTime is the in-app -1).
    ASSERT_TRUE(CustomAdsScript::Instance);
    EXPECT_LE(CustomAdsScript::Instance->AdTimeExtraForDebug(), std::stod(d.AdTime));
    EXPECT_GT(CustomAdsScript::Instance->AdTimeExtraForDebug(), std::stod(d.AdTime) - 15);
}

INSTANTIATE_TEST_SUITE_P(Devices, RemoteConditionsTest, ::testing::ValuesIn(kDevices),
                         [](const ::testing::TestParamInfo<Install>& info) { return std::string(info.param.name); });

}  // namespace
