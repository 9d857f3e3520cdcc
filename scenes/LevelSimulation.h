#pragma once
// LevelSimulation: plays one level headless, in an engine of its own on the manual clock, on a
// preference store in memory: the persistent managers, the race scene of RaceSceneBuilder for the
// level's mission and track, and the RaceSimulator with the chosen player policy. The level checker runs
// each level this way (the oracle must beat the hard AI, the player who never switches must not), and
// so does the headless autoplay.
//
//   LevelSimulation::Options options;
//   options.level = 5;
//   options.difficulty = AiLevel::hard;
//   options.race.policy = RaceSimulator::PlayerPolicy::Oracle;
//   RaceSimulator::Result result = LevelSimulation::Run(forms, *missions[4], track, options);
//   bool ok = result.PlayerWon();

#include <vector>

#include "game/race/AiLevel.h"
#include "game/race/MissionDataScriptable.h"
#include "game/race/RaceSimulator.h"
#include "scenes/ContentLoader.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/TrackDefinition.h"

class LevelSimulation {
public:
    struct Options {
        int level = 3;  // the level played (1 and 2 are tutorial levels)
        AiLevel difficulty = AiLevel::hard;
        RaceSimulator::Options race;      // the policy and the run's limits; the oracle is given the track
        RaceSceneBuilder::Options scene;  // the AI racers; its level is the one above
        int startingCash = 0;
        uint64_t randomSeed = 12345;  // the engine's shared random source (the AI's random choices)
    };

    // Throws std::logic_error when an engine is already running.
    static RaceSimulator::Result Run(const ContentLoader::Forms& forms, const MissionDataScriptable& mission,
                                     const TrackDefinition& track, const Options& options);

    // What Run plays on, built into the running engine on the current preference store: the persistent
    // managers (as a first launch on options.level, with the display level of the difficulty) and the race
    // scene. RaceSimulator::Run then plays it.
    static RaceSceneBuilder::Built Build(const ContentLoader::Forms& forms, const MissionDataScriptable& mission,
                                         const TrackDefinition& track, const Options& options);

    // The track's patches as the oracle knows them.
    static std::vector<RaceSimulator::GroundSpan> GroundSpans(const TrackDefinition& track);
    // A display level count at which the race controller picks that difficulty.
    static int DisplayLevelFor(AiLevel difficulty);
};
