#pragma once
// A small race put together by hand, the way the scene builder wires one: the persistent managers on an
// in-memory store, hero forms, a flat track of ground patches with a finish line, the player's racer with
// its race controller, and AI racers spawned from a template. Each piece can be used on its own.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/GameDataHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/race/CameraShake.h"
#include "game/race/RoadBlockRemoveScript.h"
#include "game/race/Runner.h"
#include "game/race/RunnerAi.h"
#include "game/race/RunnerAiManager.h"
#include "game/race/RunnerControllerManager.h"
#include "game/race/RunnerGroundTriggerChecker.h"
#include "game/race/RunnerVehicleData.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/MemoryPreferenceStore.h"

namespace rig {

constexpr int GroundLayer = 8;
constexpr int PatchLayer = 9;
constexpr int RacerLayer = 10;

struct FormOutline {
    RunnerVehicleType type = RunnerVehicleType::_Miles;
    float road = 2;
    float water = 1;
    float sand = 1;
    std::vector<RunnerGroundType> best;
    std::vector<RunnerGroundType> canNotPass;
    float iconHeight = 2;
};

inline std::shared_ptr<RunnerVehicleDataScriptable> FormData(const FormOutline& form) {
    auto data = std::make_shared<RunnerVehicleDataScriptable>();
    data->TypeIs = form.type;
    data->BestFor = form.best;
    data->canNotPass = form.canNotPass;
    RunnerMoveSpeedInfo& s = data->MoveSpeed;
    s.Road = s.UpwardsSlope = s.DownwardsSlope = s.Snow = s.BridgeTree = s.LogToGoUnder = s.WoodBlocksToBreak =
        form.road;
    s.Water = form.water;
    s.Sand = form.sand;
    s.RockClimbWall = form.road;
    data->DropFallSpeed = 1000;
    data->iconHeight = form.iconHeight;
    return data;
}

// One form's model under a racer: inactive, with its animation controller.
inline RunnerVehicleData& AddForm(Transform& racer, std::shared_ptr<const RunnerVehicleDataScriptable> data) {
    GameObject& model = GameObject::Create(std::string(RunnerVehicleTypeName(data->TypeIs)), &racer);
    model.SetActive(false);
    Animator& animator = model.AddComponent<Animator>();
    for (const char* flag : {"Run", "Climb", "Fly", "Swim"}) animator.DeclareBool(flag);
    RunnerVehicleData& form = model.AddComponent<RunnerVehicleData>();
    form.DataToUse = std::move(data);
    form.CharacterAnimator = animator;
    return form;
}

// A racer's body: a capsule-free sphere body on the racer layer, the ground check at its feet and the
// probe just ahead of them. Without physics the body parts are left out and the racer only holds its forms.
struct RacerBody {
    GameObject* root = nullptr;
    Runner* runner = nullptr;
    RunnerGroundTriggerChecker* probe = nullptr;
};

inline RacerBody MakeRacerBody(const std::string& name, glm::vec3 at, bool physics) {
    RacerBody body;
    body.root = &GameObject::Create(name);
    body.root->transform().SetPosition(at);
    body.runner = &body.root->AddComponent<Runner>();
    // Without physics the body is kinematic: the runner's velocity does not move it.
    auto& rb = body.root->AddComponent<Rigidbody>();
    rb.SetKinematic(!physics);
    rb.useGravity = false;
    rb.SetConstraints(FreezeRotation | FreezePositionX);
    body.runner->runnerMover = rb;
    GameObject& feet = GameObject::Create("GroundCheck", &body.root->transform());
    body.runner->groundCheck = feet.transform();
    if (physics) {
        body.root->SetLayer(RacerLayer);
        auto& shape = body.root->AddComponent<SphereCollider>();
        shape.radius = 0.3f;
        shape.center = {0, 0.3f, 0};
        body.runner->groundCheckLayers = Physics::LayerMask(GroundLayer);
        GameObject& probeObject = GameObject::Create("Probe", &body.root->transform());
        probeObject.transform().SetLocalPosition({0, 0.15f, 0.2f});
        body.probe = &probeObject.AddComponent<RunnerGroundTriggerChecker>();
        body.probe->GroundPatchCheckLayers = Physics::LayerMask(PatchLayer);
    }
    return body;
}

// A flat track: one floor from behind the start to past the finish, a tagged volume per patch and the
// finish line at the end of the last patch.
struct Track {
    struct Patch {
        RunnerGroundType ground;
        float length;
    };
    GameObject* root = nullptr;
    Transform* finishLine = nullptr;
    float length = 0;
};

inline Track MakeTrack(const std::vector<Track::Patch>& patches) {
    Track track;
    track.root = &GameObject::Create("Track");
    for (const auto& p : patches) track.length += p.length;
    GameObject& floor = GameObject::Create("Floor", &track.root->transform());
    floor.SetLayer(GroundLayer);
    floor.transform().SetPosition({0, -0.5f, (track.length - 5) / 2});
    floor.AddComponent<BoxCollider>().size = {10, 1, track.length + 15};
    float z = 0;
    for (const auto& p : patches) {
        GameObject& volume = GameObject::Create(std::string(RunnerGroundTypeName(p.ground)), &track.root->transform());
        volume.SetLayer(PatchLayer);
        volume.tag = std::string(RunnerGroundTypeName(p.ground));
        volume.transform().SetPosition({0, 0.5f, z + p.length / 2});
        auto& box = volume.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {10, 1, p.length};
        z += p.length;
    }
    GameObject& finish = GameObject::Create("FinishLine", &track.root->transform());
    finish.SetLayer(PatchLayer);
    finish.tag = std::string(FinishTag);
    finish.transform().SetPosition({0, 0.5f, track.length});
    auto& line = finish.AddComponent<BoxCollider>();
    line.isTrigger = true;
    line.size = {10, 1, 0.1f};
    track.finishLine = &finish.transform();
    return track;
}

// The persistent managers of the start-up scene, on an in-memory store that is the current store for
// as long as this lives. `level` is the level being played, `displayLevel` the count shown to the player.
struct Managers {
    MemoryPreferenceStore store;
    GameDataHandler* data = nullptr;
    GameManager* game = nullptr;

    Managers(int level, int displayLevel, std::vector<RunnerVehicleType> mission,
             const std::vector<std::shared_ptr<RunnerVehicleDataScriptable>>& forms, int cash = 1000) {
        PreferenceStore::SetCurrent(&store);
        store.SetInt(GameDataHandler::ini_system_values, 1);
        store.SetInt(GameDataHandler::LevelNumber, level);
        store.SetInt(GameDataHandler::CashValue, cash);
        store.SetInt("DisplayLevelNumber", displayLevel);
        GameObject& object = GameObject::Create("Managers");
        data = &object.AddComponent<GameDataHandler>();
        data->CurrentLevelNumber = level;
        game = &object.AddComponent<GameManager>();
        game->AllAnimals = forms;
        game->CurrentMission = std::make_shared<MissionDataScriptable>();
        game->CurrentMission->animalsToUse = std::move(mission);
    }
    ~Managers() { PreferenceStore::SetCurrent(nullptr); }
    Managers(const Managers&) = delete;
    Managers& operator=(const Managers&) = delete;
};

// What the scene gives the race controller besides its racer: the marker icon, the form-change animator
// and puff, the boost effect and trail, the race camera with its shake, and the confetti. No form buttons.
inline void AddControllerParts(RunnerControllerManager& c) {
    Transform& root = c.transform();
    auto child = [&root](const char* name, bool active) -> GameObject& {
        GameObject& go = GameObject::Create(name, &root);
        go.SetActive(active);
        return go;
    };
    c.playerIcon = child("PlayerIcon", false);
    GameObject& shift = child("ShapeShift", true);
    auto& animator = shift.AddComponent<Animator>();
    animator.DeclareTrigger("Change");
    animator.SetEnabled(false);
    c.shapeShiftAnimator = animator;
    c.shapeShiftPFX = shift.AddComponent<ParticleEffect>();
    c.speedBoostPfx = child("SpeedBoostPfx", false);
    c.trail = child("Trail", true).transform();
    GameObject& camera = child("RaceCamera", true);
    c.runnerCamera = camera.transform();
    c.cameraShake = camera.AddComponent<CameraShake>();
    c.WinConffette_FinishLine = child("WinConffette_FinishLine", false);
    c.WinConffette = GameObject::Create("WinConffette");
    c.WinConffette->SetActive(false);
}

// A wood-block barrier with its trigger, wall and burst effect, and no breakaway blocks.
inline RoadBlockRemoveScript& MakeBarrier(const std::string& name = "Barrier") {
    GameObject& barrier = GameObject::Create(name);
    auto& block = barrier.AddComponent<RoadBlockRemoveScript>();
    auto& trigger = barrier.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    block.m_trigger = trigger;
    block.m_collider = GameObject::Create("Wall", &barrier.transform()).AddComponent<BoxCollider>();
    block.pfx = barrier.AddComponent<ParticleEffect>();
    return block;
}

// The AI racer's form-change animator and puff, as the template gives them.
inline void AddAiParts(RunnerAi& ai) {
    GameObject& change = GameObject::Create("ChangeAnimator", &ai.transform());
    change.AddComponent<Animator>().DeclareTrigger("Change");
    ai.ChangeAnimator = *change.GetComponent<Animator>();
    GameObject& puff = GameObject::Create("ChangePuff", &ai.transform());
    puff.SetActive(false);
    ai.ChangePuffObject = puff;
}

// The player's racer with its forms and its race controller (created inactive so its fields are set
// before it wakes, as a scene loads it). Activate() wakes it; its set-up runs in the next frame.
struct Player {
    RacerBody body;
    RunnerControllerManager* controller = nullptr;
    std::vector<RunnerVehicleData*> forms;  // in the order of the data given, _Miles first

    void Activate() { body.root->SetActive(true); }
    RunnerVehicleData* Form(RunnerVehicleType type) const {
        for (auto* f : forms)
            if (f->TypeIs() == type) return f;
        return nullptr;
    }
};

inline Player MakePlayer(const std::vector<std::shared_ptr<RunnerVehicleDataScriptable>>& forms, bool physics,
                         LevelManager* levelManager = nullptr) {
    Player player;
    player.body = MakeRacerBody("Player", {0, 0, 0}, physics);
    player.body.root->SetActive(false);
    for (const auto& data : forms) player.forms.push_back(&AddForm(player.body.root->transform(), data));
    auto& c = player.body.root->AddComponent<RunnerControllerManager>();
    c.runner = *player.body.runner;
    for (auto* f : player.forms) c.allRunners.emplace_back(*f);
    if (levelManager) c.levelManager = *levelManager;
    AddControllerParts(c);
    player.controller = &c;
    return player;
}

// An AI racer template in the shape the AI manager spawns: the brain on the root, one model per form.
inline Template AiTemplate(const std::vector<std::shared_ptr<RunnerVehicleDataScriptable>>& forms, bool physics) {
    return Template("AiRacer", [forms, physics]() -> GameObject& {
        RacerBody body = MakeRacerBody("AiRacer", {0, 0, 0}, physics);
        body.root->SetActive(false);
        auto& ai = body.root->AddComponent<RunnerAi>();
        ai.runner = *body.runner;
        for (const auto& data : forms) {
            RunnerVehicleData& form = AddForm(body.root->transform(), data);
            ai.allAnimals.emplace_back(form);
            if (data->TypeIs == RunnerVehicleType::_Miles) ai.miles = form;
        }
        AddAiParts(ai);
        if (body.probe) body.probe->runnerAiScript = ai;
        body.root->SetActive(true);
        return *body.root;
    });
}

// The AI manager with one entry per spawn point, created inactive; Activate() shuffles the entries.
struct AiManager {
    GameObject* object = nullptr;
    RunnerAiManager* manager = nullptr;
    void Activate() { object->SetActive(true); }
};

inline AiManager MakeAiManager(Template aiTemplate, const std::vector<glm::vec3>& spawnPoints,
                               const std::vector<RunnerAiManager::RunnerAiData::AiLevelSetting>& delays) {
    AiManager ai;
    ai.object = &GameObject::Create("AiManager");
    ai.object->SetActive(false);
    ai.manager = &ai.object->AddComponent<RunnerAiManager>();
    ai.manager->aiPrefab = std::move(aiTemplate);
    for (size_t i = 0; i < spawnPoints.size(); ++i) {
        GameObject& point = GameObject::Create("Spawn" + std::to_string(i), &ai.object->transform());
        point.transform().SetPosition(spawnPoints[i]);
        ai.manager->aiRunners.push_back({point.transform(), delays[i]});
    }
    return ai;
}

}  // namespace rig

namespace rig {

// A whole race on a flat track with physics: the managers, the track as level `level`, the player and
// the AI racers in lanes beside the player. Built inactive where a scene would wake it; Run() of the
// simulator does the set-up frame.
struct Race {
    std::optional<Managers> managers;
    Track track;
    LevelManager* levelManager = nullptr;
    AiManager ai;
    Player player;

    Race(const std::vector<Track::Patch>& patches, std::vector<RunnerVehicleType> mission,
         const std::vector<std::shared_ptr<RunnerVehicleDataScriptable>>& forms,
         const std::vector<RunnerAiManager::RunnerAiData::AiLevelSetting>& aiDelays, int displayLevel = 7) {
        Physics::IgnoreLayerCollision(RacerLayer, RacerLayer);
        managers.emplace(1, displayLevel, std::move(mission), forms);
        track = MakeTrack(patches);
        track.root->SetActive(false);
        GameObject& levels = GameObject::Create("Levels");
        levelManager = &levels.AddComponent<LevelManager>();
        levelManager->levels.push_back({"test", *track.root, *track.finishLine});
        std::vector<glm::vec3> lanes;
        for (size_t i = 0; i < aiDelays.size(); ++i) lanes.push_back({-1.5f * static_cast<float>(i + 1), 0, 0});
        ai = MakeAiManager(AiTemplate(forms, true), lanes, aiDelays);
        ai.Activate();
        player = MakePlayer(forms, true, levelManager);
        player.Activate();
    }
};

}  // namespace rig
