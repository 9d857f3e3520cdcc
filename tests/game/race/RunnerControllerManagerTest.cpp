/*
 * Runs the player's race controller inside a small simulated race and checks what it does to
 * racers, buttons, effects, money and stored settings. The base fixture builds managers, tracks,
 * AI racers and player, calls a hook for extra objects, then activates the player and steps the
 * engine once, so set-up has run before a test body starts. Derived fixtures change the level
 * through the constructor or add form buttons through the hook. Tests call the controller
 * directly, then step the engine to let delays, tweens and waiting racers move on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "game/race/CameraShake.h"
#include "game/race/RoadBlockRemoveScript.h"
#include "game/ui/UIManager.h"
#include "game/ui/VehicleButtonData.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenManager.h"
#include "tests/game/race/RaceSimulatorRig.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

using G = RunnerGroundType;
using V = RunnerVehicleType;

std::vector<std::shared_ptr<RunnerVehicleDataScriptable>> Forms() {
    return {
        rig::FormData({.type = V::_Miles, .iconHeight = 1.5f}),
        rig::FormData({.type = V::Flash, .road = 3, .best = {G::Road}, .iconHeight = 2.5f}),
        rig::FormData({.type = V::Aquaman, .water = 3, .best = {G::Water}}),
        rig::FormData({.type = V::Batman, .best = {G::Sand}}),
        rig::FormData({.type = V::Thing, .best = {G::WoodBlocksToBreak}}),
    };
}

// The player's controller in a level of its own, with the managers, a track and two AI spawn entries.
class RunnerControllerManagerTest : public ::testing::Test {
protected:
    // The two numbers steer different things: level selects the track, so 3 shows levels[2], while
    // displayLevel picks the AI difficulty. They are kept in members because Build needs them
    // after construction, when SetUp runs.
    explicit RunnerControllerManagerTest(int level = 3, int displayLevel = 3)
        : level(level), displayLevel(displayLevel) {}

    // Order matters here. The track list and the AI racers exist before the player wakes, because
    // the player's set-up switches on a track and registers the racers.
    void Build() {
        managers.emplace(level, displayLevel, std::vector<V>{V::Flash, V::Aquaman, V::Batman, V::Thing}, forms);
        GameObject& levels = GameObject::Create("Levels");
        levelManager = &levels.AddComponent<LevelManager>();
        for (int i = 0; i < 5; ++i) {
            GameObject& track = GameObject::Create("Track" + std::to_string(i + 1), &levels.transform());
            track.SetActive(false);
            GameObject& finish = GameObject::Create("Finish", &track.transform());
            finish.transform().SetPosition({0, 0, 40});
            levelManager->levels.push_back({"", track, finish.transform()});
        }
        ai = rig::MakeAiManager(rig::AiTemplate(forms, false), {{-2, 0, 0}, {2, 0, 0}}, {{1, 2, 3}, {1, 2, 3}});
        ai.Activate();
        player = rig::MakePlayer(forms, false, levelManager);
        c = player.controller;
        GameObject& buttons = GameObject::Create("VehicleButtonsBase");
        buttons.SetActive(false);
        c->VehicleButtonsBase = buttons;
        c->playerIcon = GameObject::Create("PlayerIcon", &player.body.root->transform());
        c->playerIcon->SetActive(false);
        c->shapeShiftPFX = GameObject::Create("ShapeShift").AddComponent<ParticleEffect>();
        auto& shiftAnimator = GameObject::Create("ShapeShiftAnimator").AddComponent<Animator>();
        shiftAnimator.DeclareTrigger("Change");
        shiftAnimator.SetEnabled(false);
        c->shapeShiftAnimator = shiftAnimator;
        c->AddCashValue = 25;
        // Must stay ahead of Activate: objects added by the hook after it would be missed by the
        // set-up that fills the buttons.
        BeforeWake();
        player.Activate();
        engine.Step();  // set-up runs before the first frame
    }

    // Building happens here and not in the constructor, since a virtual call from a base
    // constructor would not reach the override of BeforeWake in a derived fixture.
    void SetUp() override { Build(); }
    virtual void BeforeWake() {}

    Engine engine;
    int level;
    int displayLevel;
    std::vector<std::shared_ptr<RunnerVehicleDataScriptable>> forms = Forms();
    std::optional<rig::Managers> managers;
    LevelManager* levelManager = nullptr;
    rig::AiManager ai;
    rig::Player player;
    RunnerControllerManager* c = nullptr;
};

TEST_F(RunnerControllerManagerTest, SetUpShowsTheTrackStartsAsMilesAndRegistersTheRacersWithoutMovingThem) {
    EXPECT_EQ(RunnerControllerManager::Instance.get(), c);
    EXPECT_EQ(RunnerPlayerGroundReceiver::PlayerController.get(), c);
    EXPECT_TRUE(levelManager->levels[2].level->activeSelf());
    EXPECT_FALSE(levelManager->levels[1].level->activeSelf());
    EXPECT_TRUE(c->playerIcon->activeSelf());

    RunnerVehicleData* miles = player.Form(V::_Miles);
    EXPECT_EQ(c->currentRunner.get(), miles);
    EXPECT_EQ(player.body.runner->currentAnimal.get(), miles);
    EXPECT_TRUE(miles->gameObject().activeSelf());
    EXPECT_TRUE(c->CanRhinoBreak);
    EXPECT_EQ(c->playerIcon->transform().localPosition(), glm::vec3(0, 1.5f, 0));
    EXPECT_EQ(c->shapeShiftPFX->playCount(), 0);  // the starting form comes without the change effect

    // Four entries for five forms: _Miles is not part of the mission given to the managers and has
    // none. The entries keep the mission's order, so Aquaman is at index 1.
    ASSERT_EQ(c->LevelRunnerAnimalsBestFors.size(), 4u);
    EXPECT_EQ(c->LevelRunnerAnimalsBestFors[1].VehicleTypeIs, V::Aquaman);
    EXPECT_EQ(c->LevelRunnerAnimalsBestFors[1].GroundBestFor, std::vector<G>{G::Water});

    ASSERT_EQ(ai.manager->activeAiList.size(), 2u);
    GameManager& game = *managers->game;
    EXPECT_EQ(game.players[0].get(), &player.body.root->transform());
    EXPECT_EQ(game.players[1].get(), &ai.manager->activeAiList[0]->runner->transform());
    EXPECT_FLOAT_EQ(game.TotalGroundLength, 40);
    EXPECT_FALSE(c->IsTutorial);

    engine.RunFrames(5);
    EXPECT_FALSE(player.body.runner->canMove);
    EXPECT_FALSE(ai.manager->activeAiList[0]->runner->canMove);
}

class RunnerControllerDifficultyTest : public RunnerControllerManagerTest,
                                       public ::testing::WithParamInterface<std::pair<int, float>> {
protected:
    RunnerControllerDifficultyTest() : RunnerControllerManagerTest(3, GetParam().first) {}
};

TEST_P(RunnerControllerDifficultyTest, TheDisplayLevelPicksTheAiThinkDelay) {
    // The listed levels sit on the edges of the bands: 3 still gives the easy delay 1, 4 starts
    // medium, 6 ends it, 7 starts hard, and 40 is still hard.
    for (const Ref<RunnerAi>& racer : ai.manager->activeAiList) EXPECT_FLOAT_EQ(racer->thinkDelay, GetParam().second);
}

// Think delays of the fixture: easy 1, medium 2, hard 3.
INSTANTIATE_TEST_SUITE_P(DisplayLevels, RunnerControllerDifficultyTest,
                         ::testing::Values(std::pair{1, 1.0f}, std::pair{3, 1.0f}, std::pair{4, 2.0f},
                                           std::pair{6, 2.0f}, std::pair{7, 3.0f}, std::pair{40, 3.0f}));

class RunnerControllerTutorialTest : public RunnerControllerManagerTest {
protected:
    RunnerControllerTutorialTest() : RunnerControllerManagerTest(2, 2) {}
};

TEST_F(RunnerControllerTutorialTest, TheFirstTwoLevelsAreTutorials) { EXPECT_TRUE(c->IsTutorial); }

// A button shows its randomiser when the level is above the stored one, with an extra limit to
// button 1 on level 1. So stored 1 with level 2 shows it, stored 2 with level 2 does not, and
// stored 5 with level 4, an older level, does not either.
TEST_F(RunnerControllerManagerTest, TheRandomiserPlaysOncePerNewlyReachedLevelAndOnlyOnTheSecondButtonOfLevelOne) {
    struct Case {
        int stored;  // "@_RandomShowIndex_" before the decision; -1 leaves it unset
        int button;
        int level;
        bool shows;
    };
    const Case cases[] = {
        {-1, 0, 1, false}, {-1, 1, 1, true}, {-1, 2, 1, false},  // level 1, first time: second button only
        {1, 1, 1, false},                                        // level 1 again (a restart)
        {1, 0, 2, true},   {1, 3, 2, true},                      // a new level from 2 on: every button
        {2, 0, 2, false},  {5, 1, 4, false}, {3, 2, 4, true},
    };
    PreferenceStore& store = PreferenceStore::current();
    // Set-up has already written the level into the current store, so an unset key needs a second,
    // empty store.
    MemoryPreferenceStore fresh;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << k.stored << ", button " << k.button << ", level " << k.level);
        PreferenceStore::SetCurrent(k.stored < 0 ? static_cast<PreferenceStore*>(&fresh) : &store);
        if (k.stored >= 0) store.SetInt(RunnerControllerManager::RandomShowIndexKey, k.stored);
        // A button that shows its randomiser raises the count and sets the flag, so both are
        // cleared for each row; otherwise the expected 1 or 0 would depend on the rows before.
        c->animalRandomizingBtns = 0;
        c->isAnimalRandomizing = false;
        EXPECT_EQ(c->ShowRandomizerOnAnimalBtn(k.button, k.level), k.shows);
        EXPECT_EQ(c->animalRandomizingBtns, k.shows ? 1 : 0);
        EXPECT_EQ(c->isAnimalRandomizing, k.shows);
    }
    // The earlier store is put back before fresh goes out of scope, so that nothing keeps using a
    // destroyed store.
    PreferenceStore::SetCurrent(&store);
}

TEST_F(RunnerControllerManagerTest, SetUpRemembersTheLevelSoThatARestartRandomisesNothing) {
    EXPECT_EQ(PreferenceStore::current().GetInt(RunnerControllerManager::RandomShowIndexKey), 3);
    EXPECT_FALSE(c->ShowRandomizerOnAnimalBtn(1, 3));
    EXPECT_TRUE(c->ShowRandomizerOnAnimalBtn(1, 4));
}

TEST_F(RunnerControllerManagerTest, PlayShowsTheButtonsAndReleasesTheRacersOnceTheRandomisersAreDone) {
    c->isAnimalRandomizing = true;
    c->animalRandomizingBtns = 2;
    c->StartRunner();
    EXPECT_TRUE(c->VehicleButtonsBase->activeSelf());
    EXPECT_FALSE(c->isAnimalRandomizing);
    // Play clears the flag at once, but the racers wait for the count. With 2 still open, three
    // frames release nobody; at 0 a single step is enough.
    engine.RunFrames(3);
    EXPECT_FALSE(player.body.runner->canMove);
    c->animalRandomizingBtns = 0;  // the buttons count themselves down as their randomisers end
    engine.Step();
    EXPECT_TRUE(player.body.runner->canMove);
    for (const Ref<RunnerAi>& racer : ai.manager->activeAiList) EXPECT_TRUE(racer->runner->canMove);

    c->StopPlayer();
    EXPECT_FALSE(player.body.runner->canMove);
}

// The racer's form, the effect and the animator change inside the call, but the models swap later.
// Until then CanRhinoBreak stays false, and it is true again once the new model is shown.
TEST_F(RunnerControllerManagerTest, ASwitchTakesEffectAtOnceAndShowsTheNewModelAfterTheChange) {
    RunnerVehicleData* miles = player.Form(V::_Miles);
    RunnerVehicleData* flash = player.Form(V::Flash);
    c->SetupVehicle(V::Flash, false);
    EXPECT_EQ(player.body.runner->currentAnimal.get(), flash);
    EXPECT_FALSE(c->CanRhinoBreak);
    EXPECT_EQ(c->shapeShiftPFX->playCount(), 1);
    EXPECT_TRUE(c->shapeShiftAnimator->enabled());
    EXPECT_TRUE(c->shapeShiftAnimator->IsTriggerSet("Change"));
    // After 0.12 s the old model is still shown; after 0.17 s in total the new one is. The change
    // must fall between these two times.
    engine.RunFor(0.12);
    EXPECT_TRUE(miles->gameObject().activeSelf());
    EXPECT_FALSE(flash->gameObject().activeSelf());
    engine.RunFor(0.05);
    EXPECT_FALSE(miles->gameObject().activeSelf());
    EXPECT_TRUE(flash->gameObject().activeSelf());
    EXPECT_TRUE(c->CanRhinoBreak);
    EXPECT_EQ(c->playerIcon->transform().localPosition(), glm::vec3(0, 2.5f, 0));
}

TEST_F(RunnerControllerManagerTest, TheChangeCountsGameTime) {
    // At half speed 0.25 s of frames are 0.125 s of game time, which is too early for the swap,
    // and 0.35 s are 0.175 s, which is late enough. Counted in real time, the first check would
    // already find Flash shown.
    Time::SetTimeScale(0.5f);
    c->SetupVehicle(V::Flash, false);
    engine.RunFor(0.25);
    EXPECT_FALSE(player.Form(V::Flash)->gameObject().activeSelf());
    engine.RunFor(0.1);
    EXPECT_TRUE(player.Form(V::Flash)->gameObject().activeSelf());
}

TEST_F(RunnerControllerManagerTest, OfTwoQuickSwitchesTheLaterOneIsShown) {
    c->SetupVehicle(V::Flash, false);
    // 0.05 s is shorter than the change, so the first swap is still pending when the second switch
    // comes. It must not bring Flash back later.
    engine.RunFor(0.05);
    c->SetupVehicle(V::Aquaman, false);
    engine.RunFor(0.5);
    for (RunnerVehicleData* form : player.forms)
        EXPECT_EQ(form->gameObject().activeSelf(), form->TypeIs() == V::Aquaman)
            << RunnerVehicleTypeName(form->TypeIs());
    EXPECT_EQ(c->currentRunner.get(), player.Form(V::Aquaman));
    EXPECT_EQ(c->shapeShiftPFX->playCount(), 2);
}

// Both requests must return without starting a change. A started one would show in CanRhinoBreak,
// which a real switch clears, and in the effect count.
TEST_F(RunnerControllerManagerTest, PressingTheCurrentFormOrAFormTheRacerLacksChangesNothing) {
    c->SetupVehicle(V::_Miles, false);
    c->SetupVehicle(V::Snowman, false);  // no model of this form under the racer
    EXPECT_EQ(c->shapeShiftPFX->playCount(), 0);
    EXPECT_TRUE(c->CanRhinoBreak);
    EXPECT_EQ(c->currentRunner.get(), player.Form(V::_Miles));
    EXPECT_EQ(player.body.runner->currentAnimal.get(), player.Form(V::_Miles));
    engine.RunFor(0.5);
    EXPECT_TRUE(player.Form(V::_Miles)->gameObject().activeSelf());
}

TEST_F(RunnerControllerManagerTest, TheFastEffectAndSoundFollowTheBestGroundAndTheGlide) {
    struct Case {
        V form;
        G ground;
        bool boost;
        bool effect;
        bool sound;
    };
    // Sound follows the fast state alone; the effect also needs the boost to be off. Flash is fast
    // on Road, its best ground, and not on Water. Batman is fast on Road because it glides there,
    // and not on Sand although Sand is its best ground.
    const Case cases[] = {
        {V::Flash, G::Road, false, true, true},
        {V::Flash, G::Road, true, false, true},  // the boost has its own effect
        {V::Flash, G::Water, false, false, false},
        {V::Batman, G::Road, false, true, true},    // no ground under it: it glides
        {V::Batman, G::Sand, false, false, false},  // best there, but only the glide counts for it
    };
    for (RunnerVehicleData* form : player.forms) {
        form->runnerPFX = GameObject::Create("pfx", &form->transform());
        form->runnerSFX = GameObject::Create("sfx", &form->transform());
    }
    c->StartRunner();
    engine.Step();
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << RunnerVehicleTypeName(k.form) << " on " << RunnerGroundTypeName(k.ground));
        c->SetupVehicle(k.form, true);
        c->ChangeGroundType(k.ground);
        // The boost outlives a row, so the row after a boosted one has to end it; the check avoids
        // a reset when none is running.
        if (k.boost)
            c->AddSpeedBoost();
        else if (c->speedBoostActive)
            c->ResetSpeedBoost();
        engine.RunFor(0.1);
        RunnerVehicleData& form = *player.Form(k.form);
        EXPECT_EQ(form.runnerPFX->activeSelf(), k.effect);
        EXPECT_EQ(form.runnerSFX->activeSelf(), k.sound);
    }
}

TEST_F(RunnerControllerManagerTest, TheBoostRunsItsTimeWithTheTrailPlacedEveryFrameAndStopsTheShake) {
    GameObject& camera = GameObject::Create("Camera", &player.body.root->transform());
    camera.transform().SetLocalPosition({0, 3, -5});
    c->cameraShake = camera.AddComponent<CameraShake>();
    c->speedBoostPfx = GameObject::Create("BoostPfx");
    c->speedBoostPfx->SetActive(false);
    c->trail = GameObject::Create("Trail", &player.body.root->transform()).transform();
    UIManager& screens = *BuildUiScreens().ui;
    c->StartRunner();
    engine.Step();

    c->AddSpeedBoost();
    EXPECT_TRUE(player.body.runner->boosterEnabled);
    EXPECT_TRUE(c->speedBoostPfx->activeSelf());
    float previous = 0, largestShake = 0;
    int frames = 0;
    // The boost takes 15 s, 900 frames at 60 per second. The cap of 2000 ends the loop if the
    // boost does not.
    while (c->speedBoostActive && frames < 2000) {
        // A wrong place is set before each step, so that a trail placed once at the start would
        // fail on the next frame.
        c->trail->SetLocalPosition({9, 9, 9});
        engine.Step(1.0f / 60.0f);
        ++frames;
        // Every frame of the boost, its last one included, puts the trail where the runner says.
        EXPECT_EQ(c->trail->localPosition(), player.body.runner->GetBoosterTrailOrientation().first);
        if (c->speedBoostActive) {
            EXPECT_LT(c->speedBoostElapsedTime, 15.0f);
            EXPECT_GT(c->speedBoostElapsedTime, previous);
            // The shake goes on, loop after loop, within its strength.
            EXPECT_GT(TweenManager::current().Count(camera), 0);
            // The shake may move the camera by 0.1 at most; the extra 1e-5 covers rounding. The
            // largest offset is kept to prove after the loop that the camera moved at all.
            const float offset = glm::distance(camera.transform().localPosition(), glm::vec3(0, 3, -5));
            EXPECT_LE(offset, 0.1f + 1e-5f);
            largestShake = std::max(largestShake, offset);
        }
        // The boost bar empties as the boost runs: it is shown the elapsed share, 1 in the last frame.
        EXPECT_NEAR(screens.speedBoostFillImage->fillAmount(), std::max(0.0f, 1 - c->speedBoostElapsedTime / 15),
                    1e-5f);
        // One frame uses 1/60 of a second out of 15, so the bar should stand at about 0.9989. A
        // bar that fills up would be near 0 here.
        if (frames == 1) {
            EXPECT_GT(screens.speedBoostFillImage->fillAmount(), 0.99f);
        }
        previous = c->speedBoostElapsedTime;
    }
    EXPECT_EQ(screens.speedBoostFillImage->fillAmount(), 0.0f);
    EXPECT_GT(largestShake, 0.02f);
    EXPECT_GE(c->speedBoostElapsedTime, 15.0f);  // it ends in the first frame that reaches the length
    // Adding 1/60 in floats can reach 15 a frame early or late, hence the tolerance of one.
    EXPECT_NEAR(frames, 900, 1);
    EXPECT_FALSE(player.body.runner->boosterEnabled);
    EXPECT_FALSE(c->speedBoostPfx->activeSelf());
    EXPECT_EQ(TweenManager::current().Count(camera), 0);
    EXPECT_LT(glm::distance(camera.transform().localPosition(), glm::vec3(0, 3, -5)), 1e-5f);
}

TEST_F(RunnerControllerManagerTest, TheFinishDetachesTheCameraAndTheFinishConfettiWhereTheyStand) {
    GameObject& camera = GameObject::Create("Camera", &player.body.root->transform());
    camera.transform().SetLocalPosition({0, 3, -5});
    c->runnerCamera = camera.transform();
    GameObject& confetti = GameObject::Create("FinishConfetti", &player.body.root->transform());
    confetti.SetActive(false);
    c->WinConffette_FinishLine = confetti;
    // With the player at z 40 the camera's offset of -5 puts it at world z 35, the value expected
    // after detaching.
    player.body.root->transform().SetPosition({0, 0, 40});
    c->VehicleButtonsBase->SetActive(true);

    c->ActivateFinishCase();
    EXPECT_TRUE(c->FinishedRace);
    EXPECT_FALSE(c->VehicleButtonsBase->activeSelf());
    EXPECT_EQ(camera.transform().parent(), nullptr);
    EXPECT_EQ(camera.transform().position(), glm::vec3(0, 3, 35));
    EXPECT_EQ(confetti.transform().parent(), nullptr);
    EXPECT_TRUE(confetti.activeSelf());
    // Moving the player on shows that the camera no longer follows: still attached, it would now
    // be at z 45.
    player.body.root->transform().SetPosition({0, 0, 50});
    EXPECT_EQ(camera.transform().position(), glm::vec3(0, 3, 35));
}

struct EarningCase {
    int aiBefore;
    int earning;
};

class RunnerControllerEarningsTest : public RunnerControllerManagerTest,
                                     public ::testing::WithParamInterface<EarningCase> {};

// With one racer ahead the place is 2 and the total is 400 + 25 = 425. At places 4 and 5 the prize
// is 500 again, giving 525.
TEST_P(RunnerControllerEarningsTest, ThePositionDecidesTheEarningsWhichArePaidOnceWithTheLevelAdvanced) {
    const EarningCase k = GetParam();
    c->WinConffette = GameObject::Create("Confetti");
    c->WinConffette->SetActive(false);
    const int cashBefore = managers->data->GetCashValue();
    for (int i = 0; i < k.aiBefore; ++i) c->AddAiFinishValue();
    c->ActivateFinishCase();
    c->AddAiFinishValue();  // a racer arriving after the player changes nothing
    engine.RunFor(0.1);
    EXPECT_TRUE(c->isRaceOver);
    EXPECT_EQ(c->MyPosition, k.aiBefore + 1);
    EXPECT_EQ(c->TotalEarning, k.earning);
    EXPECT_EQ(managers->data->GetCashValue(), cashBefore + k.earning);
    EXPECT_EQ(managers->data->CurrentLevelNumber, 4);
    EXPECT_EQ(managers->data->DisplayLevelNumber(), 4);
    EXPECT_TRUE(c->WinConffette->activeSelf());
    EXPECT_TRUE(c->currentRunner->sfxMuted);

    // The multiplied reward replaces the race's earnings.
    c->AddNewValue(3 * k.earning);
    // For first place the balance ends at 3 * 525 = 1575 above the start. Adding the reward on top
    // of the 525 already paid would give 2100.
    EXPECT_EQ(managers->data->GetCashValue(), cashBefore + 3 * k.earning);
}

// AddCashValue is 25 in the fixture: 500, 400, 300 for the first three places, 500 for any other.
INSTANTIATE_TEST_SUITE_P(Positions, RunnerControllerEarningsTest,
                         ::testing::Values(EarningCase{0, 525}, EarningCase{1, 425}, EarningCase{2, 325},
                                           EarningCase{3, 525}, EarningCase{4, 525}));

TEST_F(RunnerControllerManagerTest, BelowDisplayLevelFiveNoDroneIsShown) {
    for (int i = 0; i < 3; ++i) c->allDrones.emplace_back(GameObject::Create("Drone" + std::to_string(i)));
    c->SetDrone();
    for (const Ref<GameObject>& drone : c->allDrones) EXPECT_FALSE(drone->activeSelf());
}

// The first breaker plays the breaking animation and the effect; later calls on the same barrier,
// from another racer or the same one, do nothing.
TEST_F(RunnerControllerManagerTest, ABarrierBurstsOnceForTwoBreakersAndStaysForOtherForms) {
    RoadBlockRemoveScript& block = rig::MakeBarrier();
    RunnerAi& racer = *ai.manager->activeAiList[0];

    c->TryDestroyRoadBlock(block);  // _Miles cannot break it
    EXPECT_FALSE(block.IsRemoved);

    c->SetupVehicle(V::Thing, true);
    racer.SetupRunnerController(racer.allAnimals[4], true);  // Thing too
    c->TryDestroyRoadBlock(block);
    racer.TryDestroyRoadBlock(block);
    c->TryDestroyRoadBlock(block);
    EXPECT_TRUE(block.IsRemoved);
    EXPECT_EQ(block.pfx->playCount(), 1);
    // The player broke it first, so its animation ran once despite two calls, and the racer's not
    // at all.
    EXPECT_EQ(player.Form(V::Thing)->CharacterAnimator->playCount(), 1);
    EXPECT_EQ(racer.currentRunner->CharacterAnimator->playCount(), 0);
}

// The same race with the form buttons of the in-race panel.
class RunnerControllerButtonsTest : public RunnerControllerManagerTest {
protected:
    explicit RunnerControllerButtonsTest(int level = 1, int buttons = 5)
        : RunnerControllerManagerTest(level, 1), count(buttons) {}

    // Builds the buttons while the player is still asleep, so its set-up finds them. Faces,
    // randomisers and hints start hidden, which lets a test see what set-up shows.
    void BeforeWake() override {
        selected = std::make_shared<Sprite>();
        for (int i = 0; i < count; ++i) {
            GameObject& object = GameObject::Create("Button" + std::to_string(i), &c->VehicleButtonsBase->transform());
            auto& button = object.AddComponent<VehicleButtonData>();
            GameObject& face = GameObject::Create("Face", &object.transform());
            face.SetActive(false);
            button.Button = face.AddComponent<::Button>();
            button.MainBaseImage = GameObject::Create("Base", &object.transform()).AddComponent<Image>();
            button.SelectedSprite = selected;
            button.randomizerBase = GameObject::Create("Randomizer", &object.transform());
            button.randomizerBase->SetActive(false);
            button.RandomSliderContent = GameObject::Create("Strip", &button.randomizerBase->transform());
            button.mainParent = face.transform();
            button.TutorialBase = GameObject::Create("Tutorial", &object.transform());
            button.TutorialBase->SetActive(false);
            buttons.push_back(&button);
            // Both lists grow in the same order, so buttons[i] is the button the controller knows
            // at index i.
            c->animalOptionBtns.emplace_back(button);
        }
    }
    bool Selected(int i) const { return buttons[static_cast<size_t>(i)]->MainBaseImage->sprite == selected; }
    std::vector<bool> Hints() const {
        std::vector<bool> hints;
        for (auto* b : buttons) hints.push_back(b->TutorialBase->activeSelf());
        return hints;
    }

    int count;
    std::vector<VehicleButtonData*> buttons;
    std::shared_ptr<Sprite> selected;
};

TEST_F(RunnerControllerButtonsTest, SetUpFillsTheMissionsButtonsAndTheRaceWaitsForTheRandomiser) {
    const std::vector<V> mission = {V::Flash, V::Aquaman, V::Batman, V::Thing};
    for (size_t i = 0; i < mission.size(); ++i) {
        EXPECT_EQ(buttons[i]->animalType, mission[i]);
        EXPECT_TRUE(buttons[i]->Button->gameObject().activeSelf());
    }
    EXPECT_FALSE(buttons[4]->Button->gameObject().activeSelf());  // beyond the mission: left as it is
    // Level 1, reached for the first time: only the second button randomises.
    EXPECT_EQ(c->animalRandomizingBtns, 1);
    EXPECT_TRUE(c->isAnimalRandomizing);
    EXPECT_TRUE(buttons[1]->randomizerBase->activeSelf());
    EXPECT_FALSE(buttons[0]->randomizerBase->activeSelf());

    c->StartRunner();
    // 1.5 s after Play the randomiser's two seconds are not over, so the racer is held; at 2.5 s
    // the button has counted itself down and the wait ends.
    engine.RunFor(1.5);
    EXPECT_FALSE(player.body.runner->canMove);
    engine.RunFor(1.0);  // the randomiser runs for two seconds after Play
    EXPECT_EQ(c->animalRandomizingBtns, 0);
    EXPECT_TRUE(player.body.runner->canMove);
}

class RunnerControllerFewButtonsTest : public RunnerControllerButtonsTest {
protected:
    RunnerControllerFewButtonsTest() : RunnerControllerButtonsTest(3, 2) {}
};

TEST_F(RunnerControllerFewButtonsTest, AMissionWithMoreFormsThanButtonsFillsTheButtonsThereAre) {
    EXPECT_EQ(buttons[0]->animalType, V::Flash);
    EXPECT_EQ(buttons[1]->animalType, V::Aquaman);
    EXPECT_EQ(c->animalRandomizingBtns, 2);  // level 3 is new: both buttons randomise, and no more
}

TEST_F(RunnerControllerButtonsTest, ThePressedButtonIsTheSelectedOneAndPressingItAgainChangesNothingElse) {
    c->SetupVehicle(V::Flash, false, *buttons[0]);
    EXPECT_TRUE(Selected(0));
    c->SetupVehicle(V::Aquaman, false, *buttons[1]);
    EXPECT_FALSE(Selected(0));
    EXPECT_TRUE(Selected(1));
    engine.RunFor(0.5);
    const int effects = c->shapeShiftPFX->playCount();
    c->SetupVehicle(V::Aquaman, false, *buttons[1]);
    EXPECT_TRUE(Selected(1));
    EXPECT_EQ(c->OldButtonClicked.get(), buttons[1]);
    EXPECT_EQ(c->shapeShiftPFX->playCount(), effects);
    EXPECT_TRUE(c->CanRhinoBreak);
}

TEST_F(RunnerControllerButtonsTest, TutorialHintsPointAtTheButtonForTheGround) {
    ASSERT_TRUE(c->IsTutorial);
    // At level 1 set-up leaves the second button randomising, and hints are held back while that
    // flag is set. The test clears it by hand in place of pressing Play.
    c->isAnimalRandomizing = false;
    struct Case {
        V form;
        G ground;
        std::vector<bool> hints;
    };
    // The rows build on each other. Sand has no hint of its own, so its row expects button 0 from
    // the wall row before it. Road and the downwards slope point at button 1, water at button 2,
    // the climbing wall at button 0. A form already at its best clears the hints.
    const std::vector<Case> cases = {
        {V::_Miles, G::Road, {false, true, false, false, false}},
        {V::_Miles, G::Water, {false, false, true, false, false}},
        {V::_Miles, G::RockClimbWall, {true, false, false, false, false}},
        {V::_Miles, G::Sand, {true, false, false, false, false}},  // no hint for sand: the last one stays
        {V::_Miles, G::DownwardsSlope, {false, true, false, false, false}},
        {V::Batman, G::Sand, {false, false, false, false, false}},  // the form is best there: no hint
        {V::Flash, G::Road, {false, false, false, false, false}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << RunnerVehicleTypeName(k.form) << " on " << RunnerGroundTypeName(k.ground));
        c->SetupVehicle(k.form, true);
        c->ChangeGroundType(k.ground);
        EXPECT_EQ(Hints(), k.hints);
    }
    // While the randomisers wait for Play, the hints are left alone.
    c->isAnimalRandomizing = true;
    // _Miles on Water would light button 2, as in the table. The last row left the hints off, so
    // they must still be off here.
    c->SetupVehicle(V::_Miles, true);
    c->ChangeGroundType(G::Water);
    EXPECT_EQ(Hints(), (std::vector<bool>{false, false, false, false, false}));
}

}  // namespace
