#pragma once
// RacerLook: what the racers look like. Every form under a racer becomes a small figure of primitives in
// its palette's colours (FormPalette), posed by FigurePose from its animation controller; the swimmers'
// fish, the glider's cape and each form's fast-running effect get their models too. The player's racer
// also gets its marker and halo (drawn over the scene), the no-entry sign of StuckCue, the form-change
// puff, the boost glow and trail and the confetti; an AI racer its change puff. The drones that follow the player are built here as well.

#include <string>

#include <glm/glm.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/render/PrimitiveMesh.h"

class RunnerAi;
class RunnerControllerManager;
class RunnerVehicleData;

class RacerLook {
public:
    // The colour of the player's marker over their head and of the halo at their feet: nothing else in
    // the race wears it, and both are drawn over the scene, so water, the log or a wall never hide them.
    static constexpr glm::vec3 MarkerColour{1.0f, 0.18f, 0.78f};

    // Gives every form component under `racer` (active or not) its figure; none in an engine that nothing
    // draws (Engine::drawn).
    static void Dress(GameObject& racer);
    static void DressForm(RunnerVehicleData& form);
    static void DressPlayer(RunnerControllerManager& controller);
    static void DressAi(RunnerAi& ai);
    // A template that builds what `inner` builds and dresses it as an AI racer.
    static Template DressedAi(Template inner);

    // A drone in `color`, following `target` (inactive until the race controller shows it).
    static GameObject& BuildDrone(const std::string& name, glm::vec4 color, Transform& target);

    // One mesh of a model: a primitive under `parent`, at `at`, scaled by `scale`, turned by `euler`.
    static GameObject& Part(const std::string& name, Transform& parent, PrimitiveType shape, glm::vec3 at,
                            glm::vec3 scale, glm::vec4 color, glm::vec3 euler = glm::vec3(0));
};
