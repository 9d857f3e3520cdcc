/*
 * Loads the gameplay scene for the current mission and feeds the race display. A mission request
 * records the scene and mission in fields, raises the loading overlay if there is one, and loads
 * after its delay. RunnerPlayersSetup later receives the runners' transforms and switches on
 * runner mode, from which point Update reports their progress each frame.
 */
#include "game/flow/GameManager.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <iostream>

#include "essentials/AudioManager.h"
#include "game/flow/GameDataHandler.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/MissionDataManager.h"
#include "game/ui/UIManager.h"
#include "mediation/ads/CustomAdsScript.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"

Ref<GameManager> GameManager::instance;

GameManager::GameManager() {
    // LoadNewScene passes this same string to Invoke, so the two names must change together.
    Operation("LoadNewScene_delayed", [this] { LoadNewScene_delayed(); });
}

void GameManager::Awake() {
    if (!instance) instance = this;
    GameObject::DontDestroyOnLoad(gameObject());
}

void GameManager::Start() {
    // One finger plays the game: a second finger down is ignored.
    Input::current().multiTouchEnabled = false;
    if (AudioManager::Instance) AudioManager::Instance->PlayRandomBgMusic(BgMusicType::Menu);
}

void GameManager::CheckNextInQue() { LoadNextScene_Mission(false); }

void GameManager::LoadNextScene_Mission(bool IsFromSplash) {
    // In test mode any test scene other than Gameplay is refused before a field changes or a load
    // starts.
    if (IsInTestMode && TestSceneToLoad != Scenes::Gameplay) {
        std::cerr << "Invalid Condition" << std::endl;
        return;
    }
    // The level is set first and CurrentMissionSet copied after it. Without a mission manager
    // CurrentMission keeps its earlier value.
    if (MissionDataManager::instance) MissionDataManager::instance->SetCurrentLevel();
    NextSceneToLoad = Scenes::Gameplay;
    if (MissionDataManager::instance) CurrentMission = MissionDataManager::instance->CurrentMissionSet;
    LoadNewScene(true, IsFromSplash);
}

void GameManager::LoadNewScene(bool Value, bool IsFromSplash) {
    // Kept in a field because the delayed call takes no arguments; NextSceneToLoad must likewise
    // be set before this method runs.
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
    // The Single load replaces the loaded scenes, so it has to come before the additive UI load;
    // the other way round the UI scene would be dropped.
    engine.LoadScene(static_cast<int>(NextSceneToLoad), LoadSceneMode::Single);
    if (AddMainMenu) engine.LoadScene(static_cast<int>(Scenes::UI), LoadSceneMode::Additive);
}

void GameManager::RunnerPlayersSetup(Ref<Transform> endPos, Ref<Transform> playerPos,
                                     const std::vector<Ref<Transform>>& aiRunners) {
    // Slot 0 is the player, slots 1 and 2 the first two AI runners. Missing runners get an empty
    // Ref, which also clears what an earlier race left there; further ones are ignored.
    players[0] = playerPos;
    players[1] = aiRunners.size() > 0 ? aiRunners[0] : Ref<Transform>();
    players[2] = aiRunners.size() > 1 ? aiRunners[1] : Ref<Transform>();
    // Straight-line distance from where the player stands at this call, so it spans the whole
    // track only if the player has not moved yet.
    TotalGroundLength = glm::distance(playerPos->position(), endPos->position());
    if (UIManager::Instance && GameDataHandler::instance) {
        GameDataHandler& data = *GameDataHandler::instance;
        UIManager::Instance->SetupLevelUI(data.DisplayLevelNumber(), TotalGroundLength);
        // The upgrade buttons show only above the remote "UpgradeShowLevel"; without the ads facade they
        // always show.
        int64_t upgradeShowLevel = 0;
        if (CustomAdsScript::Instance)
            upgradeShowLevel = CustomAdsScript::GetRemoteValue(CustomAdsScript::UpgradeBtnsShowLevel).LongValue();
        // The comparison is strict: with a remote value of 3, level 3 hides the buttons and level
        // 4 shows them. Past the authored levels, GetCurrentLevel may draw the random level here.
        UIManager::Instance->ShowUpgradesBase(upgradeShowLevel < data.GetCurrentLevel());
    }
    IsInRunnerMode = true;
}

const std::vector<RunnerGroundType>& GameManager::GetAnimalDataScriptablesBestFor(RunnerVehicleType animalTypeX) const {
    // Static, so the reference returned when no entry matches outlives the call.
    static const std::vector<RunnerGroundType> none;
    for (const auto& animal : AllAnimals)
        if (animal && animal->TypeIs == animalTypeX) return animal->BestFor;
    return none;
}

void GameManager::Update() {
    if (!IsInRunnerMode || !UIManager::Instance) return;
    for (int i = 0; i < static_cast<int>(players.size()); ++i)
        if (players[static_cast<size_t>(i)])
            UIManager::Instance->PlayerProgress(i, players[static_cast<size_t>(i)]->position().z);
}
