#include <gtest/gtest.h>

#include <set>

#include "game/ui/FillerScreen.h"
#include "scenes/ScreenContent.h"
#include "tests/scenes/GameFixture.h"

namespace {

class EndToEndTest : public GameFixture {
protected:
    // The button a player who knows the forms picks for the ground under the racer: the mission form that
    // is best there, else the current form when it can cross, else the first that can. -1: stay.
    static int ChoiceFor(const RunnerControllerManager& race, const GameManager& flow) {
        const RunnerGroundType ground = race.currentGroundType;
        const auto& forms = race.LevelRunnerAnimalType;
        auto asset = [&](RunnerVehicleType type) { return ContentLoader::FindForm(flow.AllAnimals, type); };
        for (size_t i = 0; i < forms.size(); ++i)
            if (asset(forms[i])->IsBestFor(ground)) return static_cast<int>(i);
        if (race.currentRunner->CanCross(ground)) return -1;
        for (size_t i = 0; i < forms.size(); ++i)
            if (asset(forms[i])->CanCross(ground)) return static_cast<int>(i);
        return -1;
    }

    // Plays the race that has been started by pressing form buttons only, until the racer has finished.
    // Returns the forms taken.
    std::set<RunnerVehicleType> PlayRace(RunnerControllerManager& race) {
        std::set<RunnerVehicleType> taken;
        const GameManager& flow = *GameManager::instance;
        const bool finished = engine.RunUntil(
            [&] {
                if (race.FinishedRace) return true;
                if (!race.runner->canMove) return false;  // the randomisers are still running
                const int choice = ChoiceFor(race, flow);
                if (choice >= 0 &&
                    race.animalOptionBtns[static_cast<size_t>(choice)]->animalType != race.currentRunner->TypeIs()) {
                    EXPECT_TRUE(Press(FormButton(choice))) << "form button " << choice + 1;
                    taken.insert(race.currentRunner->TypeIs());
                }
                return false;
            },
            120, kFrame);
        EXPECT_TRUE(finished) << "the racer never reached the finish line";
        return taken;
    }
};

TEST_F(EndToEndTest, PlaysTheFirstLevelThroughItsScreensAndArrivesInTheSecond) {
    const LevelContent& content = AuthoredLevels();
    const ScreenContent screens = ScreenContent::Load();
    Boot(content);  // a first launch
    const int startingCash = content.race.StartingCash;
    EXPECT_EQ(TextAt("UI Canvas/MainMenu/LevelBadge/LevelLabel"), "关卡 1");
    EXPECT_EQ(TextAt("UI Canvas/MainMenu/Cash/Amount"), std::to_string(startingCash));

    Ref<RunnerControllerManager> level1 = RunnerControllerManager::Instance;
    RunnerControllerManager& race = *level1;
    ASSERT_TRUE(Press("UI Canvas/MainMenu/PlayButton"));
    EXPECT_TRUE(Active("Gameplay Canvas/FormButtons"));
    // The first level randomises its second button only, and the racers wait for it.
    EXPECT_TRUE(Active(FormButton(1) + "/Visual/Randomizer"));
    EXPECT_FALSE(Active(FormButton(0) + "/Visual/Randomizer"));
    EXPECT_FALSE(race.runner->canMove);
    // The boost is never offered in the first level.
    engine.RunFor(screens.randomizerDisplayTime + 0.5, kFrame);
    EXPECT_TRUE(race.runner->canMove);
    EXPECT_FALSE(Active("UI Canvas/Gameplay/BoostButton/Button"));

    const std::set<RunnerVehicleType> taken = PlayRace(race);
    EXPECT_GE(taken.size(), 2u) << "the track asks for more than one form";
    ASSERT_TRUE(engine.RunUntil([&] { return race.isRaceOver; }, 1, kFrame));
    const int position = race.MyPosition;
    const int earning = RunnerControllerManager::BaseEarningForPosition(position);
    EXPECT_EQ(race.TotalEarning, earning);
    EXPECT_TRUE(Active("UI Canvas/Positions/Position" + std::to_string(position)));
    EXPECT_FALSE(Active("UI Canvas/Gameplay"));
    EXPECT_FALSE(Active("Gameplay Canvas/FormButtons"));

    // The reward box fills by the first reward's share and is not full yet: Continue.
    PressWhenShown("UI Canvas/FillScreen/Card/ContinueButton", 8);
    const float share = screens.rewards.at(0).perWinIncrement;
    ASSERT_LT(share, 1);
    EXPECT_NEAR(store->GetFloat(FillerScreen::FillUpValueString, -1), share, 1e-4);
    EXPECT_EQ(GetInt(FillerScreen::RewardsListValueString, -1), 0);
    EXPECT_EQ(TextAt("UI Canvas/FillScreen/Card/Percentage"), FillerScreen::PercentageText(share));

    // The level-complete panel shows the earnings; No thanks keeps them unmultiplied.
    EXPECT_TRUE(Active("UI Canvas/LevelComplete"));
    engine.Step(kFrame);  // the panel's first frame
    EXPECT_EQ(TextAt("UI Canvas/LevelComplete/Card/Earnings"), "+" + std::to_string(earning));
    PressWhenShown("UI Canvas/LevelComplete/Card/NoThanksButton", 1);
    engine.RunFor(0.5, kFrame);
    EXPECT_TRUE(Active("Loading Canvas/Overlay"));

    // No thanks may show an interstitial first (the pacing timer allows one); its viewer watches it out.
    ASSERT_TRUE(RaceSetUp(level1, 20)) << "the second level never came";
    EXPECT_EQ(GetInt(GameDataHandler::LevelNumber), 2);
    EXPECT_EQ(GetInt("DisplayLevelNumber", 1), 2);
    EXPECT_EQ(GetInt(GameDataHandler::CashValue), startingCash + earning);
    EXPECT_EQ(GetInt(GameDataHandler::ini_system_values), 1);
    EXPECT_EQ(GetInt(RunnerControllerManager::RandomShowIndexKey), 2) << "the level set up last";
    EXPECT_EQ(GetInt(UIManager::FreeBoostUsedKey), 0);
    EXPECT_NEAR(store->GetFloat(FillerScreen::FillUpValueString, -1), share, 1e-4);
    EXPECT_FALSE(Active("Loading Canvas/Overlay"));

    RunnerControllerManager& next = *RunnerControllerManager::Instance;
    EXPECT_EQ(next.levelManager->current.level, next.levelManager->levels[1].level);
    EXPECT_EQ(next.LevelRunnerAnimalType, content.Mission(2).animalsToUse);
    EXPECT_EQ(TextAt("UI Canvas/MainMenu/LevelBadge/LevelLabel"), "关卡 2");
    EXPECT_EQ(TextAt("UI Canvas/MainMenu/Cash/Amount"),
              GameDataHandler::FormatCurrencyAmount(startingCash + earning, GameDataHandler::UserDecimalSeparator()));
    EXPECT_TRUE(Active("UI Canvas/MainMenu/PlayButton"));
    EXPECT_FALSE(next.runner->canMove);
}

}  // namespace
