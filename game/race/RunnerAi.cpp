/*
 * Chooses and shows the form of a computer racer. A ground change reaches ChangeGroundType,
 * SwitchAnimal restarts the delayed SelectAnimal, and its choice goes through
 * SetupRunnerController, which updates the physics side at once and leaves the model swap to a
 * coroutine. The ground type and the current form are held both here and on the runner, so the two
 * copies have to change together.
 */
#include "game/race/RunnerAi.h"

#include "game/race/RoadBlockRemoveScript.h"
#include "platform/engine/Random.h"

RunnerAi::RunnerAi() {
    Operation("PlayAttackAnimation", [this] { PlayAttackAnimation(); });
}

// levelAnimalDatas gets one slot per mission form. A type that no entry of allAnimals matches
// leaves its slot empty, which is why the later loops test for null; if several match, the last
// one wins.
void RunnerAi::SetupAi(float thinkDelayX, const std::vector<RunnerVehicleType>& levelAnimalTypes) {
    thinkDelay = thinkDelayX;
    levelAnimalDatas.assign(levelAnimalTypes.size(), Ref<RunnerVehicleData>());
    for (size_t i = 0; i < levelAnimalTypes.size(); ++i)
        for (const Ref<RunnerVehicleData>& animal : allAnimals)
            if (animal->TypeIs() == levelAnimalTypes[i]) levelAnimalDatas[i] = animal;
    SetupRunnerController(miles, true);
}

// Does nothing when the starting form is already current, because SetupRunnerController returns
// early.
void RunnerAi::StartupAi() { SetupRunnerController(miles, true); }

void RunnerAi::StartAiRunner() {
    runner->canMove = true;
    if (currentRunner) currentRunner->Running(true);
    // No ground change need happen at the start, so this call decides for the ground already
    // underfoot, after the usual think delay.
    SwitchAnimal();
}

void RunnerAi::ChangeGroundType(RunnerGroundType newGroundType) {
    currentGroundType = newGroundType;
    runner->currentGroundType = newGroundType;
    SwitchAnimal();
}

void RunnerAi::TryDestroyRoadBlock(Ref<RoadBlockRemoveScript> roadBlock) {
    if (!roadBlock || !currentRunner) return;
    const RunnerVehicleType form = currentRunner->TypeIs();
    // The IsRemoved test keeps a repeated contact with a removed barrier from playing the attack
    // again.
    if ((form == RunnerVehicleType::Thing || form == RunnerVehicleType::Thanos) && !roadBlock->IsRemoved) {
        roadBlock->Remove();
        currentRunner->Attacking();
    }
}

void RunnerAi::PlayAttackAnimation() {
    if (currentRunner) currentRunner->Attacking();
}

bool RunnerAi::IsCurrentAreaBest(const RunnerVehicleData& animal) const { return animal.IsBestFor(currentGroundType); }

bool RunnerAi::CanCrossThisArea(const RunnerVehicleData& animal) const { return animal.CanCross(currentGroundType); }

void RunnerAi::SetupRunnerController(Ref<RunnerVehicleData> animal, bool isStart) {
    if (!animal || animal == currentRunner) return;
    Ref<RunnerVehicleData> old = currentRunner;
    currentRunner = animal;
    // The runner uses the new form's speeds from its next step, while the old model stays visible
    // until the coroutine swaps it.
    runner->currentAnimal = animal;
    StartCoroutine(SetupAnimal_Process(old, isStart));
}

Routine RunnerAi::SetupAnimal_Process(Ref<RunnerVehicleData> old, bool isStart) {
    canBreakLogs = false;
    if (!isStart) {
        // The puff plays on activation, and its object may still be active from an earlier change,
        // so it is switched off first.
        ChangePuffObject->SetActive(false);
        ChangePuffObject->SetActive(true);
        ChangeAnimator->SetEnabled(true);
        ChangeAnimator->SetTrigger("Change");
        co_await WaitForSeconds(0.15f);
    }
    // With changes A to B to C inside 0.15 seconds, the first routine hides A and shows C, and the
    // second hides B and shows C, so B never appears.
    if (old) old->gameObject().SetActive(false);
    // Whichever form is current now: of two quick changes, the later one is shown.
    if (currentRunner) currentRunner->gameObject().SetActive(true);
    canBreakLogs = true;
}

void RunnerAi::SwitchAnimal() {
    if (raceFinished) return;
    if (switchAnimal) StopCoroutine(switchAnimal);
    switchAnimal = StartCoroutine(SelectAnimal());
}

Routine RunnerAi::SelectAnimal() {
    co_await WaitForSecondsRealtime(thinkDelay);
    for (const Ref<RunnerVehicleData>& animal : levelAnimalDatas) {
        // Mission order breaks ties between several best forms. If the best one is already
        // current, SetupRunnerController ignores the call.
        if (animal && IsCurrentAreaBest(*animal)) {
            SetupRunnerController(animal, false);
            co_return;
        }
    }
    Ref<RunnerVehicleData> drawn = GetRandomAnimal();
    if (drawn != currentRunner) SetupRunnerController(drawn, false);
}

Ref<RunnerVehicleData> RunnerAi::GetRandomAnimal() const {
    // Drawing until a crossable form comes up would never end on a ground no mission form can cross, so
    // the draw is made among the crossable ones only: the same uniform choice, and the current form is
    // kept when there is none (the level checker reports such a level as faulty).
    std::vector<Ref<RunnerVehicleData>> crossable;
    for (const Ref<RunnerVehicleData>& animal : levelAnimalDatas)
        if (animal && CanCrossThisArea(*animal)) crossable.push_back(animal);
    if (crossable.empty()) return currentRunner;
    // The upper bound is exclusive: three crossable forms give an index of 0, 1 or 2.
    return crossable[static_cast<size_t>(Random::current().Range(0, static_cast<int>(crossable.size())))];
}

void RunnerAi::FixedUpdate() {
    if (!runner->canMove || !currentRunner) return;
    // Batman's effect follows the glide itself, whereas the other forms show theirs on ground they
    // are best for.
    if (currentRunner->TypeIs() == RunnerVehicleType::Batman) {
        currentRunner->Gliding(runner->gliding);
        currentRunner->ShowRunnerPFX(runner->gliding);
    } else {
        currentRunner->ShowRunnerPFX(IsCurrentAreaBest(*currentRunner));
    }
}
