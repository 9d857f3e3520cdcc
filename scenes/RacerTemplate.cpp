/*
 * Assembles a racer as a tree of game objects and hands back references to its pieces, so a caller
 * can add what differs between racers. Build makes the root inactive, attaches the physics, ground
 * sensing and runner, hangs one model per form asset under it, and activates the root last.
 * MakeTemplate wraps the same steps for repeated spawning.
 */
#include "scenes/RacerTemplate.h"

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/anim/SkinnedMesh.h"
#include "scenes/RaceLayers.h"

namespace {

// Puts the new object on the racer layer itself, so each caller need not set it.
GameObject& Child(const std::string& name, Transform& parent, const glm::vec3& localPosition, bool active = true) {
    GameObject& go = GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(localPosition);
    go.SetLayer(RaceLayers::Racer);
    if (!active) go.SetActive(false);
    return go;
}

RunnerVehicleData& BuildForm(Transform& root, const std::shared_ptr<RunnerVehicleDataScriptable>& data) {
    const RunnerVehicleType type = data->TypeIs;
    GameObject& model = Child(std::string(RunnerVehicleTypeName(type)), root, glm::vec3(0));
    auto& animator = model.AddComponent<Animator>();
    // The animator's flags are declared before the form is given the animator.
    for (const char* flag : {"Run", "Climb", "Fly", "Swim"}) animator.DeclareBool(flag);
    auto& form = model.AddComponent<RunnerVehicleData>();
    form.DataToUse = data;
    form.CharacterAnimator = &animator;

    // Starts inactive; since the effect plays on enable and loops, activating this object is
    // enough to start it.
    GameObject& pfx = Child("RunnerPFX", model.transform(), glm::vec3(0, 0.2f, -0.3f), false);
    auto& effect = pfx.AddComponent<ParticleEffect>();
    effect.loop = true;
    effect.playOnEnable = true;
    form.runnerPFX = &pfx;
    form.runnerSFX = &Child("RunnerSFX", model.transform(), glm::vec3(0), false);
    // The flyer never swims, so it has no fish.
    if (type != RunnerVehicleType::Shazam)
        form.fish = &Child("Fish", model.transform(), glm::vec3(0, 0.3f, 0.6f), false);
    if (type == RunnerVehicleType::Batman) {
        GameObject& cape = Child("Cape", model.transform(), glm::vec3(0, 0.8f, -0.2f));
        form.cape = &cape.AddComponent<SkinnedMesh>(1);
    }
    // Each other form stays hidden, so a racer built without a _Miles asset starts with no form
    // showing.
    model.SetActive(type == RunnerVehicleType::_Miles);
    return form;
}

}  // namespace

Ref<RunnerVehicleData> RacerTemplate::Parts::Form(RunnerVehicleType type) const {
    // Skips empty references and forms without data before reading the type, and stops at the
    // first match.
    for (const Ref<RunnerVehicleData>& form : forms)
        if (form && form->DataToUse && form->DataToUse->TypeIs == type) return form;
    return {};
}

RacerTemplate::Parts RacerTemplate::Build(const ContentLoader::Forms& forms, const std::string& name,
                                          const glm::vec3& position, Transform* parent) {
    Parts parts;
    GameObject& root = GameObject::Create(name, parent);
    // Put together inactive, so the body enters the world complete and in place.
    root.SetActive(false);
    // The root is not made through Child, so its layer is set here.
    root.SetLayer(RaceLayers::Racer);
    root.transform().SetLocalPosition(position);
    parts.root = &root;

    auto& collider = root.AddComponent<CapsuleCollider>();
    collider.radius = BodyRadius;
    collider.height = BodyHeight;
    // Half the height up, 0.5 for a height of 1, so that the capsule stands on the root's origin
    // at the feet.
    collider.center = glm::vec3(0, BodyHeight / 2, 0);
    // The runner sets the speed every step; friction with the floor would only eat into it.
    collider.friction = 0;
    parts.collider = &collider;
    // The runner alone decides how the racer moves, falling included.
    auto& body = root.AddComponent<Rigidbody>();
    body.useGravity = false;
    // Contacts can neither tip the racer over nor push it sideways along X.
    body.SetConstraints(FreezeRotation | FreezePositionX);
    parts.body = &body;

    GameObject& check = Child("GroundCheck", root.transform(), GroundCheckPoint);
    parts.groundCheck = &check.transform();
    GameObject& probeObject = Child("GroundProbe", root.transform(), ProbePoint);
    auto& probe = probeObject.AddComponent<RunnerGroundTriggerChecker>();
    probe.GroundPatchCheckLayers = RaceLayers::GroundPatchMask();
    parts.probe = &probe;

    auto& runner = root.AddComponent<Runner>();
    runner.runnerMover = &body;
    runner.groundCheck = &check.transform();
    runner.groundCheckLayers = RaceLayers::GroundMask();
    parts.runner = &runner;

    // Empty assets are skipped, so parts.forms can be shorter than the asset list; look forms up
    // by type, not by asset index.
    for (const auto& data : forms)
        if (data) parts.forms.push_back(&BuildForm(root.transform(), data));

    root.SetActive(true);
    return parts;
}

Template RacerTemplate::MakeTemplate(const ContentLoader::Forms& forms, const std::string& name) {
    // Captures copies of the assets and the name, so the template does not depend on the caller's
    // arguments still existing.
    return Template(name, [forms, name]() -> GameObject& { return *Build(forms, name).root; });
}
