/*
 * Runs the player's race from setup to payment. Start enables the level, takes the first form,
 * spawns the opponents and fills the form buttons; StartRunner later releases everyone once the
 * button randomisers are done. During the race, SetupVehicle changes the form while the physics
 * step keeps effects and sound in line with the ground. ActivateFinishCase merely raises flags,
 * and the next physics step sees them in CheckRaceFinished, which fixes the position and pays
 * once.
 */
#include "game/race/RunnerControllerManager.h"

#include "essentials/VibrationManager.h"
#include "game/flow/GameDataHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/race/RoadBlockRemoveScript.h"
#include "game/race/RunnerAiManager.h"
#include "game/ui/DroneSelection.h"
#include "game/ui/UIManager.h"
#include "game/ui/VehicleButtonData.h"
#include "platform/engine/Queries.h"
#include "platform/engine/Time.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tween/Tweens.h"

Ref<RunnerControllerManager> RunnerControllerManager::Instance;

namespace {
using R = RunnerControllerManager;
// Gives no value while no form is set.
std::optional<std::string> FormName(R& race) {
    if (!race.currentRunner) return std::nullopt;
    return std::string(RunnerVehicleTypeName(race.currentRunner->TypeIs()));
}
// Reports the index of the first active drone.
std::string DroneShown(R& race) {
    for (size_t i = 0; i < race.allDrones.size(); ++i)
        if (race.allDrones[i]->activeInHierarchy()) return std::to_string(i);
    return "none";
}
const Queries::Registration readers{
    {"form", Queries::Of(R::Instance, "race", FormName)},
    {"position", Queries::Of(R::Instance, "race", [](R& r) { return r.MyPosition; })},
    {"earning", Queries::Of(R::Instance, "race", [](R& r) { return r.TotalEarning; })},
    {"drone-shown", Queries::Of(R::Instance, "race", DroneShown)},
};
// The race's result has been paid.
const Queries::ConditionRegistration conditions{
    {"race-finished", [] { return R::Instance && R::Instance->isRaceOver; }}};
}  // namespace

RunnerControllerManager::RunnerControllerManager() {
    Operation("StartRunner", [this] { StartRunner(); });
    Operation("StopPlayer", [this] { StopPlayer(); });
    Operation("PlayAttackAnimation", [this] { PlayAttackAnimation(); });
    Operation("CalculateTotalEarnings", [this] { CalculateTotalEarnings(); });
}

void RunnerControllerManager::Awake() {
    if (!Instance) Instance = this;
    if (!PlayerController) PlayerController = this;
}

void RunnerControllerManager::Start() {
    auto data = GameDataHandler::instance;
    // Levels count from 1 and the level manager's index from 0, so level 1 enables entry 0. This
    // comes before SetupRunnerController, which reads the current level's finish line.
    if (data) levelManager->EnableLevel(data->GetCurrentLevel() - 1);
    playerIcon->SetActive(true);
    SetupRunnerController();
    // Needs the mission's form list, which SetupRunnerController has just filled.
    SetupAnimalButtons();
    if (data && data->GetCurrentLevel() <= 2) {
        IsTutorial = true;
        // If a randomiser was started on a button, this call returns without a hint, and
        // StartRunner_Process asks again when the race begins.
        ShowTutorialOnBtn();
    }
}

void RunnerControllerManager::SetupRunnerController() {
    SetDrone();
    SetupVehicle(RunnerVehicleType::_Miles, true);
    auto game = GameManager::instance;
    // The list is cleared first, so without a current mission it stays empty: no form buttons are
    // set up and the opponents get no mission forms.
    LevelRunnerAnimalType.clear();
    if (game && game->CurrentMission) LevelRunnerAnimalType = game->CurrentMission->animalsToUse;
    LevelRunnerAnimalsBestFors.clear();
    for (RunnerVehicleType form : LevelRunnerAnimalType)
        LevelRunnerAnimalsBestFors.push_back(
            {form, game ? game->GetAnimalDataScriptablesBestFor(form) : std::vector<RunnerGroundType>{}});
    const AiLevel aiLevel = SetupAiLevel();
    std::vector<Ref<Transform>> aiRunners;
    if (RunnerAiManager::instance) aiRunners = RunnerAiManager::instance->SpawnAi(aiLevel, LevelRunnerAnimalType);
    if (game && levelManager->current.finishLine)
        game->RunnerPlayersSetup(levelManager->current.finishLine, runner->transform(), aiRunners);
}

// Levels 1 to 3 are easy, 4 to 6 medium, and 7 onwards hard.
AiLevel RunnerControllerManager::AiLevelForDisplayLevel(int displayLevel) {
    if (displayLevel < 4) return AiLevel::easy;
    if (displayLevel <= 6) return AiLevel::medium;
    return AiLevel::hard;
}

AiLevel RunnerControllerManager::SetupAiLevel() const {
    return AiLevelForDisplayLevel(GameDataHandler::instance ? GameDataHandler::instance->DisplayLevelNumber() : 1);
}

void RunnerControllerManager::SetupAnimalButtons() {
    if (!GameDataHandler::instance) return;
    const int level = GameDataHandler::instance->GetCurrentLevel();
    // A mission with more forms than the panel has buttons offers the ones that fit. A form without a
    // button runs no randomiser either, since nothing would count it down and the race would never start.
    for (size_t i = 0; i < LevelRunnerAnimalType.size() && i < animalOptionBtns.size(); ++i) {
        VehicleButtonData& button = *animalOptionBtns[i];
        button.SetUpButton(LevelRunnerAnimalType[i], ShowRandomizerOnAnimalBtn(static_cast<int>(i), level));
        button.SetActive(true);
    }
    // Stored after the loop because ShowRandomizerOnAnimalBtn compares against it for every
    // button. Storing it earlier would deny all of them a randomiser; storing it now keeps a
    // replay of this level from running them again.
    PreferenceStore::current().SetInt(RandomShowIndexKey, level);
}

// Answering true also counts the button as one the start must wait for, so call this once per
// button. A level at or below the stored one gets no randomiser. Level 1 allows it on button 1
// alone, and from level 2 on each button gets one.
bool RunnerControllerManager::ShowRandomizerOnAnimalBtn(int btnIndex, int missionIndex) {
    if (PreferenceStore::current().GetInt(RandomShowIndexKey, 0) >= missionIndex) return false;
    if (missionIndex < 2 && !(btnIndex == 1 && missionIndex == 1)) return false;
    isAnimalRandomizing = true;
    ++animalRandomizingBtns;
    return true;
}

void RunnerControllerManager::StartRunner() { StartCoroutine(StartRunner_Process()); }

Routine RunnerControllerManager::StartRunner_Process() {
    if (VehicleButtonsBase) VehicleButtonsBase->SetActive(true);
    isAnimalRandomizing = false;
    // Every button that was given a randomiser holds the start until the counter is back at zero.
    co_await WaitUntil([this] { return animalRandomizingBtns <= 0; });
    if (UIManager::Instance) UIManager::Instance->ShowSpeedBoostBtn();
    // The player and the opponents are released in the same step, so neither side gets a head
    // start.
    runner->canMove = true;
    if (RunnerAiManager::instance) RunnerAiManager::instance->StartAiRun();
    ShowTutorialOnBtn();
}

// The runner zeroes its body's velocity on each step while canMove is false. The opponents keep
// running.
void RunnerControllerManager::StopPlayer() { runner->canMove = false; }

void RunnerControllerManager::SetupVehicle(RunnerVehicleType animalTypeX, bool IsStart,
                                           Ref<VehicleButtonData> ButtonClicked) {
    // Deselecting before selecting leaves a button highlighted when it is clicked twice in a row.
    // A call without a button just clears the old highlight.
    if (OldButtonClicked) OldButtonClicked->SelectThisBtn(false);
    if (ButtonClicked) {
        OldButtonClicked = ButtonClicked;
        ButtonClicked->SelectThisBtn(true);
    }
    // Tested after the highlight is updated, so clicking the button of the current form still
    // selects it but causes no animation or vibration.
    if (currentRunner && currentRunner->TypeIs() == animalTypeX) return;
    Ref<RunnerVehicleData> next;
    for (const Ref<RunnerVehicleData>& form : allRunners) {
        if (form->TypeIs() == animalTypeX) {
            next = form;
            break;
        }
    }
    // A form the racer does not carry would leave it with no model and no speeds, stopped for good; the
    // racer keeps the form it has instead.
    if (!next) return;
    Ref<RunnerVehicleData> old = currentRunner;
    currentRunner = next;
    // The runner moves with the new form's speeds from its next step, ahead of the model, which
    // swaps after the change animation.
    runner->currentAnimal = currentRunner;
    StartCoroutine(SetupVehicle_Process(old, IsStart));
    // Every real switch vibrates, the starting one included.
    if (VibrationManager::instance) VibrationManager::instance->VibrateOnShifterChange();
}

Routine RunnerControllerManager::SetupVehicle_Process(Ref<RunnerVehicleData> old, bool IsStart) {
    CanRhinoBreak = false;
    // The starting form appears without the effect or the 0.15 second wait.
    if (!IsStart) {
        shapeShiftPFX->Play();
        shapeShiftAnimator->SetEnabled(true);
        shapeShiftAnimator->SetTrigger("Change");
        co_await WaitForSeconds(0.15f);
    }
    if (old) old->gameObject().SetActive(false);
    // Whichever form is current now: of two quick switches, the later one is shown.
    if (currentRunner) currentRunner->gameObject().SetActive(true);
    // The hint and the icon height both depend on the current form, so they are refreshed after
    // each swap.
    ShowTutorialOnBtn();
    SetPlayerIconHeight();
    CanRhinoBreak = true;
}

void RunnerControllerManager::SetPlayerIconHeight() {
    if (currentRunner && currentRunner->DataToUse)
        playerIcon->transform().SetLocalPosition({0, currentRunner->DataToUse->iconHeight, 0});
}

bool RunnerControllerManager::IsCurrentGroundBest() const {
    return currentRunner && currentRunner->IsBestFor(currentGroundType);
}

void RunnerControllerManager::ShowTutorialOnBtn() {
    if (!IsTutorial || isAnimalRandomizing) return;
    // No button has index -1, so leaving it there switches every hint off, which is what happens
    // once the current form is best for the ground.
    int hinted = -1;
    if (!IsCurrentGroundBest()) {
        // The numbers are button positions, and button i offers the mission's form i, so the hints
        // rely on the order of forms in the tutorial missions. On water, button 2 lights up and
        // the others go dark.
        switch (currentGroundType) {
            case RunnerGroundType::Road:
            case RunnerGroundType::UpwardsSlope:
            case RunnerGroundType::DownwardsSlope:
                hinted = 1;
                break;
            case RunnerGroundType::Water:
                hinted = 2;
                break;
            case RunnerGroundType::RockClimbWall:
                hinted = 0;
                break;
            default:
                return;  // no hint for this ground: the hints stay as they are
        }
    }
    for (size_t i = 0; i < animalOptionBtns.size(); ++i)
        animalOptionBtns[i]->TutorialBase->SetActive(static_cast<int>(i) == hinted);
}

void RunnerControllerManager::ChangeGroundType(RunnerGroundType NewGroundIs) {
    currentGroundType = NewGroundIs;
    // The runner keeps its own copy for movement, while the one here serves the hints and effects;
    // updating just one would make them disagree.
    runner->currentGroundType = NewGroundIs;
    ShowTutorialOnBtn();
}

void RunnerControllerManager::TryDestroyRoadBlock(Ref<RoadBlockRemoveScript> roadBlock) {
    if (!roadBlock || !currentRunner) return;
    const RunnerVehicleType form = currentRunner->TypeIs();
    // Once the barrier is marked as removed, touching it again does not replay the attack.
    if ((form == RunnerVehicleType::Thing || form == RunnerVehicleType::Thanos) && !roadBlock->IsRemoved) {
        roadBlock->Remove();
        currentRunner->Attacking();
    }
}

void RunnerControllerManager::Update() {
    if (speedBoostActive) UpdateSpeedBoost();
}

void RunnerControllerManager::FixedUpdate() {
    if (runner->canMove && currentRunner) {
        // Batman counts as fast while gliding, whatever the ground is best for; other forms count
        // as fast on ground they are best for.
        bool fast;
        if (currentRunner->TypeIs() == RunnerVehicleType::Batman) {
            currentRunner->Gliding(runner->gliding);
            fast = runner->gliding;
        } else {
            fast = IsCurrentGroundBest();
        }
        // The boost has its own effect, so the fast-running one is hidden while it lasts, but the
        // sound carries on.
        currentRunner->ShowRunnerPFX(fast && !speedBoostActive);
        currentRunner->PlayRunnerSFX(fast);
    }
    // Kept outside the canMove test so the finish is still noticed after StopPlayer.
    if (!isRaceOver) CheckRaceFinished();
}

// Calling this during a boost restarts its full duration, since the elapsed time goes back to
// zero.
void RunnerControllerManager::AddSpeedBoost() {
    speedBoostActive = true;
    speedBoostPfx->SetActive(true);
    runner->boosterEnabled = true;
    cameraShake->ShakeOnSpeedBoost();
    speedBoostElapsedTime = 0;
}

void RunnerControllerManager::UpdateSpeedBoost() {
    speedBoostElapsedTime += Time::deltaTime();
    // The fill is the share of the boost already used: 1 second of a 4 second boost gives 0.25.
    if (UIManager::Instance) UIManager::Instance->UpdateSpeedBoostFill(speedBoostElapsedTime / speedBoostTime);
    if (speedBoostElapsedTime >= speedBoostTime) ResetSpeedBoost();
    // Read anew each frame because the direction turns with the racer, for example from forward to
    // up when a climb begins.
    auto [position, rotation] = runner->GetBoosterTrailOrientation();
    trail->SetLocalPosition(position);
    trail->SetLocalRotation(rotation);
}

// Runs when the time is up and also from CheckRaceFinished, so it has to work when no boost is
// active.
void RunnerControllerManager::ResetSpeedBoost() {
    speedBoostActive = false;
    speedBoostPfx->SetActive(false);
    runner->boosterEnabled = false;
    Tweens::Kill(cameraShake->gameObject(), true);
}

void RunnerControllerManager::ActivateFinishCase() {
    if (UIManager::Instance) UIManager::Instance->DisableLevelProgress();
    if (VehicleButtonsBase) VehicleButtonsBase->SetActive(false);
    // From here on AddAiFinishValue stops counting, which fixes the player's place even though the
    // payment comes with a later physics step.
    FinishedRace = true;
    EndStopGroundTouched = true;
    // Detached from their parents, the confetti and the camera no longer move along with them.
    WinConffette_FinishLine->transform().SetParent(nullptr, true);
    WinConffette_FinishLine->SetActive(true);
    runnerCamera->SetParent(nullptr, true);
}

void RunnerControllerManager::AddAiFinishValue() {
    // Opponents that arrive after the player do not change the result.
    if (!FinishedRace) ++AiReachedBeforePlayer;
}

// Places 1, 2 and 3 earn 500, 400 and 300; any other place earns 500.
int RunnerControllerManager::BaseEarningForPosition(int position) {
    return position >= 1 && position <= 3 ? 600 - 100 * position : 500;
}

void RunnerControllerManager::CalculateTotalEarnings() {
    // Second place with an AddCashValue of 50 comes to 450.
    TotalEarning = BaseEarningForPosition(MyPosition) + AddCashValue;
}

void RunnerControllerManager::CheckRaceFinished() {
    if (!EndStopGroundTouched) return;
    // FixedUpdate stops calling this method once the flag is set, so the race is paid and the
    // level advanced a single time.
    isRaceOver = true;
    // The physics step may still ask the form for its running sound after the race, so the form
    // itself is muted.
    if (currentRunner) currentRunner->sfxMuted = true;
    // One opponent ahead makes the player second. The position must be set before
    // CalculateTotalEarnings reads it, and the total before it is paid out below.
    MyPosition = AiReachedBeforePlayer + 1;
    ResetSpeedBoost();
    CalculateTotalEarnings();
    WinConffette->SetActive(true);
    if (auto data = GameDataHandler::instance) {
        // The pay and the level advance are one durable step.
        auto batch = PreferenceStore::current().Begin();
        data->AddCashValue(TotalEarning);
        data->GotoNextLevel();
        batch.Commit();
    }
    if (UIManager::Instance) UIManager::Instance->RaceFinished(MyPosition);
}

// Replaces the payment made by CheckRaceFinished, so it expects TotalEarning to have been paid
// already. With 400 paid and a new total of 1200, the player ends up 800 richer. The batch commits
// both changes together, so the balance without either payment is not what gets stored.
void RunnerControllerManager::AddNewValue(int NewTotalValue) {
    auto data = GameDataHandler::instance;
    if (!data) return;
    auto batch = PreferenceStore::current().Begin();
    data->SubCashValue(TotalEarning);
    data->AddCashValue(NewTotalValue);
    batch.Commit();
}

void RunnerControllerManager::SetDrone() {
    // All drones go off first, so below display level 5, or without game data, none is shown.
    for (const Ref<GameObject>& drone : allDrones) drone->SetActive(false);
    auto data = GameDataHandler::instance;
    if (!data || data->DisplayLevelNumber() < 5) return;
    // The drone panel knows which drones are unlocked; a stored index it does not stand for (a locked
    // drone, or past the list) shows the free drone 0.
    int selected = DroneSelection::SelectedDroneIndex();
    // The panel's answer replaces the stored index when the UI exists; without it the stored index
    // is used and needs the range check below.
    if (UIManager::Instance) selected = UIManager::Instance->droneSelection->SelectedDrone();
    if (selected < 0 || static_cast<size_t>(selected) >= allDrones.size()) selected = 0;
    if (!allDrones.empty()) allDrones[static_cast<size_t>(selected)]->SetActive(true);
}

void RunnerControllerManager::PlayAttackAnimation() {
    if (currentRunner) currentRunner->Attacking();
}

void RunnerControllerManager::ActivatePlayerIcon(bool state) { playerIcon->SetActive(state); }
