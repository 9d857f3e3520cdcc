#pragma once
// RaceSimulator: plays the race that is set up in the running engine, headless on the manual clock, with
// a player that follows a fixed policy instead of a finger, and reports how every racer did.
//
// The race must be built the way the gameplay scene builds it: the player's RunnerControllerManager
// (Instance), the RunnerAiManager (instance) with its template and spawn points, and the persistent
// managers on a preference store. Run() lets the set-up happen, presses Play, and from then on steps
// the engine frame by frame. Between frames the player policy presses form buttons (calls SetupVehicle):
//
//   Oracle       the mission's best form (the first in mission order that is best there) for the ground
//                under it; where none is best, the mission form with the highest forward speed there
//                among those that can cross (the current form on a tie). The ground is what the player's probe reports.
//                Knowing the track (Options::track) it also plays ahead: it takes the next patch's form once its probe
//                is within lookAhead of that patch, except on an obstacle patch (rock wall, helicopter bridge, log,
//                barrier), where the form that gets it over stays until the probe is out.
//   NeverSwitch  stays in the starting form all race.
//   Random       a uniformly drawn mission form at the start and on every ground change.
//
// A racer is done when its probe reaches the finish line, or stuck when its z has not grown by
// progressStep for stuckAfter seconds; the run ends when every racer is done or stuck, or at timeLimit.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/race/RunnerGroundType.h"
#include "game/race/RunnerVehicleType.h"

class Engine;
class RunnerControllerManager;

class RaceSimulator {
public:
    enum class PlayerPolicy { Oracle, NeverSwitch, Random };

    // One patch of the track as the oracle knows it: ground from zBegin up to zEnd.
    struct GroundSpan {
        float zBegin = 0;
        float zEnd = 0;
        RunnerGroundType ground = RunnerGroundType::Road;
    };

    struct Options {
        PlayerPolicy policy = PlayerPolicy::Oracle;
        std::vector<GroundSpan> track;   // empty: the oracle follows the probe's reports alone
        float lookAhead = 0.3f;          // units of z ahead of the player's probe
        uint64_t randomSeed = 1;         // the random player's draws
        float frameTime = 1.0f / 60.0f;  // real seconds per frame
        double timeLimit = 300;          // game seconds after the racers are released
        double stuckAfter = 8;           // game seconds
        float progressStep = 0.05f;      // units of z
        double traceEvery = 0;           // game seconds between the samples of RacerResult::trace; 0: none
    };

    // Where a racer was and in which form, `time` game seconds after the release.
    struct Sample {
        float time = 0;
        float z = 0;
        RunnerVehicleType form = RunnerVehicleType::_Miles;
    };

    struct RacerResult {
        std::string name;  // the racer's object name; an AI racer's with its number in spawn order
        bool isPlayer = false;
        bool finished = false;
        bool stuck = false;
        int order = 0;          // finishing order, 1 = first; 0 when it did not finish
        double finishTime = 0;  // game seconds from the release to its probe reaching the line
        float z = 0;            // where it finished, or where it was when the run ended
        glm::vec3 position{0};  // its world position when the run ended
        std::vector<Sample> trace;  // with Options::traceEvery: from the release up to its finish or the end
    };

    struct Result {
        std::vector<RacerResult> racers;  // the player first, then the AI racers in spawn order
        int playerPosition = -1;          // the race controller's MyPosition
        int totalEarning = 0;             // the race controller's TotalEarning
        int cashPaid = 0;                 // how much the stored cash grew during the run
        int playerSwitches = 0;           // form switches the policy asked for
        bool timedOut = false;            // the time limit ended the run with racers still going
        double duration = 0;              // game seconds from the release to the end of the run

        const RacerResult& player() const { return racers.front(); }
        // Whether the player finished ahead of every AI racer.
        bool PlayerWon() const { return player().finished && playerPosition == 1; }
    };

    // Throws std::logic_error when no race controller or AI manager is set up in the engine.
    static Result Run(Engine& engine, const Options& options);

    // The oracle's form for a race whose player's probe is at probeZ (the same choice Run makes; the
    // autoplay of the windowed game presses its button).
    static RunnerVehicleType OracleChoice(const RunnerControllerManager& race, float probeZ,
                                          const std::vector<GroundSpan>& track, float lookAhead);

    static const char* PolicyName(PlayerPolicy policy);
};
