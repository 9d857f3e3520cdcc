/*
 * Moves an object each drawn frame by up to three independent motions: the spin adds this frame's
 * delta to the current rotation, while the bob and the drift are worked out afresh from the clock.
 */
#include "scenes/LookMotion.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"

void LookMotion::Start() { home_ = transform().localPosition(); }

void LookMotion::Update() {
    if (!Engine::current().drawn()) return;  // motions nobody sees
    const float dt = Time::deltaTime();
    const double t = Time::time();
    if (spin != glm::vec3(0)) {
        transform().SetLocalRotation(transform().localRotation() * Transform::QuatFromEuler(spin * dt));
    }
    if (bobHeight != 0) {
        const double turns = t * bobSpeed + bobPhase;
        const float y = bobHeight * static_cast<float>(std::sin(2 * glm::pi<double>() * turns));
        transform().SetLocalPosition(home_ + glm::vec3(0, y, 0));
    }
    // Wrapping the clock before it is narrowed to float keeps the offset's steps fine after hours
    // of play.
    if (drift != glm::vec2(0))
        if (auto* renderer = GetComponent<MeshRenderer>())
            renderer->material.SetTextureOffset(
                Material::kMainTexture, glm::fract(glm::vec2(static_cast<float>(std::fmod(t, 1000.0))) * drift));
}
