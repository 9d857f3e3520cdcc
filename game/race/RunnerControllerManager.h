#pragma once
// RunnerControllerManager: the player's side of one race, once per load of the gameplay scene.
//
// Before the first frame it shows the level's track, puts the player in the starting form, decides which
// form buttons first run their randomiser, spawns the AI racers at a difficulty chosen from the player's
// level count and registers every racer for the progress display. StartRunner() (Play) releases the
// racers once the randomisers are done. From then on it switches the player's form on request, follows
// the ground reported by the player's probe, runs the timed speed boost and breaks wood blocks for the
// forms that can. At the finish it works out the position and the earnings, pays them and advances the
// level.

#include <vector>

#include "game/race/AiLevel.h"
#include "game/race/CameraShake.h"
#include "game/race/Runner.h"
#include "game/race/RunnerBestFors.h"
#include "game/race/RunnerGroundType.h"
#include "game/race/RunnerPlayerGroundReceiver.h"
#include "game/race/RunnerVehicleData.h"
#include "game/race/RunnerVehicleType.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

class LevelManager;
class RoadBlockRemoveScript;
class VehicleButtonData;

class RunnerControllerManager : public RunnerPlayerGroundReceiver {
public:
    static Ref<RunnerControllerManager> Instance;

    // Set by the scene.
    Ref<LevelManager> levelManager;
    Ref<GameObject> playerIcon;
    // None in a race without its screens (the level checker).
    Ref<GameObject> VehicleButtonsBase;
    std::vector<Ref<VehicleButtonData>> animalOptionBtns;  // in button order
    Ref<Runner> runner;
    std::vector<Ref<RunnerVehicleData>> allRunners;  // every form the player can take, _Miles included
    Ref<Animator> shapeShiftAnimator;                // trigger "Change"
    Ref<Transform> runnerCamera;                     // parented under the player's racer until the finish
    Ref<ParticleEffect> shapeShiftPFX;
    Ref<GameObject> WinConffette;
    Ref<GameObject> WinConffette_FinishLine;

    std::vector<RunnerVehicleType> LevelRunnerAnimalType;
    std::vector<RunnerBestFors> LevelRunnerAnimalsBestFors;
    Ref<VehicleButtonData> OldButtonClicked;
    Ref<RunnerVehicleData> currentRunner;
    RunnerGroundType currentGroundType = RunnerGroundType::Road;
    bool IsTutorial = false;
    bool FinishedRace = false;
    bool CanRhinoBreak = false;  // false while a form change is in progress
    bool EndStopGroundTouched = false;
    int AiReachedBeforePlayer = 0;
    int MyPosition = -1;
    int TotalEarning = 0;
    int AddCashValue = 0;  // a bonus on every race's earnings, set in the scene
    int animalRandomizingBtns = 0;
    bool isAnimalRandomizing = false;
    bool isRaceOver = false;
    Ref<CameraShake> cameraShake;
    float speedBoostTime = 15;  // seconds of game time
    bool speedBoostActive = false;
    float speedBoostElapsedTime = 0;
    Ref<GameObject> speedBoostPfx;
    Ref<Transform> trail;
    std::vector<Ref<GameObject>> allDrones;  // indexed by drone number
    AuthoredReferences Authored() const override {
        return {{"levelManager", levelManager},
                {"playerIcon", playerIcon},
                {"animalOptionBtns", animalOptionBtns},
                {"runner", runner},
                {"allRunners", allRunners},
                {"shapeShiftAnimator", shapeShiftAnimator},
                {"runnerCamera", runnerCamera},
                {"shapeShiftPFX", shapeShiftPFX},
                {"WinConffette", WinConffette},
                {"WinConffette_FinishLine", WinConffette_FinishLine},
                {"cameraShake", cameraShake},
                {"speedBoostPfx", speedBoostPfx},
                {"trail", trail},
                {"allDrones", allDrones}};
    }

    // The level number of the last race set up; the randomiser plays only on a higher level.
    static inline const char* const RandomShowIndexKey = "@_RandomShowIndex_";

    RunnerControllerManager();

    // Play: shows the form buttons, waits for their randomisers and releases the racers.
    void StartRunner();
    // Restart: the player's racer holds still.
    void StopPlayer();
    // Switches the player's form; ButtonClicked becomes the selected button. Pressing the current form
    // only selects its button again.
    void SetupVehicle(RunnerVehicleType animalTypeX, bool IsStart, Ref<VehicleButtonData> ButtonClicked = {});
    void ChangeGroundType(RunnerGroundType NewGroundIs) override;
    void TryDestroyRoadBlock(Ref<RoadBlockRemoveScript> roadBlock) override;
    void ActivateFinishCase() override;
    void AddAiFinishValue() override;
    void AddSpeedBoost();
    // Replaces the race's earnings in the stored cash by a multiplied amount.
    void AddNewValue(int NewTotalValue);
    void SetDrone();
    void PlayAttackAnimation();
    void ActivatePlayerIcon(bool state);
    // Recomputes TotalEarning from MyPosition without paying anything.
    void CalculateTotalEarnings();

    // Whether button btnIndex runs its randomiser on level missionIndex; counts it when it does.
    bool ShowRandomizerOnAnimalBtn(int btnIndex, int missionIndex);
    void ShowTutorialOnBtn();
    bool IsCurrentGroundBest() const;
    void UpdateSpeedBoost();
    void ResetSpeedBoost();
    void CheckRaceFinished();

    // The difficulty for a display level count: below 4 easy, 4 to 6 medium, from 7 hard.
    static AiLevel AiLevelForDisplayLevel(int displayLevel);
    // The base pay of a finishing position (500, 400, 300 for the first three; 500 for any other).
    static int BaseEarningForPosition(int position);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void SetupRunnerController();
    void SetupAnimalButtons();
    AiLevel SetupAiLevel() const;
    void SetPlayerIconHeight();
    Routine StartRunner_Process();
    Routine SetupVehicle_Process(Ref<RunnerVehicleData> old, bool IsStart);
};
