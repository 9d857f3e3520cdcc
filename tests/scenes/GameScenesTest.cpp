/*
 * Boots the assembled game from different stored preferences and checks what the scenes then
 * contain: the built tracks, the form buttons, the labels, the camera and the overlay. Preferences
 * have to be stored before Boot, since the start-up sequence sets up the race from them. The tests
 * then reach the race through RunnerControllerManager::Instance and its level manager, and the
 * screens through object paths. A restart replaces the race object, so that test fetches the
 * instance anew afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LoadingScreen.h"
#include "game/race/EnemyController.h"
#include "game/race/RunnerAiManager.h"
#include "platform/render/Camera.h"
#include "scenes/TrackLook.h"
#include "tests/scenes/GameFixture.h"

namespace {

class GameScenesTest : public GameFixture {};

// The stored level and the display level differ on purpose. Level 5 selects the track and the
// mission, while 7 appears on the labels and decides on the drone button, so mixing up the two
// keys fails here.
TEST_F(GameScenesTest, BootsIntoTheStoredLevelWithItsTrackMissionAndLabels) {
    const LevelContent& content = AuthoredLevels();
    store->SetInt(GameDataHandler::ini_system_values, 1);
    store->SetInt(GameDataHandler::LevelNumber, 5);
    store->SetInt(GameDataHandler::CashValue, 1234);
    store->SetInt("DisplayLevelNumber", 7);
    Boot(content);

    EXPECT_EQ(engine.activeScene(), static_cast<int>(Scenes::Gameplay));
    RunnerControllerManager& race = *RunnerControllerManager::Instance;
    // Every level has its entry; the stored level's track is built and shown, dressed. Of the others only
    // level 1's (which comes with the race) is built, hidden; the rest wait until their level is enabled.
    LevelManager& levels = *race.levelManager;
    ASSERT_EQ(levels.levels.size(), static_cast<size_t>(LevelContent::LevelCount));
    // The level list counts from 0 and the content from 1, so the stored level 5 is entry 4 and is
    // compared with Track(5).
    for (int i = 0; i < LevelContent::LevelCount; ++i) {
        const LevelInfo& info = levels.levels[static_cast<size_t>(i)];
        EXPECT_EQ(info.title, content.Track(i + 1).name);
        if (i != 0 && i != 4) {
            EXPECT_FALSE(info.level) << "level " << i + 1;
            continue;
        }
        ASSERT_TRUE(info.level && info.finishLine) << "level " << i + 1;
        // Entry 0 is built but neither active nor dressed; entry 4 is both.
        EXPECT_EQ(info.level->activeSelf(), i == 4) << "level " << i + 1;
        EXPECT_EQ(info.level->GetComponent<TrackLook>()->dressed(), i == 4) << "level " << i + 1;
    }
    EXPECT_EQ(levels.current.level, levels.levels[4].level);

    // The buttons of level 5's mission, in order; the other slots stay hidden.
    const auto& forms = content.Mission(5).animalsToUse;
    ASSERT_EQ(race.animalOptionBtns.size(), 4u);
    // Slots are filled from the front: with three forms, buttons 0 to 2 would be active and button
    // 3 hidden.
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
    EXPECT_EQ(TextAt("UI Canvas/Gameplay/NextLevel/Text"), "8");
    // The label shortens the amount, 1234 becoming "1.2K"; the stored cash is a separate value.
    EXPECT_EQ(TextAt("UI Canvas/MainMenu/Cash/Amount"), "1.2K");
    EXPECT_TRUE(Active("UI Canvas/MainMenu/PlayButton"));
    EXPECT_TRUE(Active("UI Canvas/MainMenu/DroneButton")) << "display level 7 shows the drone button";
    EXPECT_FALSE(Active("UI Canvas/Gameplay"));
    EXPECT_FALSE(Active("Loading Canvas/Overlay")) << "the first load from the splash shows no overlay";

    // The camera rides with the racer.
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // Compares addresses: the race must hold the main camera's own transform, not another one in
    // the same place.
    EXPECT_EQ(&camera->transform(), race.runnerCamera.get());
    EXPECT_TRUE(race.runnerCamera->IsChildOf(race.transform()));
}

TEST_F(GameScenesTest, ATrackLeftUnbuiltIsBuiltWiredAndDressedWhenItsLevelIsEnabled) {
    const LevelContent& content = AuthoredLevels();
    Boot(content);
    LevelManager& levels = *RunnerControllerManager::Instance->levelManager;
    // The last entry is used because a boot at level 1 builds only the first track; the assertion
    // below confirms that it starts out unbuilt.
    const int index = LevelContent::LevelCount - 1;
    ASSERT_FALSE(levels.levels[static_cast<size_t>(index)].level);

    levels.EnableLevel(index);
    const LevelInfo& info = levels.levels[static_cast<size_t>(index)];
    ASSERT_TRUE(info.level && info.finishLine);
    // The entry's build step is empty once it has been used, so enabling the level again cannot
    // make a second track.
    EXPECT_FALSE(info.build) << "a track is built once";
    EXPECT_EQ(levels.current.level, info.level);
    EXPECT_EQ(levels.current.finishLine, info.finishLine);
    EXPECT_TRUE(info.level->transform().IsChildOf(levels.transform()));
    EXPECT_TRUE(info.level->activeInHierarchy());
    EXPECT_TRUE(info.level->GetComponent<TrackLook>()->dressed());
    // The expected number comes from the authored props, so editing the last track does not break
    // the test as long as it keeps at least one enemy.
    const auto& props = content.Track(index + 1).props;
    const auto enemies = std::count_if(props.begin(), props.end(),
                                       [](const auto& p) { return p.kind == TrackDefinition::PropKind::Enemy; });
    ASSERT_GT(enemies, 0) << "the last level has enemies";
    EXPECT_EQ(static_cast<long>(info.level->GetComponentsInChildren<EnemyController>(true).size()), enemies)
        << "its props are wired (their sounds: FeedbackTest)";
}

// Nothing is stored here beyond what the fixture does about the daily reward. The initialised flag
// is therefore absent, and the boot has to write the first level and the starting cash itself.
TEST_F(GameScenesTest, AFirstLaunchStartsAtLevelOneWithTheAuthoredCash) {
    const LevelContent& content = AuthoredLevels();
    Boot(content);
    EXPECT_EQ(GetInt(GameDataHandler::LevelNumber), 1);
    EXPECT_EQ(GetInt(GameDataHandler::CashValue), content.race.StartingCash);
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
    // Kept as a plain address to compare after the reload; it is not dereferenced.
    GameManager* flow = GameManager::instance.get();
    // RaceSetUp waits until this reference turns null, which happens when the old race is
    // destroyed. With an empty reference it would be satisfied at once by the race that is still
    // there.
    Ref<RunnerControllerManager> first = RunnerControllerManager::Instance;

    ASSERT_TRUE(Press("UI Canvas/MainMenu/PlayButton"));
    EXPECT_TRUE(Active("UI Canvas/Gameplay"));
    EXPECT_FALSE(Active("Menu Background"));
    ASSERT_TRUE(Press("UI Canvas/Gameplay/RestartButton"));
    // One second is long enough for the bar to have started and too short for it to be full. The
    // bounds are loose so that a frame more or less does not matter.
    engine.RunFor(1, kFrame);
    EXPECT_TRUE(Active("Loading Canvas/Overlay"));
    const float filled = Object("Loading Canvas/Overlay/Bar/Fill").GetComponent<Image>()->fillAmount();
    EXPECT_GT(filled, 0.15f);
    EXPECT_LT(filled, 0.4f);

    ASSERT_TRUE(RaceSetUp(first, 6));
    EXPECT_EQ(GameManager::instance.get(), flow) << "the persistent managers live on";
    EXPECT_FALSE(Active("Loading Canvas/Overlay")) << "the menu hides the overlay";
    EXPECT_TRUE(Active("UI Canvas/MainMenu/PlayButton"));
    // Level 3 is entry 2 of the list, so both the stored number and the track that was set up have
    // to stay the same.
    EXPECT_EQ(GetInt(GameDataHandler::LevelNumber), 3) << "a restart does not advance the level";
    EXPECT_EQ(RunnerControllerManager::Instance->levelManager->current.level,
              RunnerControllerManager::Instance->levelManager->levels[2].level);
}

}  // namespace
