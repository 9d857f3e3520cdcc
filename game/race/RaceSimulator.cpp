/*
 * Plays a whole race by stepping the engine while a policy picks the player's forms, then gathers
 * the results. Run keeps one TrackedRacer per racer with the player at index 0, which AssignOrders
 * and Result::player rely on. Each pass of its loop first reads the racers, then lets the policy
 * press, then steps the engine, so a press takes effect before the next reading. The oracle's
 * choice keeps no state between calls, so it also works outside Run.
 */
#include "game/race/RaceSimulator.h"

#include <algorithm>
#include <stdexcept>

#include "game/flow/GameDataHandler.h"
#include "game/race/RunnerAi.h"
#include "game/race/RunnerAiManager.h"
#include "game/race/RunnerControllerManager.h"
#include "game/race/RunnerGroundTriggerChecker.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"

namespace {

// Run's bookkeeping for one racer: `furthestZ` and `lastProgress` (engine time) feed the stuck
// check, and a racer that is done is not measured again.
struct TrackedRacer {
    RaceSimulator::RacerResult result;
    Ref<Runner> runner;
    Ref<RunnerAi> ai;  // empty for the player
    float furthestZ = 0;
    double lastProgress = 0;
    bool done() const { return result.finished || result.stuck; }
};

bool IsObstacle(RunnerGroundType ground) {
    return ground == RunnerGroundType::RockClimbWall || ground == RunnerGroundType::HeliBridge ||
           ground == RunnerGroundType::LogToGoUnder || ground == RunnerGroundType::WoodBlocksToBreak;
}

// Patches are half-open, so a shared border belongs to the later one: with patches 0 to 10 and 10
// to 20, z = 10 gives the second. A z in no patch gives nullptr.
const RaceSimulator::GroundSpan* SpanAt(const std::vector<RaceSimulator::GroundSpan>& track, float z) {
    for (const auto& span : track)
        if (z >= span.zBegin && z < span.zEnd) return &span;
    return nullptr;
}

// The player's component of a form; nullptr when the racer does not carry it.
const RunnerVehicleData* PlayerForm(const RunnerControllerManager& c, RunnerVehicleType type) {
    for (const Ref<RunnerVehicleData>& form : c.allRunners)
        if (form && form->TypeIs() == type) return form.get();
    return nullptr;
}

// The ground the oracle plays for, given where its probe is.
RunnerGroundType OracleGround(const RunnerControllerManager& c, float probeZ,
                              const std::vector<RaceSimulator::GroundSpan>& track, float lookAhead) {
    RunnerGroundType ground = c.currentGroundType;
    // With an empty track, or a probe outside the known patches, the ground reported by the probe
    // stands.
    const RaceSimulator::GroundSpan* here = SpanAt(track, probeZ);
    if (!here) return ground;
    // Leaving an obstacle early would drop the form that gets the racer over it.
    const RaceSimulator::GroundSpan* ahead = SpanAt(track, probeZ + lookAhead);
    // With a lookAhead of 0.3 and a road patch ending at 10, a probe at 9.8 looks at 10.1 and
    // already plays for the next patch.
    if (ahead && ahead != here && !IsObstacle(here->ground)) return ahead->ground;
    return ground;
}

RunnerVehicleType OracleForm(const RunnerControllerManager& c, RunnerGroundType ground) {
    for (const RunnerBestFors& form : c.LevelRunnerAnimalsBestFors)
        if (std::find(form.GroundBestFor.begin(), form.GroundBestFor.end(), ground) != form.GroundBestFor.end())
            return form.VehicleTypeIs;
    // No mission form is best here: the fastest one that can cross, the current form on a tie.
    const RunnerVehicleType current = c.currentRunner ? c.currentRunner->TypeIs() : RunnerVehicleType::_Miles;
    RunnerVehicleType choice = current;
    // Starts below zero so that a form that can cross is taken even at speed 0; if none can cross,
    // the current form stays.
    float fastest = -1;
    if (const RunnerVehicleData* form = PlayerForm(c, current); form && form->DataToUse && form->CanCross(ground))
        fastest = form->DataToUse->MoveSpeed.ForwardSpeed(ground);
    for (RunnerVehicleType type : c.LevelRunnerAnimalType) {
        const RunnerVehicleData* form = PlayerForm(c, type);
        if (!form || !form->DataToUse || !form->CanCross(ground)) continue;
        // The strict comparison also lets the earlier of two equally fast mission forms win.
        if (const float speed = form->DataToUse->MoveSpeed.ForwardSpeed(ground); speed > fastest) {
            fastest = speed;
            choice = type;
        }
    }
    return choice;
}

// Finishing orders: the player's is the controller's position, and the AI racers fill the other places
// in the order they reached the line (the first AiReachedBeforePlayer of them ahead of the player).
void AssignOrders(std::vector<TrackedRacer>& racers, const RunnerControllerManager& c) {
    std::vector<TrackedRacer*> ai;
    for (size_t i = 1; i < racers.size(); ++i)
        if (racers[i].result.finished) ai.push_back(&racers[i]);
    // Finish times are taken once per frame, so ties are possible; the stable sort then keeps
    // spawn order.
    std::stable_sort(ai.begin(), ai.end(), [](const TrackedRacer* a, const TrackedRacer* b) {
        return a->result.finishTime < b->result.finishTime;
    });
    TrackedRacer& player = racers.front();
    // Without a player finish, `ahead` is the number of finished AI racers, so no place is left
    // open among them.
    const int ahead = player.result.finished ? c.AiReachedBeforePlayer : static_cast<int>(ai.size());
    if (player.result.finished) player.result.order = c.MyPosition;
    int order = 1;
    for (size_t i = 0; i < ai.size(); ++i) {
        // Skips the player's place: with three finished AI racers and one of them ahead of the
        // player, they get 1, 3 and 4.
        if (static_cast<int>(i) == ahead && player.result.finished) ++order;
        ai[i]->result.order = order++;
    }
}

}  // namespace

RunnerVehicleType RaceSimulator::OracleChoice(const RunnerControllerManager& race, float probeZ,
                                              const std::vector<GroundSpan>& track, float lookAhead) {
    return OracleForm(race, OracleGround(race, probeZ, track, lookAhead));
}

const char* RaceSimulator::PolicyName(PlayerPolicy policy) {
    switch (policy) {
        case PlayerPolicy::Oracle:
            return "oracle";
        case PlayerPolicy::NeverSwitch:
            return "never-switch";
        case PlayerPolicy::Random:
            return "random";
    }
    return "";
}

RaceSimulator::Result RaceSimulator::Run(Engine& engine, const Options& o) {
    engine.Step(o.frameTime);  // the race is set up before its first frame
    auto c = RunnerControllerManager::Instance;
    if (!c) throw std::logic_error("RaceSimulator: no race controller is set up");
    auto data = GameDataHandler::instance;
    // Read before the race so that cashPaid is only the growth; without a data handler both
    // readings are 0.
    const int cashBefore = data ? data->GetCashValue() : 0;

    std::vector<TrackedRacer> racers;
    racers.push_back({{c->runner->name(), true}, c->runner, {}});
    if (auto manager = RunnerAiManager::instance) {
        int number = 0;
        for (const Ref<RunnerAi>& ai : manager->activeAiList)
            if (ai) racers.push_back({{ai->name() + " " + std::to_string(++number), false}, ai->runner, ai});
    }
    const RunnerGroundTriggerChecker* probe =
        c->runner->gameObject().GetComponentInChildren<RunnerGroundTriggerChecker>(true);
    Random random(o.randomSeed);
    Result result;
    // Pressing the form already in use does nothing, so the oracle can press every frame and
    // playerSwitches counts only real changes of form asked for.
    auto press = [&](RunnerVehicleType form) {
        if (c->currentRunner && c->currentRunner->TypeIs() == form) return;
        c->SetupVehicle(form, false);
        ++result.playerSwitches;
    };
    // The draw may hit the current form, which `press` then ignores.
    auto randomForm = [&] {
        if (!c->LevelRunnerAnimalType.empty())
            press(c->LevelRunnerAnimalType[static_cast<size_t>(
                random.Range(0, static_cast<int>(c->LevelRunnerAnimalType.size())))]);
    };

    c->StartRunner();
    // Negative until the racers may move; finish times, samples and the duration count from the
    // release.
    double released = -1;
    bool randomStarted = false;
    RunnerGroundType lastGround = c->currentGroundType;
    const double start = engine.time();
    double nextSample = 0;
    while (true) {
        const double now = engine.time();
        // The first pass that finds the player able to move is the release. Progress starts here,
        // so the wait before it cannot make a racer count as stuck.
        if (released < 0 && c->runner->canMove) {
            released = now;
            for (TrackedRacer& r : racers) {
                r.furthestZ = r.runner ? r.runner->transform().position().z : 0;
                r.lastProgress = now;
            }
        }
        const double raceTime = released < 0 ? 0 : now - released;
        // Before the release the limit counts from StartRunner, so a race that never gets going
        // ends as well.
        if ((released < 0 ? now - start : raceTime) >= o.timeLimit) {
            result.timedOut = true;
            break;
        }

        if (released >= 0) {
            const bool sample = o.traceEvery > 0 && raceTime >= nextSample;
            // Advances by one interval rather than from the current time, so lateness does not add
            // up: with an interval of 0.5 and frames of 0.3, samples fall at 0, 0.6 and 1.2, and
            // the next is due at 1.5.
            if (sample) nextSample += o.traceEvery;
            for (TrackedRacer& r : racers) {
                if (r.done()) continue;
                // A racer whose runner is gone can no longer be measured; counting it as stuck
                // lets the run end.
                if (!r.runner) {
                    r.result.stuck = true;
                    continue;
                }
                const float z = r.runner->transform().position().z;
                r.result.z = z;
                const bool finishing = r.ai ? r.ai->raceFinished : c->FinishedRace;
                // When tracing, the finish is recorded even between samples, so the trace reaches
                // the line.
                if (sample || (o.traceEvery > 0 && finishing)) {
                    const Ref<RunnerVehicleData>& form = r.ai ? r.ai->currentRunner : c->currentRunner;
                    r.result.trace.push_back(
                        {static_cast<float>(raceTime), z, form ? form->TypeIs() : RunnerVehicleType::_Miles});
                }
                if (finishing) {
                    r.result.finished = true;
                    r.result.finishTime = raceTime;
                } else if (z > r.furthestZ + o.progressStep) {
                    // Moves only when the gain exceeds progressStep, so slow progress adds up:
                    // from 10 with a step of 0.05, 10.02 and 10.04 change nothing, but 10.06
                    // restarts the stuck timer.
                    r.furthestZ = z;
                    r.lastProgress = now;
                } else if (now - r.lastProgress >= o.stuckAfter) {
                    r.result.stuck = true;
                }
            }
            const bool allDone =
                std::all_of(racers.begin(), racers.end(), [](const TrackedRacer& r) { return r.done(); });
            // The result is paid in the physics step after the player's probe meets the line.
            if (allDone && (!racers.front().result.finished || c->isRaceOver)) break;
        }

        // The policy also acts before the release, so the racer can set off in the chosen form;
        // after the player's finish it presses nothing.
        if (!c->FinishedRace) {
            switch (o.policy) {
                case PlayerPolicy::Oracle: {
                    const float probeZ = (probe ? probe->transform() : c->runner->transform()).position().z;
                    press(OracleChoice(*c, probeZ, o.track, o.lookAhead));
                    break;
                }
                case PlayerPolicy::Random:
                    if (!randomStarted || c->currentGroundType != lastGround) randomForm();
                    randomStarted = true;
                    lastGround = c->currentGroundType;
                    break;
                case PlayerPolicy::NeverSwitch:
                    break;
            }
        }
        engine.Step(o.frameTime);
    }

    AssignOrders(racers, *c);
    for (TrackedRacer& r : racers) {
        if (r.runner) r.result.position = r.runner->transform().position();
        result.racers.push_back(r.result);
    }
    // The position is reported only once the race is over; otherwise it stays -1 and PlayerWon is
    // false.
    result.playerPosition = c->isRaceOver ? c->MyPosition : -1;
    result.totalEarning = c->TotalEarning;
    result.cashPaid = (data ? data->GetCashValue() : 0) - cashBefore;
    result.duration = released < 0 ? 0 : engine.time() - released;
    return result;
}
