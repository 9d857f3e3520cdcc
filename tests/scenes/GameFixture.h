#pragma once
// The whole game on the manual clock: the three scenes registered from content, a preference store in
// memory that outlives the engine, and the steps a player takes through the screens, each a pointer
// press on a widget found by its object path.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/flow/GameDataHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Scenes.h"
#include "game/race/RunnerControllerManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/VehicleButtonData.h"
#include "platform/engine/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "scenes/ContentLoader.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelContent.h"
#include "tests/TodaysRewardTaken.h"
#include "tests/game/LaunchScope.h"

// The authored levels, read once for all tests.
inline const LevelContent& AuthoredLevels() {
    static const LevelContent content = LevelContent::Load();
    return content;
}

class GameFixture : public ::testing::Test, protected LaunchScope {
protected:
    GameFixture() { TakeTodaysDailyReward(*store); }

    // Registers the scenes and loads the start-up scene; returns once a race is set up under the menu.
    void Boot(const LevelContent& content) {
        RegisterGameScenes(engine, content);
        engine.LoadScene(static_cast<int>(Scenes::Splash));
        ASSERT_TRUE(RaceSetUp({}, 30)) << "no race was set up after the start-up sequence";
    }

    // Steps until the race of `previous` is gone and a new race is set up with the menu on top.
    bool RaceSetUp(const Ref<RunnerControllerManager>& previous, double seconds) {
        return engine.RunUntil(
            [&] {
                auto race = RunnerControllerManager::Instance;
                return !previous && race && race->currentRunner && UIManager::Instance &&
                       engine.IsSceneLoaded(static_cast<int>(Scenes::UI));
            },
            seconds, kFrame);
    }

    GameObject& Object(const std::string& path) {
        GameObject* object = engine.FindObject(path);
        if (!object) throw std::runtime_error("no object at " + path);
        return *object;
    }
    bool Active(const std::string& path) {
        GameObject* object = engine.FindObject(path);
        return object && object->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) { return Object(path).GetComponent<Text>()->text; }

    // A press and release on the widget, as a finger would make it; false when it does not reach it.
    bool Press(const std::string& path) {
        GameObject* object = engine.FindObject(path);
        if (!object || !object->activeInHierarchy()) return false;
        return EventSystem::current().Press(*object);
    }
    // Steps until the widget at `path` is shown, then presses it.
    void PressWhenShown(const std::string& path, double seconds) {
        ASSERT_TRUE(engine.RunUntil([&] { return Active(path); }, seconds, kFrame)) << path << " never showed";
        ASSERT_TRUE(Press(path)) << "the press did not reach " << path;
    }

    static std::string FormButton(int index) {
        return "Gameplay Canvas/FormButtons/FormButton" + std::to_string(index + 1);
    }
    int GetInt(const std::string& key, int fallback = 0) { return store->GetInt(key, fallback); }

    Engine engine;
};
