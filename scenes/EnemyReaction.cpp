/*
 * Plays one knock-back on the enemy's model. Start records the resting pose, LateUpdate waits for
 * the "Death" trigger and then places the model relative to that pose from the time since the hit.
 * The clock never goes back below 0, so a component reacts once.
 */
#include "scenes/EnemyReaction.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"

void EnemyReaction::Start() {
    if (!model) return;
    home_ = model->localPosition();
    rest_ = model->localRotation();
}

void EnemyReaction::LateUpdate() {
    if (!model) return;
    if (elapsed_ < 0) {
        if (!animator || !animator->ConsumeTrigger("Death")) return;
        elapsed_ = 0;
        Flash(true);
    } else {
        elapsed_ += Time::deltaTime();
    }
    if (flashing_ && elapsed_ >= flashSeconds) Flash(false);
    // Runs from 0 to 1 and stays there, which keeps the model lying down. Halfway, at 0.225 s of
    // 0.45, the model is 0.5 up (0.5 × 4 × 0.25), 0.4 along and tilted 42.5 degrees. The lower
    // bound avoids dividing by zero.
    const float k = std::clamp(elapsed_ / std::max(seconds, 1e-3f), 0.0f, 1.0f);
    // Thrown forward in an arc, toppling backwards (the model faces the racers, so back is +Z).
    model->SetLocalPosition(home_ + glm::vec3(0, hop * 4 * k * (1 - k), knockBack * k));
    model->SetLocalRotation(glm::angleAxis(glm::radians(85.0f * k), glm::vec3(1, 0, 0)) * rest_);
}

void EnemyReaction::Flash(bool on) {
    flashing_ = on;
    if (on) {
        saved_.clear();
        for (MeshRenderer* r : model->gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
            saved_.push_back({r, r->material.color, r->material.emissive});
            r->material.color = glm::vec4(1, 1, 1, r->material.color.a);
            r->material.emissive = 1;
        }
        return;
    }
    for (const Saved& s : saved_)
        if (s.renderer) {
            s.renderer->material.color = s.color;
            s.renderer->material.emissive = s.emissive;
        }
    saved_.clear();
}
