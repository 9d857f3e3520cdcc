/*
 * Plays a launch and the loads after it on a real engine, with three small scenes in place of the
 * full ones. The start-up scene creates the managers, the loading screen and a filler that enters
 * the first level by itself. From there a test changes the level in GameDataHandler and asks
 * GameManager to load, and the mission for the new level is picked up on the way. A load shows as
 * a rise in the build counters, and the waits are measured by stepping the engine in single frames
 * up to a time limit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/flow/GameDataHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/MissionDataManager.h"
#include "game/flow/Scenes.h"
#include "game/flow/SplashCountLoadingFiller.h"
#include "game/ui/UIManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The three scenes in miniature: the start-up scene with the persistent managers, and stand-ins for the
// gameplay and menu scenes that count how often they are built.
class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        PreferenceStore::SetCurrent(store.get());
        // A static field outlives the fixture, so without this reset a level drawn in one test
        // would carry over into the next.
        GameDataHandler::CurrentRandomLevel = -1;
        // A separate mission object per level lets the tests identify a mission by comparing
        // pointers.
        for (int i = 0; i < GameDataHandler::TOTAL_LEVELS; ++i)
            missions.push_back(std::make_shared<MissionDataScriptable>());

        // The scenes are only registered here. The builders run when a scene is loaded, so a test
        // can still fill the store between SetUp and the launch.
        engine.RegisterScene(static_cast<int>(Scenes::Splash), "Splash", [this] {
            auto& data = GameObject::Create("GameData").AddComponent<GameDataHandler>();
            data.StartingCash = 500;
            GameObject::Create("MissionData").AddComponent<MissionDataManager>().AllMissionsSet = missions;
            auto& loading = GameObject::Create("Loading").AddComponent<LoadingScreen>();
            // A child of the loading screen, so it survives the scene change together with its
            // parent and can be inspected afterwards.
            auto& overlay = GameObject::Create("Overlay", &loading.transform());
            overlay.SetActive(false);
            loading.LoadScreenObject = overlay;
            loading.loadingFillBar = overlay.AddComponent<Image>();
            GameObject::Create("Game").AddComponent<GameManager>();
            GameObject::Create("Splash").AddComponent<SplashCountLoadingFiller>();
        });
        engine.RegisterScene(static_cast<int>(Scenes::Gameplay), "Gameplay", [this] {
            ++gameplayBuilds;
            GameObject::Create("Track");
        });
        engine.RegisterScene(static_cast<int>(Scenes::UI), "UI", [this] {
            ++uiBuilds;
            GameObject::Create("Menu");
        });
    }
    // Clears the global pointer while the store object still exists; the store itself is released
    // with the fixture's members.
    void TearDown() override { PreferenceStore::SetCurrent(nullptr); }

    // Launches and runs the start-up sequence into the first level.
    void StartUp() {
        engine.LoadScene(static_cast<int>(Scenes::Splash));
        ASSERT_TRUE(engine.RunUntil([this] { return gameplayBuilds == 1; }, 5, kFrame));
    }
    // This and the two helpers below it go through the singletons, so they can be used only after
    // the start-up scene has been built.
    GameObject& Overlay() const { return *LoadingScreen::Instance->LoadScreenObject; }
    float Fill() const { return LoadingScreen::Instance->loadingFillBar->fillAmount(); }
    int Level() const { return GameDataHandler::instance->GetCurrentLevel(); }
    // Levels count from 1 and the list from 0: level 5 is missions[4]. The level must be at least
    // 1.
    const std::shared_ptr<MissionDataScriptable>& MissionOf(int level) const { return missions[level - 1]; }

    std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
    Engine engine;
    std::vector<std::shared_ptr<MissionDataScriptable>> missions;
    int gameplayBuilds = 0, uiBuilds = 0;
};

TEST_F(GameFlowTest, StartUpWaitsThenEntersTheFirstLevelAtOnceWithoutTheOverlay) {
    UIManager::IsDailyRewardShowed = true;  // as a previous run would leave it
    engine.LoadScene(static_cast<int>(Scenes::Splash));
    bool overlaySeen = false;
    // Steps one frame at a time so that an overlay shown for a single frame would be noticed.
    // Together with the 0.2 seconds allowed below, this places the first load between 0.95 and
    // about 1.15 seconds.
    while (Time::time() < 0.95) {
        engine.Step(kFrame);
        overlaySeen |= Overlay().activeSelf();
    }
    EXPECT_EQ(gameplayBuilds, 0) << "the plug-ins get startDelay seconds first";
    ASSERT_TRUE(engine.RunUntil([this] { return gameplayBuilds == 1; }, 0.2, kFrame));
    overlaySeen |= Overlay().activeSelf();

    EXPECT_FALSE(overlaySeen);
    // The menu scene is loaded along with the gameplay scene, which remains the active one of the
    // two.
    EXPECT_EQ(uiBuilds, 1);
    EXPECT_EQ(engine.activeScene(), static_cast<int>(Scenes::Gameplay));
    EXPECT_TRUE(engine.IsSceneLoaded(static_cast<int>(Scenes::UI)));
    EXPECT_EQ(engine.FindObject("Splash"), nullptr) << "the start-up scene is replaced";
    // The managers survive the load.
    ASSERT_TRUE(GameManager::instance && MissionDataManager::instance && GameDataHandler::instance &&
                LoadingScreen::Instance);
    EXPECT_EQ(GameManager::instance->NextSceneToLoad, Scenes::Gameplay);
    EXPECT_EQ(GameManager::instance->CurrentMission, MissionOf(1));
    // An index from 0, so level 1 is mission 0.
    EXPECT_EQ(MissionDataManager::instance->CurrentMissionIs, 0);
    EXPECT_FALSE(Input::current().multiTouchEnabled) << "the game is played with one finger";
    EXPECT_FALSE(UIManager::IsDailyRewardShowed) << "the daily reward may open once in this launch";
}

TEST_F(GameFlowTest, LaterLoadsShowTheOverlayFillItAndLoadAfterLoadingTime) {
    StartUp();
    GameDataHandler::instance->GotoNextLevel();
    GameManager::instance->CheckNextInQue();
    EXPECT_TRUE(Overlay().activeSelf());
    EXPECT_EQ(Fill(), 0);

    engine.RunFor(1.0, kFrame);
    // A quarter after one second means that the whole fill takes four.
    EXPECT_NEAR(Fill(), 0.25f, 0.01f);
    // Brings the total to 3.9 seconds with the fill just short of full. The load must then come
    // within the next 0.2 seconds.
    engine.RunFor(2.9, kFrame);
    EXPECT_EQ(gameplayBuilds, 1) << "the load waits loadingTime seconds";
    EXPECT_LT(Fill(), 1);

    ASSERT_TRUE(engine.RunUntil([this] { return gameplayBuilds == 2; }, 0.2, kFrame));
    EXPECT_EQ(uiBuilds, 2);
    // The tolerance leaves room for a few frames; one frame of a four second fill is about 0.004.
    EXPECT_NEAR(Fill(), 1, 0.02f);
    EXPECT_TRUE(Overlay().activeSelf()) << "filling never hides the overlay";
    EXPECT_EQ(GameManager::instance->CurrentMission, MissionOf(2));
}

TEST_F(GameFlowTest, ARestartReplaysTheDrawnLevelAndAWinDrawsAgain) {
    // Both values must be in the store before the launch, because the data handler takes them up
    // then. With 30 stored, the level played is a random draw.
    store->SetInt("IniSystemsValues", 1);
    store->SetInt("_Level", 30);
    StartUp();
    auto& game = *GameManager::instance;
    int drawn = Level();
    EXPECT_EQ(game.CurrentMission, MissionOf(drawn));

    // Loads again without GotoNextLevel in between, so the draw stays in force and the same level
    // and mission return.
    game.LoadNextScene_Mission(false);  // restart
    ASSERT_TRUE(engine.RunUntil([this] { return gameplayBuilds == 2; }, 5, kFrame));
    EXPECT_EQ(Level(), drawn);
    EXPECT_EQ(game.CurrentMission, MissionOf(drawn));

    // After each win the next level is a new draw from 3..29, played with its own mission.
    std::vector<int> levels;
    // The launch and the restart account for two builds, so the load after win 0 is the third,
    // hence 3 + win.
    for (int win = 0; win < 8; ++win) {
        GameDataHandler::instance->GotoNextLevel();
        game.CheckNextInQue();
        ASSERT_TRUE(engine.RunUntil([&] { return gameplayBuilds == 3 + win; }, 5, kFrame));
        levels.push_back(Level());
        EXPECT_EQ(game.CurrentMission, MissionOf(levels.back()));
    }
    // Eight equal levels would mean that the draw was made once and kept. By chance, with 27
    // levels equally likely, that happens about once in 27^7 cases, roughly one in ten billion.
    EXPECT_NE(std::count(levels.begin(), levels.end(), levels.front()), 8) << "the level is drawn anew";
}

TEST_F(GameFlowTest, TestModeGuardLoadsOnlyTheGameplayScene) {
    StartUp();
    auto& game = *GameManager::instance;
    game.IsInTestMode = true;
    // In test mode a scene other than Gameplay is refused with a message on stderr, before the
    // overlay is shown.
    game.TestSceneToLoad = Scenes::UI;
    testing::internal::CaptureStderr();
    game.LoadNextScene_Mission(false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Invalid Condition\n");
    EXPECT_FALSE(Overlay().activeSelf());
    // Longer than the four seconds a load takes, so one that had been started would have finished
    // and been counted.
    engine.RunFor(5, kFrame);
    EXPECT_EQ(gameplayBuilds, 1) << "nothing is loaded";

    game.TestSceneToLoad = Scenes::Gameplay;
    game.LoadNextScene_Mission(false);
    ASSERT_TRUE(engine.RunUntil([this] { return gameplayBuilds == 2; }, 5, kFrame));
}

// The index is stored even when it has no mission, while the mission itself stays as it was. Level
// 12 gives index 11 in a list of 10, level 0 gives -1 and level -1 gives -2.
TEST_F(GameFlowTest, ALevelWithoutAMissionKeepsThePreviousOne) {
    StartUp();
    auto& missionData = *MissionDataManager::instance;
    auto& data = *GameDataHandler::instance;
    struct Case {
        const char* what;
        int levelNumber;
        size_t missionCount;
    };
    const Case cases[] = {
        {"past the authored missions", 12, 10},
        {"level 0, from a damaged store", 0, 29},
        {"no level loaded yet", -1, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the full list and selects level 5 first, so in every case the mission that has
        // to be kept is known and the cases do not depend on each other.
        missionData.AllMissionsSet = missions;
        data.SetCurrentLevel(5);
        missionData.SetCurrentLevel();
        ASSERT_EQ(missionData.GetCurrentLevelMissionData(), MissionOf(5));

        missionData.AllMissionsSet.resize(c.missionCount);
        // Assigned straight to the field, so the number of the case reaches the lookup as it is.
        data.CurrentLevelNumber = c.levelNumber;
        missionData.SetCurrentLevel();
        EXPECT_EQ(missionData.CurrentMissionIs, c.levelNumber - 1);
        EXPECT_EQ(missionData.GetCurrentLevelMissionData(), MissionOf(5));
    }
}

TEST_F(GameFlowTest, RestartingTheFillStopsTheRunningOne) {
    StartUp();
    auto& loading = *LoadingScreen::Instance;
    // With a one second fill, the elapsed seconds and the fill amount are the same number.
    loading.loadingTime = 1;
    loading.StartLoading();
    engine.RunFor(0.5, kFrame);
    // Keeps a handle to the first fill, because the next StartLoading puts the new coroutine into
    // this field.
    Coroutine first = loading.loadingFill_CR;
    loading.StartLoading();
    EXPECT_FALSE(first.IsRunning());
    EXPECT_EQ(Fill(), 0);
    engine.RunFor(0.5, kFrame);
    // A first fill still running would be at about 1 by now, so a value of 0.5 shows that it no
    // longer writes to the bar.
    EXPECT_NEAR(Fill(), 0.5f, 0.02f) << "a single fill runs";
    engine.RunFor(1, kFrame);
    EXPECT_FALSE(loading.loadingFill_CR.IsRunning());
    EXPECT_GE(Fill(), 1);
}

}  // namespace
