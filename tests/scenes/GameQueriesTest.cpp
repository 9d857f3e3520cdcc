/*
 * Reads the running game through the named queries the automation uses and compares each answer,
 * as text, with the state behind it. Some values are stored before the boot and reach the
 * components through start-up; others are written afterwards to show that a query reads the
 * present state. No frame is stepped after those writes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engagement/DailyRewards.h"
#include "game/ui/DroneSelection.h"
#include "game/ui/UpgradeManager.h"
#include "platform/engine/Queries.h"
#include "tests/scenes/GameFixture.h"

namespace {

class GameQueriesTest : public GameFixture {};

// Every name of the automation that reads a component is registered, and reads what the component holds.
TEST_F(GameQueriesTest, TheAutomationsNamesReadTheRunningGame) {
    store->SetInt(GameDataHandler::ini_system_values, 1);
    store->SetInt(GameDataHandler::LevelNumber, 5);
    store->SetInt(GameDataHandler::CashValue, 1234);
    store->SetInt("DisplayLevelNumber", 7);
    store->SetInt("@_UpgradeIni", 1);
    // Unlocks drone 1, so the unlocked list below reads "0,1".
    store->SetInt("IsLocked_Drone1", 0);
    Boot(AuthoredLevels());
    RunnerControllerManager& race = *RunnerControllerManager::Instance;
    UpgradeManager& upgrades = *UpgradeManager::instance;
    store->SetInt(upgrades.UpgradeBtns[1].UpgradeBtnString, 4);
    race.MyPosition = 2;
    race.TotalEarning = 400;

    // The daily state is "next" because the fixture takes today's reward before the boot.
    const struct {
        const char* name;
        std::string value;
    } cases[] = {
        {"level", "5"},
        {"display-level", "7"},
        {"cash", "1234"},
        {"form", "_Miles"},
        {"position", "2"},
        {"earning", "400"},
        {"drone-shown", "0"},  // from display level 5 the selected drone follows the racer
        {"daily-day", std::to_string(UIManager::Instance->dailyRewards->RewardIndex() + 1)},
        {"daily-state", "next"},
        {"daily-time-left", std::to_string(UIManager::Instance->dailyRewards->NextRewardSpan().count())},
        {"upgrade-level:2", "4"},
        {"drone-selected", std::to_string(DroneSelection::SelectedDroneIndex())},
        {"drones-unlocked", "0,1"},
    };
    // A failed read yields its error in parentheses, so the mismatch shows the reason.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(Queries::Read(c.name, error).value_or("(" + error + ")"), c.value) << c.name;
    }
    // Button numbers in queries start at 1: "upgrade-level:2" above reads UpgradeBtns[1], and 9 is
    // refused with the valid range.
    std::string error;
    EXPECT_EQ(Queries::Read("upgrade-level:9", error), std::nullopt);
    EXPECT_EQ(error,
              "'upgrade-level:9': the upgrade row has buttons 1 to " + std::to_string(upgrades.UpgradeBtns.size()));
    EXPECT_FALSE(Queries::Holds("race-finished"));
    EXPECT_TRUE(Queries::Holds("menu-shown"));
}

}  // namespace
