// The game as a person meets it under each named SDK profile: boot from the splash in a testing build,
// look at the test panel, play the first level with its ads (Claim's rewarded video, No thanks'
// interstitial) and arrive at the next level's menu. Headless, on the manual clock.
#include <gtest/gtest.h>

#include <regex>

#include "mediation/ads/AdMobAds.h"
#include "mediation/ads/MaxAds.h"
#include "mediation/ads/TestPanelSwitch.h"
#include "mediation/startup/SDKManager.h"
#include "platform/host/Device.h"
#include "platform/host/SdkHost.h"
#include "platform/host/SdkProfile.h"
#include "platform/sdk/FirebaseRemoteConfig.h"
#include "scenes/AdsFramework.h"
#include "scenes/FrameworkScene.h"
#include "tests/scenes/GameFixture.h"

namespace {

struct Scenario {
    const char* profile;  // a name of content/sdk/profiles, or "" for the shipped profile alone
    // What the test panel shows once the game is on its menu (regular expressions, searched).
    std::vector<const char*> plugins;  // over InitializationText
    std::vector<const char*> ads;      // over AdsDetails
    bool rewardPays;                   // Claim's rewarded video pays; otherwise the no-video toast
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << (*s.profile ? s.profile : "shipped"); }

const std::vector<Scenario>& Scenarios() {
    static const std::vector<Scenario> all{
        {"",
         {"FireBase: Successfull", "Admob: Successfull", "MAX: Successfull", "GDPR: Successfull"},
         {"AdmobRewarded: Loaded", "MaxRewarded: Loaded", "AdmobIntersitial: Loaded"},
         true},
        {"offline",
         {"FireBase: Failed", "GDPR: Failed"},
         {"AdmobIntersitial: (Failed|TimeOut), retries [1-9].*error 2 Network error\\.",
          "AdmobRewarded: (Failed|TimeOut).*error 2 Network error\\."},
         false},
        {"device-1gb",
         {"Admob: Failed", "MAX: Failed", "FireBase: Successfull", "GDPR: Successfull"},
         {"AdmobIntersitial: TimeOut, retries 0", "MaxRewarded: (TimeOut|Failed)"},
         false},
        {"eea",
         {"GDPR: Successfull", "Admob: Successfull", "MAX: Successfull"},
         {"AdmobRewarded: Loaded"},
         true},
        {"slow-firebase",
         {"FireBase: Successfull", "Admob: Successfull"},
         {"AdmobRewarded: Loaded"},
         true},
        {"firebase-never",
         {"FireBase: Failed", "Admob: Successfull", "GDPR: Successfull"},
         {"AdmobRewarded: Loaded"},
         true},
        {"no-fill",
         {"FireBase: Successfull", "Admob: Successfull", "MAX: Successfull"},
         {"AdmobIntersitial: (Failed|TimeOut), retries [1-9], next in [0-9.]+ s, error 3 No fill\\.",
          "MaxIntersitial: (Failed|TimeOut), retries [1-9], next in [0-9.]+ s, error 204 NoFill No Fill",
          "AdmobRewarded: (Failed|TimeOut), retries [1-9].*error 3 No fill\\.",
          "MaxRewarded: (Failed|TimeOut), retries [1-9].*error 204 NoFill", "AppOpen: Failed.*error 3 No fill\\."},
         false},
        {"max-never",
         {"MAX: Failed", "Admob: Successfull", "FireBase: Successfull"},
         {"AdmobRewarded: Loaded", "MaxRewarded: (Failed|TimeOut)"},
         true},
    };
    return all;
}

class ScenarioTest : public GameFixture, public ::testing::WithParamInterface<Scenario> {
protected:
    void Configure(const std::string& name) {
        SDKManager::IsAdShowing = false;
        SDKManager::AppOpenShownOnMainMenu = false;
        AdMobAds::SimpleBannerIsShowing = AdMobAds::SqaureBannerIsShowing = false;
        MaxAds::SimpleBannerIsShowing = MaxAds::SqaureBannerIsShowing = false;
        const std::filesystem::path sdk = ContentLoader::ContentDirectory() / "sdk";
        SdkProfile profile = SdkProfile::Load(sdk / "profile.json");
        if (!name.empty()) profile.Overlay(SdkProfile::Load(sdk / "profiles" / (name + ".json")));
        SdkHost::current().Configure(profile, "", false);
        FirebaseRemoteConfig::current().SetTemplate(FirebaseRemoteConfig::LoadTemplate(sdk / "remote-config.json"));
        FrameworkScene::Configure({.testing = true, .content = FrameworkContent::Load(sdk / "framework.json")});
        AdsFramework::Configure(AdsContent::Load(sdk / "ads.json"));
    }
    std::string PanelText(const char* label) {
        GameObject* object = engine.FindObject("QuillfenMediation/TestPanel Canvas/TestPanel/" + std::string(label));
        return object ? object->GetComponent<Text>()->text : "(no " + std::string(label) + ")";
    }
};

TEST_P(ScenarioTest, BootsPlaysALevelWithItsAdsAndReachesTheNextMenu) {
    const Scenario& s = GetParam();
    Configure(s.profile);
    RegisterGameScenes(engine, AuthoredLevels());
    engine.LoadScene(static_cast<int>(Scenes::Splash));
    ASSERT_TRUE(RaceSetUp({}, 90)) << "the menu never came";
    EXPECT_TRUE(Active("UI Canvas/MainMenu/PlayButton"));

    // Time for the start-up ad requests, one after the other, to settle; then the test panel.
    engine.RunFor(45, kFrame);
    TestPanelSwitch* panel = TestPanelSwitch::current();
    ASSERT_NE(panel, nullptr);
    panel->Open(true);
    engine.RunFor(0.5, kFrame);
    const std::string plugins = PanelText("InitializationText"), ads = PanelText("AdsDetails");
    for (const char* p : s.plugins) EXPECT_TRUE(std::regex_search(plugins, std::regex(p))) << p << " in\n" << plugins;
    for (const char* a : s.ads) EXPECT_TRUE(std::regex_search(ads, std::regex(a))) << a << " in\n" << ads;
    EXPECT_TRUE(Active("QuillfenMediation/TestPanel Canvas/TestPanel/AdsButtonObject")) << "start-up is over";
    panel->Open(false);
    engine.Step(kFrame);

    // The first level, with the mission's best form for the ground ahead.
    Ref<RunnerControllerManager> level1 = RunnerControllerManager::Instance;
    const int cashBefore = GetInt(GameDataHandler::CashValue, AuthoredLevels().race.StartingCash);
    ASSERT_TRUE(Press("UI Canvas/MainMenu/PlayButton"));
    RunnerControllerManager& race = *level1;
    const GameManager& flow = *GameManager::instance;
    ASSERT_TRUE(engine.RunUntil(
        [&] {
            if (race.FinishedRace) return true;
            if (!race.runner->canMove) return false;
            const RunnerGroundType ground = race.currentGroundType;
            for (size_t i = 0; i < race.LevelRunnerAnimalType.size(); ++i) {
                auto form = ContentLoader::FindForm(flow.AllAnimals, race.LevelRunnerAnimalType[i]);
                if (form->IsBestFor(ground) && race.currentRunner->TypeIs() != race.LevelRunnerAnimalType[i]) {
                    Press(FormButton(static_cast<int>(i)));
                    break;
                }
            }
            return false;
        },
        150, kFrame))
        << "the racer never finished";
    ASSERT_TRUE(engine.RunUntil([&] { return race.isRaceOver; }, 2, kFrame));
    const int earned = race.TotalEarning;
    ASSERT_GT(earned, 0);
    PressWhenShown("UI Canvas/FillScreen/Card/ContinueButton", 10);

    // Claim asks for the rewarded video: it plays and pays the multiplied reward, or the toast says there
    // is none and No thanks goes on (its interstitial, if any, is watched to its end by the profile).
    Device& device = Device::current();
    PressWhenShown("UI Canvas/LevelComplete/Card/ClaimButton", 5);
    engine.RunFor(0.5, kFrame);
    if (s.rewardPays) {
        EXPECT_TRUE(SDKManager::IsAdShowing) << "no rewarded video came\n" << ads;
        ASSERT_TRUE(RaceSetUp(level1, 60)) << "the next level never came after the video";
        EXPECT_GT(GetInt(GameDataHandler::CashValue), cashBefore + earned) << "the video paid the multiplied reward";
    } else {
        EXPECT_FALSE(SDKManager::IsAdShowing);
        EXPECT_EQ(device.lastToast(), "视频没准备好");
        PressWhenShown("UI Canvas/LevelComplete/Card/NoThanksButton", 5);
        ASSERT_TRUE(RaceSetUp(level1, 60)) << "the next level never came after No thanks";
        EXPECT_EQ(GetInt(GameDataHandler::CashValue), cashBefore + earned);
    }
    EXPECT_EQ(GetInt(GameDataHandler::LevelNumber), 2);
    EXPECT_TRUE(engine.RunUntil([&] { return Active("UI Canvas/MainMenu/PlayButton"); }, 10, kFrame))
        << "the next level's menu never showed";
}

INSTANTIATE_TEST_SUITE_P(Profiles, ScenarioTest, ::testing::ValuesIn(Scenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             std::string name = *info.param.profile ? info.param.profile : "shipped";
                             std::erase(name, '-');
                             return name;
                         });

TEST(ScenarioProfilesTest, EveryNamedProfileHasAScenario) {
    const std::filesystem::path dir = ContentLoader::ContentDirectory() / "sdk" / "profiles";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().stem().string();
        if (name == "instant") continue;  // only faster: the shipped scenario covers what it shows
        bool found = false;
        for (const Scenario& s : Scenarios()) found = found || name == s.profile;
        EXPECT_TRUE(found) << name << " has no scenario";
    }
}

}  // namespace
