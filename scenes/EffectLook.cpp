/*
 * Puts a ParticleVisual on an object, fills it from the current looks and then adjusts what
 * depends on the caller. Puff, run dust and block burst use the object itself, while the boost
 * effects and confetti add child emitters that loop and start when enabled. ApplyTo comes first in
 * each function, so tint, radius and seed changes act on the applied look.
 */
#include "scenes/EffectLook.h"

#include <string>

#include "platform/anim/ParticleEffect.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleVisual.h"
#include "scenes/LookContent.h"

namespace {

// Reuses a visual the object already has, so dressing it twice does not add a second one.
ParticleVisual& VisualOn(GameObject& object) {
    if (auto* visual = object.GetComponent<ParticleVisual>()) return *visual;
    return object.AddComponent<ParticleVisual>();
}

// A child that plays its effect whenever it is shown, with the child's own look to be filled in.
ParticleVisual& Emitter(GameObject& parent, const std::string& name, const glm::vec3& euler, float duration,
                        bool loop) {
    // Each call makes a new child, so repeating an effect on the same object stacks another
    // emitter.
    GameObject& child = GameObject::Create(name, &parent.transform());
    child.transform().SetLocalEulerAngles(euler);
    auto& effect = child.AddComponent<ParticleEffect>();
    effect.duration = duration;
    effect.loop = loop;
    effect.playOnEnable = true;
    return child.AddComponent<ParticleVisual>();
}

}  // namespace

void EffectLook::Puff(GameObject& object) { LookContent::current().puff.ApplyTo(VisualOn(object)); }

void EffectLook::RunDust(GameObject& object, glm::vec4 color) {
    // Thrown back and up from the racer's heels.
    object.transform().SetLocalEulerAngles({-70, 0, 0});
    ParticleVisual& v = VisualOn(object);
    LookContent::current().runDust.ApplyTo(v);
    // Alpha is fixed at 1, so the look keeps its own transparency whatever alpha the form's colour
    // carries.
    const glm::vec4 tint{color.r, color.g, color.b, 1};
    v.startColor *= tint;
    v.endColor *= tint;
}

void EffectLook::BoostAura(GameObject& object) {
    LookContent::current().boostAura.ApplyTo(Emitter(object, "Aura", {0, 0, 0}, 1, true));
}

void EffectLook::BoostTrail(GameObject& object) {
    // The emitter's +Y turned to the trail's back.
    LookContent::current().boostTrail.ApplyTo(Emitter(object, "Stream", {-90, 0, 0}, 1, true));
}

void EffectLook::Confetti(GameObject& object, float spread) {
    const LookContent& looks = LookContent::current();
    for (size_t i = 0; i < looks.confettiColors.size(); ++i) {
        ParticleVisual& v = Emitter(object, "Confetti" + std::to_string(i + 1), {0, 0, 0}, 2.5f, true);
        looks.confetti.ApplyTo(v);
        v.radius = spread;
        v.startColor *= looks.confettiColors[i];
        v.endColor *= looks.confettiColors[i];
        // Shifts the seed by the emitter's index: a look seed of 5 gives 5, 6, 7, so the colours
        // do not share one seed.
        v.seed += static_cast<uint32_t>(i);
    }
}

void EffectLook::BlockBurst(GameObject& object) { LookContent::current().blockBurst.ApplyTo(VisualOn(object)); }
