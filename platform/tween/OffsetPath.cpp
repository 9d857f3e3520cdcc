/*
 * Builds the offset curves for shakes and punches and samples them. Shake and Punch both take a
 * segment count from Segments, put a zero point at each end and fill the points between; At then
 * interpolates along the finished list. Randomness is drawn only while a shake is built, so
 * sampling the same path again gives the same offsets.
 */
#include "platform/tween/OffsetPath.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Random.h"

namespace {

constexpr float kTwoPi = 6.28318530717959f;

// Keeps only the axes the strength moves on, as a unit vector; zero when none remains.
glm::vec3 Masked(glm::vec3 v, const glm::vec3& strength) {
    // Dropping unused axes before normalizing keeps full length on the rest: (0.6, 0, 0.8) with
    // strength on x alone becomes (1, 0, 0), not 0.6 of it.
    for (int i = 0; i < 3; ++i)
        if (strength[i] == 0) v[i] = 0;
    float len = glm::length(v);
    return len > 1e-6f ? v / len : glm::vec3(0);
}

glm::vec3 RandomDirection(Random& random, const glm::vec3& strength) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        // A uniform z with a uniform angle around it spreads directions evenly over the sphere.
        // Masking can leave almost nothing, hence the retries and the fixed diagonal as a last
        // resort.
        float z = random.Range(-1.0f, 1.0f);
        float phi = random.Range(0.0f, kTwoPi);
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        glm::vec3 d = Masked({r * std::cos(phi), r * std::sin(phi), z}, strength);
        if (d != glm::vec3(0)) return d;
    }
    return Masked(glm::vec3(1, 1, 1), strength);
}

// The reverse of `d`, turned away by up to `randomness` degrees about a random perpendicular axis.
glm::vec3 TurnBack(Random& random, const glm::vec3& d, float randomness, const glm::vec3& strength) {
    glm::vec3 back = -d;
    float angle = glm::radians(random.Range(-randomness, randomness));
    glm::vec3 axis = glm::cross(back, RandomDirection(random, glm::vec3(1)));
    // The random direction was nearly parallel to `back`, so the cross product cannot serve as an
    // axis. A coordinate axis well away from `back` replaces it.
    if (glm::length(axis) < 1e-4f)
        axis = glm::cross(back, std::abs(back.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
    glm::vec3 turned = glm::angleAxis(angle, glm::normalize(axis)) * back;
    glm::vec3 out = Masked(turned, strength);
    return out == glm::vec3(0) ? back : out;
}

}  // namespace

int OffsetPath::Segments(float duration, int vibrato) {
    float n = std::round(static_cast<float>(vibrato) * std::max(0.0f, duration));
    // Ten vibrations per second for 0.5 s give 5 segments; for 0.1 s they give 1, raised to 2 so
    // that at least one point lies between the zero ends. The upper cap bounds the memory and
    // keeps the cast to int in range.
    return std::max(2, static_cast<int>(std::min(n, 100000.0f)));
}

OffsetPath OffsetPath::Shake(Random& random, float duration, glm::vec3 strength, int vibrato, float randomness,
                             bool fadeOut) {
    strength = glm::abs(strength);
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    int n = Segments(duration, vibrato);
    OffsetPath path;
    path.points_.reserve(static_cast<size_t>(n) + 1);
    path.points_.push_back(glm::vec3(0));
    glm::vec3 dir = RandomDirection(random, strength);
    for (int i = 1; i < n; ++i) {
        if (i > 1) dir = TurnBack(random, dir, randomness, strength);
        // With n = 10 the fade runs from 0.9 at the first point to 0.1 at the last one before the
        // closing zero.
        float amplitude = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
        path.points_.push_back(dir * strength * amplitude);
    }
    path.points_.push_back(glm::vec3(0));
    return path;
}

OffsetPath OffsetPath::Punch(glm::vec3 punch, float duration, int vibrato, float elasticity) {
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    int n = Segments(duration, vibrato);
    OffsetPath path;
    path.points_.reserve(static_cast<size_t>(n) + 1);
    path.points_.push_back(glm::vec3(0));
    for (int i = 1; i < n; ++i) {
        int swing = i - 1;
        // With n = 5 the amplitudes are 1, 0.75, 0.5 and 0.25, and the odd swings are multiplied
        // by -elasticity. n is at least 2, so the divisor is never zero.
        float amplitude = 1 - static_cast<float>(swing) / static_cast<float>(n - 1);
        path.points_.push_back(punch * amplitude * (swing % 2 == 0 ? 1.0f : -elasticity));
    }
    path.points_.push_back(glm::vec3(0));
    return path;
}

glm::vec3 OffsetPath::At(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    int segments = static_cast<int>(points_.size()) - 1;
    if (segments < 1) return glm::vec3(0);
    float x = t * static_cast<float>(segments);
    // At t = 1, x equals the segment count; the cap keeps k + 1 inside the list, and f = 1 then
    // yields the last point. With 5 segments, t = 0.5 gives x = 2.5, halfway between points 2 and
    // 3.
    int i = std::min(static_cast<int>(x), segments - 1);
    float f = x - static_cast<float>(i);
    const size_t k = static_cast<size_t>(i);
    return points_[k] * (1 - f) + points_[k + 1] * f;
}
