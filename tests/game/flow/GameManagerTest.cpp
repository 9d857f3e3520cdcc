/*
 * Covers race registration and the progress feed in GameManager, its lookup of ground types by
 * vehicle form, and the switching of tracks in LevelManager. The base fixture has an engine and a
 * game manager and nothing else, which shows that a race can be registered without a UI. The
 * derived fixture adds a store, the data handler and the screens, and there the progress arrives
 * in the UI during an engine step. Racers are bare transforms, so a test moves them by hand, steps
 * the engine and reads the positions back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/flow/GameDataHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/ui/UIManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

class GameManagerTest : public ::testing::Test {
protected:
    // The Ref becomes empty when the object is destroyed, which is how the manager can tell that a
    // racer is gone.
    Ref<Transform> At(const char* name, glm::vec3 position) {
        auto& t = GameObject::Create(name).transform();
        t.SetPosition(position);
        return t;
    }

    Engine engine;
    // Must stay below the engine: members are initialized in the order of declaration, and this
    // one already creates an object.
    GameManager& game = GameObject::Create("Game").AddComponent<GameManager>();
};

TEST_F(GameManagerTest, RaceRegistrationTracksThePlayerAndTheFirstTwoAiRacers) {
    auto finish = At("Finish", {3, 4, 112});
    auto player = At("Player", {0, 0, 0});
    std::vector<Ref<Transform>> ai = {At("Ai1", {-2, 0, 0}), At("Ai2", {2, 0, 0}), At("Ai3", {4, 0, 0})};
    game.RunnerPlayersSetup(finish, player, ai);
    EXPECT_EQ(game.players[0], player);
    EXPECT_EQ(game.players[1], ai[0]);
    EXPECT_EQ(game.players[2], ai[1]);
    // The square root of 3*3 + 4*4 + 112*112 = 12569, about 112.11, where the z distance alone
    // would give 112.
    EXPECT_FLOAT_EQ(game.TotalGroundLength, 112.1115529f) << "straight-line distance, not just along z";
    EXPECT_TRUE(game.IsInRunnerMode);

    // A race with a single AI racer leaves the third slot empty instead of reading past the list.
    game.RunnerPlayersSetup(finish, player, {ai[2]});
    // The same manager still held Ai2 in its third slot from the first race, so registering again
    // must clear the slot and not just leave it alone.
    EXPECT_EQ(game.players[1], ai[2]);
    EXPECT_FALSE(game.players[2]);
}

// The menu UI: a progress bar with three racer icons, the level labels and the upgrade buttons.
class GameManagerWithUiTest : public GameManagerTest {
protected:
    // The game manager already exists at this point, created with the fixture. The store is made
    // current before the data handler is created, and the step then starts the components.
    void SetUp() override {
        PreferenceStore::SetCurrent(store.get());
        GameObject::Create("GameData").AddComponent<GameDataHandler>();
        ui = BuildUiScreens().ui;
        engine.Step();
    }
    void TearDown() override { PreferenceStore::SetCurrent(nullptr); }

    std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
    UIManager* ui = nullptr;
};

TEST_F(GameManagerWithUiTest, RegistrationSetsTheUiUpAndProgressIsFedEveryFrameOfTheRace) {
    // Set before the registration, because registering the race is what fills in the label.
    GameDataHandler::instance->SetDisplayLevelNumber(7);
    auto player = At("Player", {0, 0, 0});
    std::vector<Ref<Transform>> ai = {At("Ai1", {0, 0, 1}), At("Ai2", {0, 0, 2}), At("Ai3", {0, 0, 3})};
    game.RunnerPlayersSetup(At("Finish", {0, 0, 100}), player, ai);
    EXPECT_EQ(ui->pathLength, 100);
    EXPECT_EQ(ui->currentLevelText->text, "7") << "the UI shows the display level";
    EXPECT_TRUE(ui->UpgradeBtnsBase->activeSelf()) << "without the ads facade the upgrades always show";

    player->SetPosition({0, 0, 10});
    ai[0]->SetPosition({1, 0, 20});
    ai[2]->SetPosition({0, 0, 50});  // untracked
    engine.Step();
    // The feed is the z coordinate itself. Ai1 stands at (1, 0, 20) and gives exactly 20, neither
    // the distance from the origin (about 20.02) nor the 19 it has moved. Ai2 has not moved and
    // stays at 2.
    EXPECT_EQ(ui->playerPositions, (std::vector<float>{10, 20, 2}));

    // A tracked racer that is gone is skipped; the others keep coming.
    GameObject::Destroy(ai[1]->gameObject());
    engine.Step();
    player->SetPosition({0, 0, 15});
    engine.Step();
    // The entry of the destroyed racer keeps its last value of 2, and the other entries stay in
    // their places.
    EXPECT_EQ(ui->playerPositions, (std::vector<float>{15, 20, 2}));

    // Once the UI shows the result, the feed stops.
    game.IsInRunnerMode = false;
    // The player moves to 30 but the UI still holds 15, so clearing the flag is enough to stop the
    // feed.
    player->SetPosition({0, 0, 30});
    engine.Step();
    EXPECT_EQ(ui->playerPositions[0], 15);
}

TEST_F(GameManagerTest, BestForListComesFromTheFirstAssetOfTheForm) {
    auto first = std::make_shared<RunnerVehicleDataScriptable>();
    first->TypeIs = RunnerVehicleType::Aquaman;
    first->BestFor = {RunnerGroundType::Water};
    auto second = std::make_shared<RunnerVehicleDataScriptable>();
    second->TypeIs = RunnerVehicleType::Aquaman;
    second->BestFor = {RunnerGroundType::Sand};
    auto flash = std::make_shared<RunnerVehicleDataScriptable>();
    flash->TypeIs = RunnerVehicleType::Flash;
    flash->BestFor = {RunnerGroundType::Road};
    // The order matters: the search has to pass another form and an empty entry before it meets
    // two assets for Aquaman, of which the first one counts.
    game.AllAnimals = {flash, nullptr, first, second};

    // Compares addresses, so returning an equal copy would fail here.
    EXPECT_EQ(&game.GetAnimalDataScriptablesBestFor(RunnerVehicleType::Aquaman), &first->BestFor)
        << "the asset's own list, not a copy";
    EXPECT_EQ(game.GetAnimalDataScriptablesBestFor(RunnerVehicleType::Flash), flash->BestFor);
    EXPECT_TRUE(game.GetAnimalDataScriptablesBestFor(RunnerVehicleType::Thanos).empty())
        << "a form without an asset is best nowhere";
}

TEST(LevelManagerTest, EnableLevelActivatesThatTrackAndMakesItCurrent) {
    Engine engine;
    auto& manager = GameObject::Create("Levels").AddComponent<LevelManager>();
    // The tracks start inactive, so an active one afterwards was activated by EnableLevel.
    for (const char* title : {"Level 1", "Level 2", "Level 3"}) {
        auto& track = GameObject::Create(title);
        track.SetActive(false);
        auto& finish = GameObject::Create("Finish", &track.transform());
        manager.levels.push_back({title, track, finish.transform()});
    }
    // The index counts from 0, so 1 is the track titled Level 2.
    manager.EnableLevel(1);
    EXPECT_FALSE(manager.levels[0].level->activeSelf());
    EXPECT_TRUE(manager.levels[1].level->activeSelf());
    EXPECT_FALSE(manager.levels[2].level->activeSelf());
    EXPECT_EQ(manager.current.title, "Level 2");
    EXPECT_EQ(manager.current.finishLine, manager.levels[1].finishLine);

    // An index without a track leaves everything as it was.
    manager.EnableLevel(3);
    manager.EnableLevel(-1);
    EXPECT_EQ(manager.current.title, "Level 2");

    // A track not built yet is built when its level is enabled, once.
    int builds = 0;
    // The entry starts with no track and no finish line, and a builder as its fourth field. The
    // builder has to be given the stored entry itself, not a copy, or the track it creates would
    // be lost to the next call. It leaves the track inactive, and EnableLevel activates it.
    manager.levels.push_back({"Level 4", {}, {}, [&](LevelInfo& info) {
                                  ++builds;
                                  auto& track = GameObject::Create("Level 4", &manager.transform());
                                  track.SetActive(false);
                                  info.level = track;
                                  info.finishLine = GameObject::Create("Finish", &track.transform()).transform();
                              }});
    manager.EnableLevel(3);
    // The entry has its track by now, so the builder is not run again and the count stays at 1.
    manager.EnableLevel(3);
    EXPECT_EQ(builds, 1);
    ASSERT_TRUE(manager.levels[3].level);
    EXPECT_TRUE(manager.levels[3].level->activeSelf());
    // The finish line exists only once the builder has run, so the build must come before the
    // entry is made current.
    EXPECT_EQ(manager.current.finishLine, manager.levels[3].finishLine);
}

}  // namespace
