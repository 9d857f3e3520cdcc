#pragma once
// A level's worth of managers for the screens: an in-memory store, the player data, the game-flow
// manager with stand-in gameplay and menu scenes that count their builds, and the race controller with a
// bare runner. Each is made only when a test asks for it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/flow/GameDataHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/Scenes.h"
#include "game/race/Runner.h"
#include "game/race/RunnerControllerManager.h"
#include "game/ui/UIManager.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game/LaunchScope.h"

class ScreensFixture : public ::testing::Test, protected LaunchScope {
protected:
    // The player data as after `displayLevel` − 1 finished races, with `cash` in hand.
    GameDataHandler& Data(int displayLevel, int cash = 1000, int level = 3) {
        auto& data = GameObject::Create("GameData").AddComponent<GameDataHandler>();
        data.StartingCash = cash;
        engine.Step(kFrame);  // first launch: the starting cash and level 1 are stored
        data.SetCurrentLevel(level);
        data.SetDisplayLevelNumber(displayLevel);
        return data;
    }

    GameManager& Flow() {
        engine.RegisterScene(static_cast<int>(Scenes::Gameplay), "Gameplay", [this] { ++gameplayBuilds; });
        engine.RegisterScene(static_cast<int>(Scenes::UI), "UI", [this] { ++uiBuilds; });
        auto& game = GameObject::Create("Game").AddComponent<GameManager>();
        engine.Step(kFrame);
        return game;
    }

    RunnerControllerManager& Race() {
        auto& race = GameObject::Create("Race").AddComponent<RunnerControllerManager>();
        race.runner = GameObject::Create("Player").AddComponent<Runner>();
        engine.Step(kFrame);
        return race;
    }

    static ClipPlayer& Clips(GameObject& object, std::initializer_list<const char*> names) {
        auto& player = object.AddComponent<ClipPlayer>();
        for (const char* name : names) player.AddClip({name, 0.3f});
        return player;
    }

    Engine engine;
    int gameplayBuilds = 0;
    int uiBuilds = 0;
};
