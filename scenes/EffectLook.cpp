/*
 * Sets up the race's particle effects purely as numbers on ParticleVisual components. Puff,
 * RunDust and BlockBurst style the given object itself and leave the playing to whatever effect it
 * has, while the boost effects and the confetti add child emitters that carry their own
 * ParticleEffect. Fixed seeds are given to the visuals, a different one for each look.
 */
#include "scenes/EffectLook.h"

#include <string>

#include "platform/anim/ParticleEffect.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleVisual.h"

namespace {

// Reuses the visual an object already has, so styling it again adds no second one. A look writes
// only the fields it names; the others keep what the visual held before.
ParticleVisual& VisualOn(GameObject& object) {
    if (auto* visual = object.GetComponent<ParticleVisual>()) return *visual;
    return object.AddComponent<ParticleVisual>();
}

// A child that plays its effect whenever it is shown, with the child's own look to be filled in.
ParticleVisual& Emitter(GameObject& parent, const std::string& name, const glm::vec3& euler, float duration,
                        bool loop) {
    // The turn is put on the child, so the parent's own rotation stays free for whoever moves it.
    GameObject& child = GameObject::Create(name, &parent.transform());
    child.transform().SetLocalEulerAngles(euler);
    auto& effect = child.AddComponent<ParticleEffect>();
    effect.duration = duration;
    effect.loop = loop;
    effect.playOnEnable = true;
    return child.AddComponent<ParticleVisual>();
}

}  // namespace

void EffectLook::Puff(GameObject& object) {
    ParticleVisual& v = VisualOn(object);
    v.maxParticles = 28;
    // The particles come as one burst, unlike the steady looks such as RunDust, which leave this
    // flag alone.
    v.burst = true;
    v.lifetime = 0.5f;
    v.shape = ParticleShape::Sphere;
    v.radius = 0.25f;
    v.startSpeed = 2.2f;
    v.speedVariation = 0.4f;
    v.gravity = {0, 0.8f, 0};
    v.startSize = 0.45f;
    v.endSize = 0.1f;
    v.startColor = {1, 1, 1, 0.95f};
    v.endColor = {0.85f, 0.88f, 1, 0};
    v.seed = 7;
}

void EffectLook::RunDust(GameObject& object, glm::vec4 color) {
    // Thrown back and up from the racer's heels.
    object.transform().SetLocalEulerAngles({-70, 0, 0});
    ParticleVisual& v = VisualOn(object);
    v.maxParticles = 18;
    v.lifetime = 0.45f;
    v.shape = ParticleShape::Cone;
    v.coneAngle = 30;
    v.radius = 0.15f;
    v.startSpeed = 2.5f;
    v.gravity = {0, -1.5f, 0};
    v.startSize = 0.16f;
    v.endSize = 0.03f;
    // Only the colour's red, green and blue are used. Its alpha is replaced, by 0.9 at the start
    // and 0 at the end, so the dust fades out whatever alpha the caller passes.
    v.startColor = {color.r, color.g, color.b, 0.9f};
    v.endColor = {color.r, color.g, color.b, 0};
    v.blend = ParticleBlend::Additive;
    v.seed = 3;
}

void EffectLook::BoostAura(GameObject& object) {
    ParticleVisual& v = Emitter(object, "Aura", {0, 0, 0}, 1, true);
    v.maxParticles = 30;
    v.lifetime = 0.6f;
    v.shape = ParticleShape::Circle;
    v.radius = 0.45f;
    v.startSpeed = 0.6f;
    // Gravity points upwards here, so the glow rises about the racer instead of falling.
    v.gravity = {0, 1.5f, 0};
    v.startSize = 0.22f;
    v.endSize = 0.02f;
    v.startColor = {1, 0.85f, 0.2f, 0.9f};
    v.endColor = {1, 0.4f, 0.05f, 0};
    v.blend = ParticleBlend::Additive;
    v.seed = 11;
}

void EffectLook::BoostTrail(GameObject& object) {
    // The emitter's +Y turned to the trail's back.
    ParticleVisual& v = Emitter(object, "Stream", {-90, 0, 0}, 1, true);
    v.maxParticles = 40;
    v.lifetime = 0.5f;
    v.shape = ParticleShape::Cone;
    v.coneAngle = 8;
    v.radius = 0.12f;
    // With no gravity, a speed of 4 over a life of 0.5 s gives a stream about 2 units long, before
    // the speed variation.
    v.startSpeed = 4;
    v.speedVariation = 0.2f;
    v.gravity = {0, 0, 0};
    v.startSize = 0.3f;
    v.endSize = 0.04f;
    v.startColor = {1, 0.75f, 0.2f, 1};
    v.endColor = {1, 0.25f, 0.05f, 0};
    v.blend = ParticleBlend::Additive;
    v.seed = 5;
}

void EffectLook::Confetti(GameObject& object, float spread) {
    const glm::vec4 colors[] = {
        {0.95f, 0.2f, 0.25f, 1}, {1, 0.85f, 0.15f, 1}, {0.2f, 0.55f, 1, 1}, {0.3f, 0.85f, 0.35f, 1}};
    // One emitter for each colour, since a visual has a single start colour. The third pass makes
    // "Confetti3" in blue with seed 23; seeds 21 to 24 keep the four from sharing one. Together
    // they allow 4 × 22 = 88 pieces.
    for (int i = 0; i < 4; ++i) {
        ParticleVisual& v = Emitter(object, "Confetti" + std::to_string(i + 1), {0, 0, 0}, 2.5f, true);
        v.maxParticles = 22;
        v.lifetime = 2.2f;
        v.shape = ParticleShape::Hemisphere;
        v.radius = spread;
        v.startSpeed = 3.5f;
        v.speedVariation = 0.5f;
        v.gravity = {0, -3, 0};
        v.startSize = 0.2f;
        v.endSize = 0.17f;
        v.startColor = colors[i];
        v.endColor = {colors[i].r, colors[i].g, colors[i].b, 0.6f};
        v.sprite = ParticleSprite::Ribbon;
        v.seed = 21u + static_cast<uint32_t>(i);
    }
}

void EffectLook::BlockBurst(GameObject& object) {
    ParticleVisual& v = VisualOn(object);
    v.maxParticles = 36;
    v.burst = true;
    v.lifetime = 0.9f;
    v.shape = ParticleShape::Hemisphere;
    v.radius = 0.5f;
    v.startSpeed = 4;
    v.speedVariation = 0.5f;
    v.gravity = {0, -7, 0};
    v.startSize = 0.18f;
    v.endSize = 0.08f;
    v.startColor = {0.78f, 0.56f, 0.3f, 1};
    // Splinters end at alpha 0.4 rather than 0, so they are still visible when their life ends.
    v.endColor = {0.55f, 0.38f, 0.2f, 0.4f};
    v.sprite = ParticleSprite::Square;
    v.seed = 13;
}
