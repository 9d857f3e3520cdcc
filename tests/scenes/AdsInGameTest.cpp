// The ads as a player meets them, the whole game on the manual clock: the paid boost and Claim pay only
// for a video watched to its end, and once; Restart shows an interstitial once the pacing timer allows;
// with no video anywhere a reward button shows the toast and pays nothing.
#include <gtest/gtest.h>

#include "mediation/ads/AdsManager.h"
#include "mediation/ads/CustomAdsScript.h"
#include "mediation/startup/PluginsInitializerScript.h"
#include "mediation/startup/SDKManager.h"
#include "platform/host/Device.h"
#include "platform/host/SdkHost.h"
#include "platform/sdk/AdScreen.h"
#include "tests/scenes/GameFixture.h"

namespace {

class AdsInGameTest : public GameFixture {
protected:
    // The second display level on the first track, the free boost used: the boost costs a video.
    void Prepare(const nlohmann::json& profile = nlohmann::json::object()) {
        SdkHost::current().Configure(SdkProfile::FromJson(profile, "test profile"), "", false);
        store->SetInt(GameDataHandler::ini_system_values, 1);
        store->SetInt(GameDataHandler::LevelNumber, 1);
        store->SetInt("DisplayLevelNumber", 2);
        store->SetInt(GameDataHandler::CashValue, 1000);
        store->SetInt(UIManager::FreeBoostUsedKey, 1);
        Boot(AuthoredLevels());
        engine.RunFor(15, kFrame);  // the start-up ads load
        ASSERT_TRUE(Press("UI Canvas/MainMenu/PlayButton"));
    }
    AdScreen& screen() { return AdScreen::current(); }
    bool Boosting() { return RunnerControllerManager::Instance->speedBoostActive; }
    static constexpr const char* kBoost = "UI Canvas/Gameplay/BoostButton/Button";
};

TEST_F(AdsInGameTest, BoostAndClaimPayOnlyForAVideoWatchedToItsEndAndOnce) {
    Prepare();
    engine.RunFor(5, kFrame);  // the racers are off and the boost is offered
    ASSERT_TRUE(Press(kBoost));
    ASSERT_TRUE(screen().Showing());
    EXPECT_EQ(screen().ad()->kind, FullScreenAdKind::Rewarded);
    engine.Step(kFrame);
    EXPECT_FALSE(Press(kBoost)) << "the video takes every pointer";
    screen().End(false);
    engine.RunFor(1, kFrame);
    EXPECT_FALSE(Boosting()) << "closed early: no boost";

    ASSERT_TRUE(Press(kBoost)) << "the boost is still offered";
    ASSERT_TRUE(screen().Showing());
    screen().End(true);
    engine.RunFor(0.6, kFrame);
    EXPECT_TRUE(Boosting());

    auto race = RunnerControllerManager::Instance;
    ASSERT_TRUE(engine.RunUntil([&] { return race && race->isRaceOver; }, 150, kFrame));
    const int paidAtFinish = GetInt(GameDataHandler::CashValue);
    EXPECT_EQ(paidAtFinish, 1000 + race->TotalEarning);
    PressWhenShown("UI Canvas/FillScreen/Card/ContinueButton", 10);
    engine.RunFor(0.5, kFrame);
    PressWhenShown("UI Canvas/LevelComplete/Card/ClaimButton", 5);
    const int multiplied = std::stoi(TextAt("UI Canvas/LevelComplete/Card/ClaimButton/Amount"));
    ASSERT_TRUE(screen().Showing());
    screen().End(true);
    engine.RunFor(0.6, kFrame);
    EXPECT_EQ(GetInt(GameDataHandler::CashValue), 1000 + multiplied);
    engine.RunFor(5, kFrame);
    EXPECT_EQ(GetInt(GameDataHandler::CashValue), 1000 + multiplied) << "paid once";
    EXPECT_EQ(GetInt(GameDataHandler::LevelNumber), 2);
}

TEST_F(AdsInGameTest, RestartShowsAnInterstitialOnceTheTimerAllows) {
    Prepare();
    engine.RunFor(8, kFrame);  // 20 s of "AdTime" have passed since start-up ended
    Ref<RunnerControllerManager> first = RunnerControllerManager::Instance;
    ASSERT_TRUE(Press("UI Canvas/Gameplay/RestartButton"));
    ASSERT_TRUE(screen().Showing());
    EXPECT_EQ(screen().ad()->kind, FullScreenAdKind::Interstitial);
    engine.RunFor(6, kFrame);  // the viewer watches it out
    EXPECT_FALSE(screen().Showing());
    ASSERT_TRUE(RaceSetUp(first, 10));
    engine.RunFor(1, kFrame);
    ASSERT_TRUE(Press("UI Canvas/MainMenu/PlayButton"));
    engine.RunFor(1, kFrame);
    ASSERT_TRUE(Press("UI Canvas/Gameplay/RestartButton"));
    EXPECT_FALSE(screen().Showing()) << "the timer was re-armed";
}

TEST_F(AdsInGameTest, WithNoVideoAnywhereTheBoostShowsTheToastAndPaysNothing) {
    Prepare({{"admob", {{"formats", {{"rewarded", {{"fillRate", 0}}}}}}},
             {"max", {{"formats", {{"rewarded", {{"fillRate", 0}}}}}}}});
    engine.RunFor(5, kFrame);
    ASSERT_TRUE(Press(kBoost));
    EXPECT_FALSE(screen().Showing());
    EXPECT_EQ(Device::current().lastToast(), "视频没准备好");
    engine.RunFor(2, kFrame);
    EXPECT_FALSE(Boosting());
}

}  // namespace
