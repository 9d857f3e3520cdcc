/*
 * Drives the menus of the booted game through button presses and checks the cash, stored values,
 * texts and visible objects that result. BootReturning writes a saved game and starts the engine,
 * after which the tests press buttons by their path in the scene and run frames until the effects
 * have arrived. Rewarded videos go through WatchVideo, which ends the ad screen and gives the
 * reward time to be paid. Reload brings up a new mission scene in the same process, so static
 * flags survive it while the scene's objects are replaced.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engagement/DailyRewards.h"
#include "engagement/RewardClaimAnimation.h"
#include "game/ui/DroneSelection.h"
#include "game/ui/RewardsScrollerScript.h"
#include "game/ui/UpgradeManager.h"
#include "mediation/ads/CustomAdsScript.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/ManualDeviceClock.h"
#include "platform/host/Device.h"
#include "platform/sdk/AdScreen.h"
#include "tests/scenes/GameFixture.h"

namespace {

// The progression screens in the whole game, pressed the way a player presses them, on a set device clock,
// with the framework and the ad networks' stand-ins behind the rewarded videos.
class MetaScreensTest : public GameFixture {
protected:
    // The current clock is a global pointer to a member of this fixture. The destructor clears it
    // before that member is destroyed, so nothing is left pointing at a dead clock.
    MetaScreensTest() : clock(*DeviceClock::Parse("2026-12-24 10:00:00")) { DeviceClock::SetCurrent(&clock); }
    ~MetaScreensTest() override { DeviceClock::SetCurrent(nullptr); }
    // A returning player on `level` with `cash`; `due` makes today's daily reward claimable.
    void BootReturning(int level, int displayLevel, int cash, bool due) {
        // All values are stored before Boot, so that the game finds them when it starts, as it
        // would a player's earlier save.
        store->SetInt(GameDataHandler::ini_system_values, 1);
        store->SetInt(GameDataHandler::LevelNumber, level);
        store->SetInt(RunnerControllerManager::RandomShowIndexKey, level);
        store->SetInt("DisplayLevelNumber", displayLevel);
        store->SetInt(GameDataHandler::CashValue, cash);
        // The clock stands at 10:00, so 09:00 lies an hour in the past and the reward is due,
        // while 20:00 is still ten hours away.
        store->SetString(DailyRewards::NextRewardTimeKey, due ? "2026-12-24 09:00:00" : "2026-12-24 20:00:00");
        Boot(AuthoredLevels());
        // Waits up to 60 seconds of engine time for a video to load. A failed ASSERT in a helper
        // leaves only the helper, so the calling test goes on after it.
        ASSERT_TRUE(engine.RunUntil([] { return CustomAdsScript::Instance->IsRewardedVideoLoaded(); }, 60, kFrame))
            << "no rewarded video was loaded";
    }
    // Presses a video button and watches the video to its end (or closes it early); returns the reason the
    // video was asked with, once its reward has had time to come.
    std::string WatchVideo(const std::string& button, bool toTheEnd = true) {
        // EXPECT is used here because ASSERT needs a function that returns void, and this one
        // returns the reason.
        EXPECT_TRUE(Press(button)) << button;
        AdScreen& screen = AdScreen::current();
        EXPECT_TRUE(screen.Showing()) << "no video for " << button;
        // Read while the video is still showing, before its end can lead the game to change the
        // text.
        const std::string reason = CustomAdsScript::Instance->EventTextToSend;
        screen.End(toTheEnd);
        engine.RunFor(1.5, kFrame);
        return reason;
    }
    void Reload() {
        // Keeps hold of the old controller so that the wait below can tell when it is gone. The
        // reference tests false once its object has been destroyed.
        Ref<RunnerControllerManager> previous = RunnerControllerManager::Instance;
        GameManager::instance->LoadNextScene_Mission(false);
        ASSERT_TRUE(engine.RunUntil(
            [&] {
                // Checking Instance alone could succeed at once on the old scene. The wait
                // therefore needs the old controller gone, a new one in place and the menu
                // enabled.
                return !previous && RunnerControllerManager::Instance && UIManager::Instance &&
                       UIManager::Instance->isActiveAndEnabled();
            },
            30, kFrame));
        engine.RunFor(0.5, kFrame);
    }

    ManualDeviceClock clock;
};

TEST_F(MetaScreensTest, TheCalendarOpensOnceALaunchWhenARewardIsDueAndPaysWhatItShows) {
    BootReturning(3, 3, 50, true);
    const std::string calendar = "UI Canvas/DailyRewards";
    ASSERT_TRUE(Active(calendar));
    ASSERT_TRUE(Press(calendar + "/Card/Day1"));
    // Day 1 pays 100 on top of the 50 the player started with.
    EXPECT_EQ(GameDataHandler::instance->GetCashValue(), 150);
    engine.RunFor(0.2, kFrame);
    EXPECT_TRUE(Active("UI Canvas/CoinBurst/Burst/Coin1")) << "the claim bursts coins";
    EXPECT_TRUE(Active(calendar + "/Card/Day2/Timer"));
    ASSERT_TRUE(Press(calendar + "/Card/CloseButton"));
    EXPECT_FALSE(Active(calendar));
    engine.RunFor(2, kFrame);
    // Here the counter shows the cash total, 50 + 100, without a plus sign. The level reward in
    // the last test shows the added amount instead.
    EXPECT_EQ(TextAt("UI Canvas/CoinBurst/Earnings/Body/Value"), "150");
    EXPECT_EQ(TextAt("UI Canvas/MainMenu/Cash/Amount"), "150");

    // A day later, in the same launch: due again, but the calendar has had its turn.
    clock.Advance(std::chrono::hours(25));
    Reload();
    EXPECT_FALSE(Active(calendar));
    // The next launch opens it; doubled by a video, day 2 pays 400.
    UIManager::IsDailyRewardShowed = false;
    Reload();
    ASSERT_TRUE(Active(calendar));
    EXPECT_EQ(WatchVideo(calendar + "/Card/DoubleButton", false), "OnDailyReward_2x");
    EXPECT_EQ(GameDataHandler::instance->GetCashValue(), 150) << "a video closed early pays nothing";
    EXPECT_TRUE(Active(calendar + "/Card/Day2")) << "and leaves the day due";
    // The video closed early has been used up, so another has to load before the button is pressed
    // again.
    ASSERT_TRUE(engine.RunUntil([] { return CustomAdsScript::Instance->IsRewardedVideoLoaded(); }, 60, kFrame));
    EXPECT_EQ(WatchVideo(calendar + "/Card/DoubleButton"), "OnDailyReward_2x");
    // The doubled day 2 reward of 400 is added to the 150 already held.
    EXPECT_EQ(GameDataHandler::instance->GetCashValue(), 550);
    // Two days have been claimed by now; the attempt that was closed early did not move the index.
    EXPECT_EQ(GetInt(DailyRewards::Key + "_RewardIndex"), 2);
}

TEST_F(MetaScreensTest, NoRewardDueLeavesTheMenuFree) {
    BootReturning(3, 3, 50, false);
    EXPECT_FALSE(Active("UI Canvas/DailyRewards"));
    EXPECT_TRUE(Press("UI Canvas/MainMenu/PlayButton"));
}

TEST_F(MetaScreensTest, BuyingAnUpgradeWithCashFliesCoinsAndTheDroneButtonOpensThePanel) {
    BootReturning(6, 6, 1000, false);
    ASSERT_TRUE(Active("UI Canvas/MainMenu/Upgrades"));
    const std::string speed = "UI Canvas/MainMenu/Upgrades/Upgrade1";
    EXPECT_EQ(TextAt(speed + "/CashButton/Price"), "300");
    EXPECT_EQ(TextAt(speed + "/Level"), "Lv 1");
    ASSERT_TRUE(Press(speed + "/CashButton"));
    EXPECT_EQ(TextAt(speed + "/Level"), "Lv 2") << "the card shows what was bought";
    // The price of 300 comes off the starting 1000.
    EXPECT_EQ(GameDataHandler::instance->GetCashValue(), 700);
    EXPECT_EQ(GetInt("@_Upgrade_Speed"), 2);
    EXPECT_TRUE(Active(speed + "/LeveledUp"));
    EXPECT_EQ(TextAt("UI Canvas/MainMenu/Cash/Amount"), "700");
    EXPECT_TRUE(Active("UI Canvas/CoinBurst/Burst/Coin1")) << "the first button's coins leave the counter";
    engine.RunFor(1, kFrame);
    EXPECT_FALSE(Active("UI Canvas/CoinBurst/Burst/Coin1"));
    // 700 left: the third upgrade (800) is offered for a video, which gives it without cash.
    EXPECT_EQ(WatchVideo("UI Canvas/MainMenu/Upgrades/Upgrade3/VideoButton"), "@_Upgrade_Income");
    EXPECT_EQ(GetInt("@_Upgrade_Income"), 2);
    EXPECT_EQ(TextAt("UI Canvas/MainMenu/Upgrades/Upgrade3/Level"), "Lv 2");
    EXPECT_EQ(GameDataHandler::instance->GetCashValue(), 700);

    ASSERT_TRUE(Press("UI Canvas/MainMenu/DroneButton"));
    ASSERT_TRUE(Active("UI Canvas/DronePanel"));
    // The panel gets one frame to fill in its rows before a text is read from them.
    engine.Step(kFrame);
    EXPECT_EQ(TextAt("UI Canvas/DronePanel/Card/Drone1/State"), "SELECTED");
    ASSERT_TRUE(Press("UI Canvas/DronePanel/Card/CloseButton"));
    EXPECT_FALSE(Active("UI Canvas/DronePanel"));
}

TEST_F(MetaScreensTest, ADroneUnlockedByVideoFollowsTheRacerFromDisplayLevelFive) {
    BootReturning(5, 5, 0, false);
    ASSERT_TRUE(Press("UI Canvas/MainMenu/DronePopup/Card/ClaimButton"));
    ASSERT_TRUE(Press("UI Canvas/MainMenu/DroneButton"));
    engine.Step(kFrame);
    GameObject& row = Object("UI Canvas/DronePanel/Card/Drone2");
    // Makes sure the clip is not already playing, so that finding it after the video shows the
    // unlock started it.
    EXPECT_NE(row.GetComponent<ClipPlayer>()->currentClip(), "Unlocked");
    // Rows are named from 1 but drones are indexed from 0, so Drone2 is asked for as
    // Drone_1_Unlock and becomes selected index 1.
    EXPECT_EQ(WatchVideo("UI Canvas/DronePanel/Card/Drone2/UnlockButton"), "Drone_1_Unlock");
    EXPECT_EQ(DroneSelection::SelectedDroneIndex(), 1);
    // The unlock's moment: the burst sound and a pulse of its row.
    EXPECT_EQ(row.GetComponent<ClipPlayer>()->currentClip(), "Unlocked");
    EXPECT_EQ(AudioSystem::current().lastEffect(), "coin_burst");
    EXPECT_FALSE(Active("Drone 1"));
    ASSERT_TRUE(Active("Drone 2")) << "the new drone shows on the racer at once";
    ASSERT_TRUE(Press("UI Canvas/DronePanel/Card/CloseButton"));

    ASSERT_TRUE(Press("UI Canvas/MainMenu/PlayButton"));
    engine.RunFor(8, kFrame);
    RunnerControllerManager& race = *RunnerControllerManager::Instance;
    const glm::vec3 racer = race.transform().position();
    const glm::vec3 drone = Object("Drone 2").transform().position();
    EXPECT_GT(racer.z, 5) << "the racer has run";
    // Together with the check above, this rules out a drone left near z = 0: the racer is past 5,
    // so such a drone would be more than 4 away.
    EXPECT_LT(glm::distance(racer, drone), 4.0f) << "the drone keeps up with the racer";

    // Below display level 5 the race shows none.
    store->SetInt("DisplayLevelNumber", 4);
    // The stored level is changed in the middle of the race, so SetDrone has to be called again
    // for it to take effect.
    race.SetDrone();
    EXPECT_FALSE(Active("Drone 2"));
}

TEST_F(MetaScreensTest, TheRateButtonOpensThePanelAndItsButtonTheStorePage) {
    BootReturning(3, 3, 0, false);
    EXPECT_FALSE(Active("UI Canvas/RateUs/Panel"));
    ASSERT_TRUE(Press("UI Canvas/MainMenu/RateButton"));
    ASSERT_TRUE(Active("UI Canvas/RateUs/Panel"));
    ASSERT_TRUE(Press("UI Canvas/RateUs/Panel/Card/RateButton"));
    const auto& actions = Device::current().actions();
    ASSERT_FALSE(actions.empty());
    // The last action recorded on the device has to begin with this prefix; the link itself is not
    // compared.
    EXPECT_EQ(actions.back().rfind("open-link: ", 0), 0u) << actions.back();
    EXPECT_FALSE(Active("UI Canvas/RateUs/Panel"));
}

TEST_F(MetaScreensTest, AMultipliedLevelRewardBurstsFromTheClaimButtonAndCountsTheAmountAddedUpFromZero) {
    BootReturning(3, 3, 0, false);
    UIManager& ui = *UIManager::Instance;
    ui.OpenLevelCompletePanel();
    engine.Step(kFrame);
    // Sets the multiplied total directly, so the expected amount does not depend on where the
    // scroller happens to be.
    ui.rewardsScrollerScript->NewTotalValue = 1500;
    ui.OnLevelCompelte_ClaimBtn_Process();
    auto& coins = *RewardClaimAnimation::Instance;
    // The burst has to use every icon it has. The cast is there because size() is unsigned while
    // loop is compared as an int.
    EXPECT_EQ(coins.loop, static_cast<int>(coins.burstIcons.size()));
    EXPECT_EQ(coins.burst->position(), ui.claimRewardBtn->transform().position());
    // Read before any frame has run, so the count is still at its start; two seconds later it has
    // reached the full 1500.
    EXPECT_EQ(coins.valueText->text, "+0") << "the amount being added, not a cash total of 0";
    engine.RunFor(2, kFrame);
    EXPECT_EQ(coins.valueText->text, "+1500");
}

}  // namespace
