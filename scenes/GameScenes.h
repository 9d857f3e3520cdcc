#pragma once
// GameScenes: registers the game's three scenes with the engine, each built from the authored content:
// Splash (0, SplashScene), UI (1, UiScene) and Gameplay (2, GameplayScene). Loading Splash starts the
// game: it enters the stored level after its start-up sequence.
//
//   LevelContent levels = LevelContent::Load();
//   RegisterGameScenes(engine, levels);
//   engine.LoadScene(static_cast<int>(Scenes::Splash));
//
// The content is copied, so it need not outlive the call. The player's progress is read from and written
// to the current PreferenceStore, which must be set before the first frame.
//
// Once a scene is assembled its wiring is checked (SceneWiring): a component whose authored reference
// is missing stops the load with a WiringError naming the scene, the object and the field.

#include <functional>

#include "game/flow/Scenes.h"
#include "platform/engine/Engine.h"
#include "scenes/LevelContent.h"
#include "scenes/ScreenContent.h"

// With the screens' values read from the default content folder (content/ui/screens.json).
void RegisterGameScenes(Engine& engine, const LevelContent& content);
// `assembled`, when given, runs after each scene is built and before its wiring is checked: a tool or a
// test that changes a scene as built.
void RegisterGameScenes(Engine& engine, const LevelContent& content, const ScreenContent& screens,
                        std::function<void(Scenes)> assembled = {});
