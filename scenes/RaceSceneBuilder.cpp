/*
 * Assembles the objects of one level's race and fills in the references between them. Build sets
 * the collision rules, builds the track and has WireProps make its enemies and keys react, then
 * sets up the AI manager and last the player with its controller. Both managers are filled while
 * their objects are inactive and switched on only when complete, the AI manager's first. The refs
 * in the returned Built are the caller's way to the finished parts.
 */
#include "scenes/RaceSceneBuilder.h"

#include <algorithm>
#include <string>

#include "essentials/EventTrigger3D.h"
#include "game/race/CameraShake.h"
#include "game/race/EnemyController.h"
#include "game/race/KeyPickup.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "scenes/AiRacerTemplate.h"
#include "scenes/RaceLayers.h"

namespace {

GameObject& Child(const std::string& name, Transform& parent, const glm::vec3& localPosition, bool active = true) {
    GameObject& go = GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(localPosition);
    if (!active) go.SetActive(false);
    return go;
}

// Gives a volume the component whose onTriggerEnter list the handlers go into. A null volume
// throws, so an enemy without an AttackTrigger or a DeathTrigger stops the build.
EventTrigger3D& Trigger(Transform* volume) {
    if (!volume) throw std::logic_error("RaceSceneBuilder: a track prop lacks its trigger volume");
    return volume->gameObject().AddComponent<EventTrigger3D>();
}

}  // namespace

// Odd lanes go to negative x and even lanes to positive x, and the integer division gives both
// lanes of a pair the same distance. With spacing 1.2, lanes 1 to 4 give -1.2, 1.2, -2.4 and 2.4.
float RaceSceneBuilder::LaneX(int lane, float spacing) {
    if (lane == 0) return 0;
    const float side = lane % 2 ? -1.0f : 1.0f;
    return side * spacing * static_cast<float>((lane + 1) / 2);
}

// Adds new components and handlers on each call, so call it once per built track; Build already
// does. Empty entries in the two lists are skipped.
void RaceSceneBuilder::WireProps(const TrackBuilder::Built& track) {
    for (const Ref<GameObject>& object : track.enemies) {
        if (!object) continue;
        Transform& root = object->transform();
        auto& enemy = object->AddComponent<EnemyController>();
        if (Transform* gfx = root.Find("Gfx")) enemy.gfx = gfx->gameObject();
        auto& animator = object->AddComponent<Animator>();
        animator.DeclareTrigger("Death");
        enemy.animator = animator;
        Transform* death = root.Find("DeathTrigger");
        if (death) enemy.death_trigger = death->gameObject().GetComponent<Collider>();
        // The handlers outlive this loop, so they capture a Ref by value and test it on each entry
        // instead of holding on to the local reference.
        Ref<EnemyController> target = enemy;
        const auto& flash = track.flashOnlyEnemies;
        // An enemy listed in flashOnlyEnemies gets the Flash handler in place of the general one,
        // never both.
        if (std::find(flash.begin(), flash.end(), object) != flash.end()) {
            Trigger(root.Find("AttackTrigger")).onTriggerEnter.push_back([target](Collider& other) {
                if (target) target->Flash_PlayerAttackAnimation(other);
            });
        } else {
            Trigger(root.Find("AttackTrigger")).onTriggerEnter.push_back([target](Collider& other) {
                if (target) target->PlayerAttackAnimation(other);
            });
        }
        Trigger(death).onTriggerEnter.push_back([target](Collider& other) {
            if (target) target->EnemyDeathAnimation(other);
        });
    }
    for (const Ref<GameObject>& object : track.keys) {
        if (!object) continue;
        auto& key = object->AddComponent<KeyPickup>();
        if (Transform* gfx = object->transform().Find("Gfx")) key.gfx = gfx->gameObject();
        key.m_collider = object->GetComponent<Collider>();
        Ref<KeyPickup> target = key;
        object->AddComponent<EventTrigger3D>().onTriggerEnter.push_back([target](Collider&) {
            if (target) target->Pick();
        });
    }
}

RaceSceneBuilder::Built RaceSceneBuilder::Build(const ContentLoader::Forms& forms, const TrackDefinition& track,
                                                const Options& options) {
    RaceLayers::ConfigurePhysics();
    Built built;

    GameObject& levels = GameObject::Create("Levels");
    auto& levelManager = levels.AddComponent<LevelManager>();
    built.levelManager = levelManager;
    built.track = TrackBuilder::Build(track, &levels.transform(), false);
    WireProps(built.track);
    // Levels count from 1, so level 3 gives three entries and the track goes into index 2; the
    // entries before it stay default. A level below 1 is treated as 1.
    levelManager.levels.resize(static_cast<size_t>(std::max(options.level, 1)));
    levelManager.levels.back() = {track.name, built.track.root, built.track.finishLine};

    // The AI manager first, so that its entries are shuffled and its slot taken before the race sets up.
    GameObject& aiObject = GameObject::Create("AiManager");
    // Stays inactive until the template and the runner entries are in, so the manager does not
    // start with an empty list.
    aiObject.SetActive(false);
    auto& aiManager = aiObject.AddComponent<RunnerAiManager>();
    aiManager.aiPrefab = AiRacerTemplate::MakeTemplate(forms);
    for (size_t i = 0; i < options.aiRacers.size(); ++i) {
        // Authored spawns are matched by index. With one spawn for three racers, the first uses it
        // and the others take lanes 2 and 3; lane 0 is left to the player.
        const glm::vec3 at = i < options.aiSpawns.size()
                                 ? options.aiSpawns[i]
                                 : glm::vec3(LaneX(static_cast<int>(i) + 1, options.laneSpacing), 0, 0);
        GameObject& point = Child("SpawnPoint" + std::to_string(i + 1), aiObject.transform(), at);
        aiManager.aiRunners.push_back({point.transform(), options.aiRacers[i]});
    }
    aiObject.SetActive(true);
    built.aiManager = aiManager;

    built.player = RacerTemplate::Build(forms, "Player", options.playerStart);
    GameObject& player = *built.player.root;
    // The controller is added while the player is off, so it becomes active only with its
    // references below already set.
    player.SetActive(false);
    auto& c = player.AddComponent<RunnerControllerManager>();
    c.levelManager = levelManager;
    c.runner = built.player.runner;
    c.allRunners = built.player.forms;
    c.playerIcon = Child("PlayerIcon", player.transform(), {0, 2, 0}, false);
    GameObject& shapeShift = Child("ShapeShift", player.transform(), {0, 0.5f, 0});
    auto& shiftAnimator = shapeShift.AddComponent<Animator>();
    shiftAnimator.DeclareTrigger("Change");
    shiftAnimator.SetEnabled(false);
    c.shapeShiftAnimator = shiftAnimator;
    auto& shiftPuff = shapeShift.AddComponent<ParticleEffect>();
    shiftPuff.duration = 0.5f;
    c.shapeShiftPFX = shiftPuff;
    c.speedBoostPfx = Child("SpeedBoostPfx", player.transform(), {0, 0.5f, 0}, false);
    c.trail = Child("Trail", player.transform(), {0, 0.2f, 0}).transform();
    GameObject& camera = Child("RaceCamera", player.transform(), {0, 3, -5});
    camera.transform().SetLocalEulerAngles({15, 0, 0});
    c.runnerCamera = camera.transform();
    c.cameraShake = camera.AddComponent<CameraShake>();
    c.WinConffette_FinishLine = Child("WinConffette_FinishLine", player.transform(), {0, 1, 1}, false);
    // Created without a parent, unlike the finish-line confetti above, so it does not move with
    // the player.
    c.WinConffette = GameObject::Create("WinConffette");
    c.WinConffette->SetActive(false);
    player.SetActive(true);
    built.controller = c;
    return built;
}
