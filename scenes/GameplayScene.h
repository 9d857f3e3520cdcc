#pragma once
// GameplayScene: the race scene (Gameplay, rebuilt by every level load). The race controller sets the
// level up in the scene's first frame: it enables the current level's track, fills the form buttons of
// the mission, spawns the AI racers and registers every racer with the game flow.
//
//   Levels                          LevelManager; "Track <name>" of the first level and of the level to
//                                   play, in level order, all inactive (each is dressed the first time it
//                                   is shown); the other levels' tracks are built when enabled
//   AiManager                       RunnerAiManager: the AI template and one SpawnPoint per AI entry of
//                                   content/race.json, with its think delays
//   Player                          the player's racer with the RunnerControllerManager, its forms, the
//                                   marker (PlayerIcon), the form-change animator and puff (ShapeShift),
//                                   the boost effect and trail, and the race camera (RaceCamera: Camera
//                                   and CameraShake) with the end-of-race confetti under it
//   Player/DroneTarget              where the drones fly, above and behind the racer
//   Drone 1 ... Drone N             the drones of content/ui/meta.json (DroneFollow), shown by the race
//                                   controller
//   Directional Light
//   Gameplay Canvas/FormButtons     VehicleButtonsBase, shown by Play
//   Gameplay Canvas/FormButtons/FormButton1 ... FormButton4
//                                   the form buttons (Button and VehicleButtonData), in button order

#include "scenes/LevelContent.h"
#include "scenes/ScreenContent.h"

class RunnerControllerManager;

class GameplayScene {
public:
    static constexpr int FormButtonSlots = 4;

    static RunnerControllerManager& Build(const LevelContent& content, const ScreenContent& screens);
};
