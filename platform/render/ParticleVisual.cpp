/*
 * Works out which particles are alive at a given time from scratch, keeping nothing between calls.
 * For each particle index it walks the birth cycles still within their lifetime, and a hash of
 * seed, index and cycle gives each birth its direction, start point and speed. Position, size and
 * colour then follow from the age alone, so times can be asked for in any order.
 */
#include "platform/render/ParticleVisual.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"

namespace {
constexpr float kPi = 3.14159265358979f;

// A well-mixed 32-bit hash of (seed, particle, cycle, channel).
uint32_t Hash(uint32_t seed, uint32_t particle, uint32_t cycle, uint32_t channel) {
    // Each input has its own odd multiplier, so equal values in two places do not simply cancel
    // under the xor.
    uint32_t h = seed * 0x9E3779B1u ^ particle * 0x85EBCA77u ^ cycle * 0xC2B2AE3Du ^ channel * 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}
// 24 bits fit a float exactly, so the result cannot round up to 1.
float Unit(uint32_t h) { return static_cast<float>(h >> 8) / static_cast<float>(1u << 24); }  // [0, 1)
}  // namespace

void ParticleVisual::Evaluate(double t, float duration, bool loop, std::vector<Particle>& out) const {
    out.clear();
    if (maxParticles <= 0 || lifetime <= 0 || t < 0) return;
    const double life = lifetime;
    // Births repeat with this period: each stream particle once per lifetime, a burst once per duration.
    const double period = burst ? std::max<double>(duration, 1e-3) : life;
    for (int i = 0; i < maxParticles; ++i) {
        // Stream births are staggered: 4 particles with a lifetime of 2 are first born at 0, 0.5,
        // 1 and 1.5.
        double offset = burst ? 0.0 : life * i / maxParticles;
        if (t < offset) continue;
        // Cycles whose birth falls in (t - life, t].
        long last = static_cast<long>(std::floor((t - offset) / period));
        // A looping burst with life 1 and period 0.4 at t = 1 gives last = 2 and first = 1: the
        // cycle born at 0 is exactly one life old and is left out.
        long first = std::max(0L, static_cast<long>(std::floor((t - offset - life) / period)) + 1);
        if (!loop && burst) last = std::min(last, 0L);
        for (long k = first; k <= last; ++k) {
            double birth = offset + period * static_cast<double>(k);
            if (!loop && !burst && birth >= duration) break;  // a stream stops being born at the end
            auto age = static_cast<float>(t - birth);
            float u = age / lifetime;
            auto p = static_cast<uint32_t>(i), c = static_cast<uint32_t>(k);
            float a = 2 * kPi * Unit(Hash(seed, p, c, 1));
            float b = Unit(Hash(seed, p, c, 2));
            glm::vec3 dir(0, 1, 0);
            switch (shape) {
                case ParticleShape::Cone: {
                    float maxCos = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
                    // An even choice of height spreads directions evenly over the cap of the
                    // sphere; an even choice of angle would crowd them around the axis.
                    float cy = 1 - b * (1 - maxCos);
                    float s = std::sqrt(std::max(0.0f, 1 - cy * cy));
                    dir = glm::vec3(s * std::cos(a), cy, s * std::sin(a));
                    break;
                }
                case ParticleShape::Sphere:
                case ParticleShape::Hemisphere: {
                    float cy = shape == ParticleShape::Sphere ? 2 * b - 1 : b;
                    float s = std::sqrt(std::max(0.0f, 1 - cy * cy));
                    dir = glm::vec3(s * std::cos(a), cy, s * std::sin(a));
                    break;
                }
                case ParticleShape::Circle:
                    dir = glm::vec3(std::cos(a), 0, std::sin(a));
                    break;
            }
            // Area grows with the square of the radius, so the root keeps Circle starts from
            // crowding the centre.
            float r = radius * std::sqrt(Unit(Hash(seed, p, c, 3)));
            glm::vec3 origin = shape == ParticleShape::Cone ? glm::vec3(dir.x, 0, dir.z) * r : dir * r;
            // The hash value is mapped to [-1, 1): speed 2 with variation 0.25 gives 1.5 up to
            // 2.5.
            float speed = startSpeed * (1 + speedVariation * (2 * Unit(Hash(seed, p, c, 4)) - 1));
            Particle q;
            q.position = origin + dir * speed * age + 0.5f * gravity * age * age;
            q.size = startSize + (endSize - startSize) * u;
            q.color = startColor + (endColor - startColor) * u;
            out.push_back(q);
        }
    }
}

void ParticleVisual::OnEnable() { RenderSystem::current().Add(*this); }

void ParticleVisual::OnDisable() {
    if (auto* system = Engine::current().FindService<RenderSystem>()) system->Remove(*this);
}
