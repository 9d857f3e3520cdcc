#include "game/flow/GameManager.h"

#include <glm/glm.hpp>
#include <iostream>

#include "game/flow/GameDataHandler.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/MissionDataManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

Ref<GameManager> GameManager::instance;

GameManager::GameManager() { Operation("LoadNewScene_delayed", [this] { LoadNewScene_delayed(); }); }

void GameManager::Awake() {
    if (!instance) instance = this;
    GameObject::DontDestroyOnLoad(gameObject());
}

void GameManager::Start() {
    // Multi-touch input goes off and the menu background music starts here, once the input and audio
    // managers are part of the game.
}

void GameManager::CheckNextInQue() { LoadNextScene_Mission(false); }

void GameManager::LoadNextScene_Mission(bool IsFromSplash) {
    if (IsInTestMode && TestSceneToLoad != Scenes::Gameplay) {
        std::cerr << "Invalid Condition" << std::endl;
        return;
    }
    if (MissionDataManager::instance) MissionDataManager::instance->SetCurrentLevel();
    NextSceneToLoad = Scenes::Gameplay;
    if (MissionDataManager::instance) CurrentMission = MissionDataManager::instance->CurrentMissionSet;
    LoadNewScene(true, IsFromSplash);
}

void GameManager::LoadNewScene(bool Value, bool IsFromSplash) {
    AddMainMenu = Value;
    if (IsFromSplash) {
        LoadNewScene_delayed();
        return;
    }
    // Without an overlay there is nothing to wait for: the load comes with the next frame.
    float delay = 0;
    if (LoadingScreen::Instance) {
        LoadingScreen::Instance->StartLoading();
        delay = LoadingScreen::Instance->loadingTime;
    }
    Invoke("LoadNewScene_delayed", delay);
}

void GameManager::LoadNewScene_delayed() {
    Engine& engine = Engine::current();
    engine.LoadScene(static_cast<int>(NextSceneToLoad), LoadSceneMode::Single);
    if (AddMainMenu) engine.LoadScene(static_cast<int>(Scenes::UI), LoadSceneMode::Additive);
}

void GameManager::RunnerPlayersSetup(Ref<Transform> endPos, Ref<Transform> playerPos,
                                     const std::vector<Ref<Transform>>& aiRunners) {
    players[0] = playerPos;
    players[1] = aiRunners.size() > 0 ? aiRunners[0] : Ref<Transform>();
    players[2] = aiRunners.size() > 1 ? aiRunners[1] : Ref<Transform>();
    TotalGroundLength = glm::distance(playerPos->position(), endPos->position());
    // The menu UI gets the level number and track length here, and the upgrade buttons are shown only
    // above the remote "UpgradeShowLevel", once the UI and the ads facade are part of the game.
    IsInRunnerMode = true;
}

const std::vector<RunnerGroundType>& GameManager::GetAnimalDataScriptablesBestFor(RunnerVehicleType animalTypeX) const {
    static const std::vector<RunnerGroundType> none;
    for (const auto& animal : AllAnimals)
        if (animal && animal->TypeIs == animalTypeX) return animal->BestFor;
    return none;
}

void GameManager::Update() {
    // Each frame in runner mode the UI's progress bar gets the z of each tracked racer, once the UI is
    // part of the game.
}
