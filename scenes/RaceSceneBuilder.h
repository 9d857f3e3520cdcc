#pragma once
// RaceSceneBuilder: puts together the race side of the gameplay scene for one level, wired the way the
// race expects it:
//
//   Levels            LevelManager; its entry for the level holds the built track (inactive until the
//                     race controller enables it) and the track's finish line
//     <track>         TrackBuilder's track, with its props made live: each enemy gets an EnemyController
//                     (an Animator with the trigger "Death"), its AttackTrigger and DeathTrigger an
//                     EventTrigger3D each; each key a KeyPickup and an EventTrigger3D
//   Player            RacerTemplate's racer with the RunnerControllerManager on its root, and under it the
//                     marker icon, the form-change animator and puff, the boost effect and trail, and the
//                     race camera with its CameraShake
//   WinConffette      the confetti of the race's end (inactive)
//   AiManager         RunnerAiManager spawning AiRacerTemplate racers at one spawn point per AI racer
//                     (authored, or in lanes beside the player's at the start line)
//
// The persistent managers (GameManager with the forms and the current mission, GameDataHandler on a
// preference store) are the caller's; the race sets itself up in the first frame after this.

#include <vector>

#include <glm/glm.hpp>

#include "game/flow/LevelManager.h"
#include "game/race/RunnerAiManager.h"
#include "game/race/RunnerControllerManager.h"
#include "scenes/ContentLoader.h"
#include "scenes/RacerTemplate.h"
#include "scenes/TrackBuilder.h"
#include "scenes/TrackDefinition.h"

class RaceSceneBuilder {
public:
    using ThinkDelays = RunnerAiManager::RunnerAiData::AiLevelSetting;

    struct Options {
        int level = 1;  // the track goes to this level's entry of the level manager
        // One entry per AI racer: its think delays (seconds of real time) at each difficulty.
        std::vector<ThinkDelays> aiRacers = {{1.5f, 0.9f, 0.45f}, {1.7f, 1.0f, 0.55f}, {1.9f, 1.1f, 0.65f}};
        // Where the racers start, on the floor. An AI racer without an entry here takes lane i + 1
        // (LaneX) at the start line.
        glm::vec3 playerStart{0};
        std::vector<glm::vec3> aiSpawns;
        float laneSpacing = 1.2f;  // across the track between neighbouring lanes
    };

    struct Built {
        Ref<LevelManager> levelManager;
        TrackBuilder::Built track;
        RacerTemplate::Parts player;
        Ref<RunnerControllerManager> controller;
        Ref<RunnerAiManager> aiManager;
    };

    static Built Build(const ContentLoader::Forms& forms, const TrackDefinition& track, const Options& options);

    // Makes the track's enemies and keys react to racers.
    static void WireProps(const TrackBuilder::Built& track);

    // The x of lane i: the player's is 0, the others alternate to its left and right, further out.
    static float LaneX(int lane, float spacing);
};
