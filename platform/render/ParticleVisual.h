#pragma once
// ParticleVisual: how the ParticleEffect on the same object looks. While the effect plays, the renderer
// draws its particles as camera-facing sprites.
//
// Particles are a pure function of the time since the effect started, so an effect looks the same on
// every run. Each of the `maxParticles` particles lives `lifetime` seconds. Without `burst`, births are
// spread evenly over each lifetime (a steady stream) for the effect's duration, or for ever when it
// loops; with `burst`, all are born at once when it starts (and again every duration when it loops).
//
// A particle leaves a point of the emitter `shape` (within `radius` of the object's origin) in a
// direction the shape gives, at `startSpeed` (varied by `speedVariation` either way), and falls with
// `gravity`. Size and colour go linearly from their start to their end values over its life. Positions
// are in the object's local space, so particles move with the emitter; sizes are world units.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

enum class ParticleShape {
    Cone,        // up along +Y, within coneAngle of it
    Sphere,      // in every direction
    Hemisphere,  // in every direction above the XZ plane
    Circle,      // outwards in the XZ plane
};
// Circle: a soft round dot; Square: a flat square; Ribbon: a paper strip that turns and flips as it moves.
enum class ParticleSprite { Circle, Square, Ribbon };
enum class ParticleBlend { Alpha, Additive };

class ParticleVisual final : public Behaviour {
public:
    struct Particle {
        glm::vec3 position;  // emitter local space
        float size;
        glm::vec4 color;
    };

    int maxParticles = 24;
    float lifetime = 1;
    bool burst = false;
    ParticleShape shape = ParticleShape::Cone;
    float coneAngle = 25;  // degrees
    float radius = 0.1f;
    float startSpeed = 2;
    float speedVariation = 0.25f;  // fraction of startSpeed
    glm::vec3 gravity{0, -2, 0};
    float startSize = 0.25f;
    float endSize = 0.05f;
    glm::vec4 startColor{1, 1, 1, 1};
    glm::vec4 endColor{1, 1, 1, 0};
    ParticleSprite sprite = ParticleSprite::Circle;
    ParticleBlend blend = ParticleBlend::Alpha;
    uint32_t seed = 1;

    // The particles alive `t` seconds after the effect started, for an effect of `duration` seconds that
    // may loop. Replaces the contents of `out`.
    void Evaluate(double t, float duration, bool loop, std::vector<Particle>& out) const;

    void OnEnable() override;
    void OnDisable() override;
};
