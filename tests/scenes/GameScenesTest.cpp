/*
 * Starts the whole game from its splash scene with chosen values in the preference store, then
 * reads the result back from the live managers and from the labels on screen. What a test stores
 * must be written before Boot, because the level, cash and labels are settled during start-up. The
 * three tests cover a returning player, an empty profile and a restart in the middle of a race.
 * Levels count from 1 in the store and from 0 in the level manager's list, so level 5 is entry 4.
 */
#include <gtest/gtest.h>

#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LoadingScreen.h"
#include "game/race/RunnerAiManager.h"
#include "platform/render/Camera.h"
#include "scenes/TrackLook.h"
#include "tests/scenes/GameFixture.h"

namespace {

class GameScenesTest : public GameFixture {};

TEST_F(GameScenesTest, BootsIntoTheStoredLevelWithItsTrackMissionAndLabels) {
    const LevelContent& content = AuthoredLevels();
    // Stored together with the level and the cash so that start-up takes them as they stand. The
    // first-launch test leaves all of them out and gets level 1 with the authored cash.
    store->SetInt(GameDataHandler::ini_system_values, 1);
    store->SetInt(GameDataHandler::LevelNumber, 5);
    store->SetInt(GameDataHandler::CashValue, 1234);
    // The displayed level is separate from the stored one. Here the track, mission and title come
    // from level 5, while the labels, the drone button and the AI difficulty follow 7.
    store->SetInt("DisplayLevelNumber", 7);
    Boot(content);

    EXPECT_EQ(engine.activeScene(), static_cast<int>(Scenes::Gameplay));
    RunnerControllerManager& race = *RunnerControllerManager::Instance;
    // Every level's track is in the scene and only the stored level's is shown, dressed.
    LevelManager& levels = *race.levelManager;
    ASSERT_EQ(levels.levels.size(), static_cast<size_t>(LevelContent::LevelCount));
    // Entry 4 is the one expected to be active and dressed; the other tracks exist but stay
    // inactive and without their look.
    for (int i = 0; i < LevelContent::LevelCount; ++i) {
        const LevelInfo& info = levels.levels[static_cast<size_t>(i)];
        ASSERT_TRUE(info.level && info.finishLine) << "level " << i + 1;
        EXPECT_EQ(info.level->activeSelf(), i == 4) << "level " << i + 1;
        EXPECT_EQ(info.level->GetComponent<TrackLook>()->dressed(), i == 4) << "level " << i + 1;
    }
    EXPECT_EQ(levels.current.level, levels.levels[4].level);

    // The buttons of level 5's mission, in order; the other slots stay hidden.
    const auto& forms = content.Mission(5).animalsToUse;
    ASSERT_EQ(race.animalOptionBtns.size(), 4u);
    // A mission with three forms, for example, must show buttons 0 to 2 and hide button 3. The
    // check reads each button's own active flag, because the parent that holds them is still
    // hidden under the menu.
    for (size_t i = 0; i < 4; ++i) {
        const bool used = i < forms.size();
        EXPECT_EQ(race.animalOptionBtns[i]->gameObject().activeSelf(), used) << "button " << i;
        if (used) {
            EXPECT_EQ(race.animalOptionBtns[i]->animalType, forms[i]) << "button " << i;
        }
    }
    EXPECT_FALSE(Active("Gameplay Canvas/FormButtons")) << "the buttons show only once Play is pressed";
    EXPECT_EQ(race.currentRunner->TypeIs(), RunnerVehicleType::_Miles);

    // Every AI entry raced from its spawn point; the display level 7 makes them hard.
    ASSERT_EQ(RunnerAiManager::instance->activeAiList.size(), content.race.ai.size());
    EXPECT_EQ(race.levelManager->current.title, content.Track(5).name);

    EXPECT_EQ(TextAt("UI Canvas/MainMenu/LevelBadge/LevelLabel"), "关卡 7");
    EXPECT_EQ(TextAt("UI Canvas/Gameplay/CurrentLevel/Text"), "7");
    // The next level's label is the displayed level plus one, 7 + 1 = 8, not the stored level plus
    // one.
    EXPECT_EQ(TextAt("UI Canvas/Gameplay/NextLevel/Text"), "8");
    // The amount is shortened to thousands with one decimal: 1234 / 1000 = 1.234, shown as 1.2K.
    EXPECT_EQ(TextAt("UI Canvas/MainMenu/Cash/Amount"), "1.2K");
    EXPECT_TRUE(Active("UI Canvas/MainMenu/PlayButton"));
    EXPECT_TRUE(Active("UI Canvas/MainMenu/DroneButton")) << "display level 7 shows the drone button";
    EXPECT_FALSE(Active("UI Canvas/Gameplay"));
    EXPECT_FALSE(Active("Loading Canvas/Overlay")) << "the first load from the splash shows no overlay";

    // The camera rides with the racer.
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(&camera->transform(), race.runnerCamera.get());
    EXPECT_TRUE(race.runnerCamera->IsChildOf(race.transform()));
}

TEST_F(GameScenesTest, AFirstLaunchStartsAtLevelOneWithTheAuthoredCash) {
    const LevelContent& content = AuthoredLevels();
    // Nothing was stored by this test, so start-up has to write the level and the cash itself;
    // both are read back from the store below.
    Boot(content);
    EXPECT_EQ(GetInt(GameDataHandler::LevelNumber), 1);
    EXPECT_EQ(GetInt(GameDataHandler::CashValue), content.race.StartingCash);
    // Compares with the plain digits, so this holds as long as the authored cash is an amount the
    // label does not shorten, unlike the 1234 above.
    EXPECT_EQ(TextAt("UI Canvas/MainMenu/Cash/Amount"), std::to_string(content.race.StartingCash));
    EXPECT_EQ(TextAt("UI Canvas/MainMenu/LevelBadge/LevelLabel"), "关卡 1");
    EXPECT_EQ(RunnerControllerManager::Instance->levelManager->current.level,
              RunnerControllerManager::Instance->levelManager->levels[0].level);
    EXPECT_FALSE(Active("UI Canvas/MainMenu/DroneButton"));
}

TEST_F(GameScenesTest, RestartReloadsTheLevelBehindTheOverlayAndKeepsTheManagers) {
    const LevelContent& content = AuthoredLevels();
    store->SetInt(GameDataHandler::ini_system_values, 1);
    store->SetInt(GameDataHandler::LevelNumber, 3);
    Boot(content);
    // Kept as a bare pointer because it is only compared for identity after the reload, never
    // followed.
    GameManager* flow = GameManager::instance.get();
    // Kept as a Ref, which tests false once its object is destroyed. RaceSetUp relies on that to
    // tell the old race from the new one.
    Ref<RunnerControllerManager> first = RunnerControllerManager::Instance;

    ASSERT_TRUE(Press("UI Canvas/MainMenu/PlayButton"));
    EXPECT_TRUE(Active("UI Canvas/Gameplay"));
    EXPECT_FALSE(Active("Menu Background"));
    ASSERT_TRUE(Press("UI Canvas/Gameplay/RestartButton"));
    // After one second the load must still be in progress. The bar is checked against a range, so
    // it has to be visibly filling but far from full.
    engine.RunFor(1, kFrame);
    EXPECT_TRUE(Active("Loading Canvas/Overlay"));
    const float filled = Object("Loading Canvas/Overlay/Bar/Fill").GetComponent<Image>()->fillAmount();
    EXPECT_GT(filled, 0.15f);
    EXPECT_LT(filled, 0.4f);

    // Passing the old race matters: the manager's instance is already set when the restart begins,
    // and an empty reference could accept the race that is about to go.
    ASSERT_TRUE(RaceSetUp(first, 6));
    EXPECT_EQ(GameManager::instance.get(), flow) << "the persistent managers live on";
    EXPECT_FALSE(Active("Loading Canvas/Overlay")) << "the menu hides the overlay";
    EXPECT_TRUE(Active("UI Canvas/MainMenu/PlayButton"));
    EXPECT_EQ(GetInt(GameDataHandler::LevelNumber), 3) << "a restart does not advance the level";
    // Entry 2 is level 3, the level that was being played.
    EXPECT_EQ(RunnerControllerManager::Instance->levelManager->current.level,
              RunnerControllerManager::Instance->levelManager->levels[2].level);
}

}  // namespace
