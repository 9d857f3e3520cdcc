#pragma once
// RunnerAi: the brain of one AI racer. Whenever its probe reports a new ground it waits its think delay
// (real time) and then takes a form for that ground: the first mission form that is best there, or else a
// random mission form that can cross it. A newer ground change cancels a decision still waiting. It never
// uses the speed boost, shows the fast-running effect of its form and plays no running sound.

#include <vector>

#include "game/race/Runner.h"
#include "game/race/RunnerAiGroundReceiver.h"
#include "game/race/RunnerGroundType.h"
#include "game/race/RunnerVehicleData.h"
#include "game/race/RunnerVehicleType.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

class RoadBlockRemoveScript;

class RunnerAi : public RunnerAiGroundReceiver {
public:
    // Set in the AI racer template.
    Ref<Runner> runner;
    Ref<RunnerVehicleData> miles;  // the starting form
    std::vector<Ref<RunnerVehicleData>> allAnimals;
    Ref<Animator> ChangeAnimator;      // trigger "Change"
    Ref<GameObject> ChangePuffObject;  // the puff plays when its object is activated
    AuthoredReferences Authored() const override {
        return {{"runner", runner},
                {"miles", miles},
                {"allAnimals", allAnimals},
                {"ChangeAnimator", ChangeAnimator},
                {"ChangePuffObject", ChangePuffObject}};
    }

    std::vector<Ref<RunnerVehicleData>> levelAnimalDatas;  // the mission's forms, in mission order
    Ref<RunnerVehicleData> currentRunner;
    RunnerGroundType currentGroundType = RunnerGroundType::Road;
    bool canBreakLogs = false;  // false while a form change is in progress
    float thinkDelay = 0;       // seconds of real time
    Coroutine switchAnimal;     // the pending decision

    void SetupAi(float thinkDelay, const std::vector<RunnerVehicleType>& levelAnimalTypes);
    void StartupAi();
    void StartAiRunner();
    void ChangeGroundType(RunnerGroundType newGroundType) override;
    void TryDestroyRoadBlock(Ref<RoadBlockRemoveScript> roadBlock) override;
    void PlayAttackAnimation();
    bool IsCurrentAreaBest(const RunnerVehicleData& animal) const;
    bool CanCrossThisArea(const RunnerVehicleData& animal) const;

    // Makes `animal` the current form; the model swaps after the change animation unless isStart.
    void SetupRunnerController(Ref<RunnerVehicleData> animal, bool isStart);
    // Cancels the pending decision and starts a new one.
    void SwitchAnimal();

    RunnerAi();

protected:
    void FixedUpdate() override;

private:
    Routine SetupAnimal_Process(Ref<RunnerVehicleData> old, bool isStart);
    Routine SelectAnimal();
    // A random mission form that can cross the current ground; the current form when none can.
    Ref<RunnerVehicleData> GetRandomAnimal() const;
};
